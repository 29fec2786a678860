// Relinking a channel's graph from the outside part to the channel's own sub-diagram. The sub-diagram's
// tangent spheres are copies of the outside part's, so a vertex is recognised by its four balls and its
// centre, exactly, and an edge by its three balls and the centres of its ends.
#include "channels/finder/ChannelSteps.h"

#include <list>
#include <vector>

#include "channels/collectors/BallLookups.h"
#include "channels/collectors/VoronoiEntityCollectors.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

bool isSamePosition(const PVertex* a, const PVertex* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    const zq_Point3D p = static_cast<const VVertexCore*>(a)->getTangentSphere().centre;
    const zq_Point3D q = static_cast<const VVertexCore*>(b)->getTangentSphere().centre;
    return p.x == q.x && p.y == q.y && p.z == q.z;
}

VVertexCore* findVertexInPart(const BallSetVoronoiDiagramCore& part, const VVertexCore* old)
{
    std::list<VCellCore*> cells;
    if (collectGeneratedCellsOfVertex(old, cells) != 4)
        return nullptr;
    Sphere balls[4];
    int k = 0;
    for (const VCellCore* cell : cells)
        balls[k++] = getGeneratorBallOfCell(cell);
    // The lookup goes through a face between the first two cells, which the part may lack when it holds
    // only some of the vertex's edges: then the other pairs of cells are tried.
    static const int PAIRINGS[6][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2},
                                       {1, 2, 0, 3}, {1, 3, 0, 2}, {2, 3, 0, 1}};
    for (const int* order : PAIRINGS) {
        const Sphere ordered[4] = {balls[order[0]], balls[order[1]], balls[order[2]], balls[order[3]]};
        std::list<VVertexCore*> candidates;
        if (!findVerticesOfBalls(part, ordered, candidates))
            continue;
        for (VVertexCore* candidate : candidates)
            if (isSamePosition(candidate, old))
                return candidate;
    }
    return nullptr;
}

VEdgeCore* findEdgeInPart(const BallSetVoronoiDiagramCore& part, const VEdgeCore* old)
{
    std::list<VCellCore*> cells;
    if (collectGeneratedCellsOfEdge(old, cells) != 3)
        return nullptr;
    Sphere balls[3];
    int k = 0;
    for (const VCellCore* cell : cells)
        balls[k++] = getGeneratorBallOfCell(cell);
    std::list<VEdgeCore*> candidates;
    if (!findEdgesOfBalls(part, balls, candidates))
        return nullptr;
    for (VEdgeCore* candidate : candidates)
        if (isSamePosition(candidate->getStartVertex(), old->getStartVertex()) &&
            isSamePosition(candidate->getEndVertex(), old->getEndVertex()))
            return candidate;
    return nullptr;
}

}  // namespace

void relinkChannelGraph(const SubVoronoiDiagram& channelPart, ChannelGraph& graph)
{
    const BallSetVoronoiDiagramCore& part = *channelPart.getDiagram();
    for (ChannelNode* node : graph.getNodes())
        if (node->vertex != nullptr)
            node->vertex = findVertexInPart(part, node->vertex);
    for (ChannelLink* link : graph.getLinks())
        if (link->edge != nullptr)
            link->edge = findEdgeInPart(part, link->edge);
}

}  // namespace GeometryTier
}  // namespace Q
