// The channel finder: the voids computation gives the part of the diagram a probe reaches from outside;
// its pruned graph falls apart into the channels, each copied into a graph and a sub-diagram of its own.
#include "channels/finder/ChannelFinder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "channels/finder/ChannelClearance.h"
#include "channels/finder/ChannelSteps.h"
#include "quasitriangulation/voids/VoidFinder.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

// The sub-diagram of a channel takes only edges with both end vertices.
std::list<VEdgeCore*> edgesWithBothEnds(const ChannelEdgeSet& edges)
{
    std::list<VEdgeCore*> kept;
    for (VEdgeCore* edge : edges)
        if (edge->getStartVertex() != nullptr && edge->getEndVertex() != nullptr)
            kept.push_back(edge);
    return kept;
}

}  // namespace

void collectChannels(const double& opening, VoidFinder& finder, std::list<ChannelRecord>& out)
{
    const SubVoronoiDiagram outsidePart(finder.getOutside());
    const double beta = outsidePart.getBeta();
    ChannelGraph pruned;
    ChannelGraph::buildAndPrune(outsidePart, opening, pruned);
    std::list<std::list<ChannelLink*>> components;
    pruned.collectComponents(components);

    for (const std::list<ChannelLink*>& component : components) {
        ChannelRecord record;
        record.graph.reset(new ChannelGraph());
        record.graph->buildFromComponent(component);

        ChannelEdgeSet edges;
        for (const ChannelLink* link : collectChannelLinks(component))
            if (link->edge != nullptr)
                edges.insert(link->edge);
        addLiningFaceEdges(component, outsidePart, edges);
        addSurfaceEdgesAtVertices(outsidePart, edges);

        record.part.buildPart(beta, edgesWithBothEnds(edges));
        relinkChannelGraph(record.part, *record.graph);
        out.push_back(std::move(record));
    }
}

void findChannels(ChannelCoreList*& result, BallSetVoronoiDiagramCore* const& diagram, int, const double& probe,
                  const double& opening)
{
    if (!std::isfinite(probe) || !std::isfinite(opening)) {
        result = new ChannelCoreList();
        return;
    }
    auto* finder = new VoidFinder();
    finder->run(*diagram, probe);
    std::list<ChannelRecord> records;
    collectChannels(opening, *finder, records);

    result = new ChannelCoreList();
    const BallClearance clearance(*diagram, probe);
    for (ChannelRecord& record : records) {
        if (!clearance.isClear(*record.graph)) {
            result->countWithheld();
            continue;
        }
        auto* core = new ChannelCore();
        core->getSubDiagram() = record.part;
        core->setGraph(record.graph.release());
        result->append(core);
        core->release();
    }
    result->sortByGraphSize();
    records.clear();
    finder->release();
}

}  // namespace GeometryTier
}  // namespace Q
