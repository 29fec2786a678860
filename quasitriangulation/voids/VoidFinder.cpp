// The run of a void finder: copy the diagram, cut it, flood the outside, collect the voids; and the
// finder's lifetime.
#include "quasitriangulation/voids/VoidFinder.h"

#include <cfloat>
#include <ctime>

#include "quasitriangulation/voids/VoidFinderCutDiagram.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

using CoreTier::BallSetVoronoiDiagramCore;
using CoreTier::VEdgeCore;
using CoreTier::VVertexCore;

// Finds voids by flooding a private cut copy of the diagram. A run resets the finder, copies and
// cuts the diagram, floods from the unbounded vertices to get the outside, then floods from each
// vertex still unblocked to get the voids. The floods share the blocked sets of the cut diagram,
// which is how one flood keeps later ones off its ground, so the steps must stay in this order.
VoidFinder::VoidFinder() : m_beta(0.0), m_referenceCount(1) {}

void VoidFinder::release()
{
    if (--m_referenceCount <= 0)
        destroy();
}

void VoidFinder::destroy()
{
    m_stepTimes.clear();
    m_voids.clear();
    delete this;  // the outside handle releases its body and diagram
}

void VoidFinder::reset()
{
    m_beta = 0.0;
    m_outside = SubVoronoiDiagram();
    m_voids.clear();
    m_stepTimes.clear();
}

void VoidFinder::run(const BallSetVoronoiDiagramCore& diagram, const double& beta)
{
    reset();
    // Comes after reset, which empties the vector; the steps below write to it by index.
    m_stepTimes.assign(STEP_COUNT, 0.0);
    // Must be set before the floods, because buildPart passes it on to each part.
    m_beta = beta;

    CutDiagram cut;
    std::clock_t start = std::clock();
    cut.copy->copyFrom(diagram);
    m_stepTimes[STEP_COPY] = secondsSince(start);

    start = std::clock();
    classifyAndCut(cut);
    m_stepTimes[STEP_CLASSIFY_AND_CUT] = secondsSince(start);

    start = std::clock();
    // Has to run before collectVoids: it blocks what the outside reaches, which would otherwise be
    // collected as voids.
    floodOutside(cut);
    m_stepTimes[STEP_OUTSIDE] = secondsSince(start);

    start = std::clock();
    collectVoids(cut);
    m_stepTimes[STEP_VOIDS] = secondsSince(start);

    // Adds only the four steps timed in this method; the finer slots are not part of the sum.
    m_stepTimes[STEP_TOTAL] = m_stepTimes[STEP_COPY] + m_stepTimes[STEP_CLASSIFY_AND_CUT] +
                              m_stepTimes[STEP_OUTSIDE] + m_stepTimes[STEP_VOIDS];
}

void VoidFinder::floodOutside(CutDiagram& cut)
{
    std::list<VVertexCore*> seeds;
    cut.copy->getUnboundedVertices(seeds);
    std::list<VEdgeCore*> edges;
    floodFillEdges(seeds, cut.blockedVertices, cut.blockedEdges, edges);
    m_outside = buildPart(edges);
}

void VoidFinder::collectVoids(CutDiagram& cut)
{
    std::list<VVertexCore*> vertices;
    cut.copy->getVertices(vertices);
    for (VVertexCore* vertex : vertices) {
        // Skips vertices blocked by the cutting, the outside or an earlier void, so a connected
        // part is collected once.
        if (cut.blockedVertices.count(vertex) != 0)
            continue;
        std::list<VEdgeCore*> edges;
        floodFillEdges(std::list<VVertexCore*>(1, vertex), cut.blockedVertices, cut.blockedEdges, edges);
        // A vertex with no unblocked edge makes no void.
        if (!edges.empty())
            m_voids.push_back(buildPart(edges));
    }
}

SubVoronoiDiagram VoidFinder::buildPart(const std::list<VEdgeCore*>& edges) const
{
    SubVoronoiDiagram part;
    part.buildPart(m_beta, edges);
    return part;
}

void floodFillEdges(const std::list<VVertexCore*>& seeds, BlockedVertices& blockedVertices,
                    BlockedEdges& blockedEdges, std::list<VEdgeCore*>& out)
{
    for (VVertexCore* seed : seeds) {
        // Holds this seed's edges only; they join blockedEdges once the seed is finished, and
        // until then this set stops an edge from being taken twice.
        BlockedEdges reached;
        std::vector<VEdgeCore*> inOrder;
        // The seed is expanded without a look at blockedVertices, so a caller that wants blocked
        // seeds left out must test them first, as collectVoids does.
        std::vector<VVertexCore*> stack(1, seed);
        while (!stack.empty()) {
            VVertexCore* top = stack.back();
            stack.pop_back();
            for (CoreTier::PEdge* entity : top->getEdgeList()) {
                auto* edge = static_cast<VEdgeCore*>(entity);
                if (blockedEdges.count(edge) != 0 || !reached.insert(edge).second)
                    continue;
                inOrder.push_back(edge);
                auto* far = static_cast<VVertexCore*>(edge->getStartVertex() == top ? edge->getEndVertex()
                                                                                    : edge->getStartVertex());
                // The edge is already recorded at this point, so a blocked or missing far end
                // stops the flood but keeps the edge in the part.
                if (far != nullptr && blockedVertices.count(far) == 0)
                    stack.push_back(far);
            }
            // Blocked only when popped, so a vertex can be on the stack twice; the second pop
            // finds its edges already reached and adds nothing.
            blockedVertices.insert(top);
        }
        // Later seeds go in front: if the first seed reaches a1, a2 and the second b1, out reads
        // b1, a1, a2.
        out.insert(out.begin(), inOrder.begin(), inOrder.end());
        blockedEdges.insert(inOrder.begin(), inOrder.end());
    }
}

}  // namespace GeometryTier
}  // namespace Q
