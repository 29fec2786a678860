// VoidFinder: cuts a copy of a Voronoi diagram where the grown balls of a probe radius cover it (read off
// the beta-spans of the dual quasi-triangulation), floods the part that the unbounded region reaches, and
// makes every further connected part one void. The outside part and the voids are sub-diagrams of their
// own; the cut copy itself never leaves a run.
#pragma once

#include <list>
#include <unordered_set>
#include <vector>

#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"

namespace Q {
namespace CoreTier {
class BallSetVoronoiDiagramCore;
class VEdgeCore;
class VVertexCore;
}  // namespace CoreTier

namespace GeometryTier {

using BlockedVertices = std::unordered_set<CoreTier::VVertexCore*>;
using BlockedEdges = std::unordered_set<CoreTier::VEdgeCore*>;

// From each seed in order, the edges reachable through unblocked vertices and unblocked edges (an edge
// whose far end is blocked is reached but not passed). Each seed's edges, in the order reached, go to the
// front of `out`; every
// vertex popped and every edge reached is blocked afterwards, so later floods do not take them again.
void floodFillEdges(const std::list<CoreTier::VVertexCore*>& seeds, BlockedVertices& blockedVertices,
                    BlockedEdges& blockedEdges, std::list<CoreTier::VEdgeCore*>& out);

class VoidFinder {
public:
    // Slots of the step times (seconds).
    static constexpr int STEP_TOTAL = 0;  // copy + classification and cutting + outside + voids
    static constexpr int STEP_COPY = 1;
    static constexpr int STEP_CLASSIFY_AND_CUT = 2;
    static constexpr int STEP_BLOCKED_VERTICES = 3;
    static constexpr int STEP_EDGE_PASS = 4;
    static constexpr int STEP_REGULAR_CUTS = 5;
    static constexpr int STEP_REGULAR_CUT_VERTICES = 6;
    static constexpr int STEP_REGULAR_SPLITS = 7;
    static constexpr int STEP_SINGULAR_CUTS = 8;
    static constexpr int STEP_FACE_PASS = 9;
    static constexpr int STEP_OUTSIDE = 10;
    static constexpr int STEP_VOIDS = 11;
    static constexpr int STEP_COUNT = 12;

    // Count 1, beta 0, a fresh outside handle, no voids, no step times.
    VoidFinder();
    VoidFinder(const VoidFinder&) = delete;
    VoidFinder& operator=(const VoidFinder&) = delete;

    // Finds the outside part and the voids of the diagram at beta. The diagram is only read; its entities'
    // dual links must lead to a quasi-triangulation that carries its beta-spans.
    void run(const CoreTier::BallSetVoronoiDiagramCore& diagram, const double& beta);
    // Beta 0, an empty outside part, no voids, no step times.
    void reset();

    double getBeta() const { return m_beta; }
    // The part connected to the unbounded region.
    const SubVoronoiDiagram& getOutside() const { return m_outside; }
    // One handle per void, in the order found.
    const std::list<SubVoronoiDiagram>& getVoids() const { return m_voids; }
    const std::vector<double>& getStepTimes() const { return m_stepTimes; }

    int getReferenceCount() const { return m_referenceCount; }
    void addReference() { ++m_referenceCount; }
    // Lowers the count; at 0 or below destroy.
    void release();

private:
    // The working state of one run: the cut copy and its blocked vertices and edges.
    struct CutDiagram;

    ~VoidFinder() = default;
    // Frees the step times, releases the voids and the outside part, and deletes the finder.
    void destroy();

    void classifyAndCut(CutDiagram& cut);
    void markBlockedVertices(CutDiagram& cut);
    void cutEdges(CutDiagram& cut);
    void cutRegularEdge(CutDiagram& cut, CoreTier::VEdgeCore* edge);
    void cutSingularEdge(CutDiagram& cut, CoreTier::VEdgeCore* edge);
    void splitFaces(CutDiagram& cut);
    void floodOutside(CutDiagram& cut);
    void collectVoids(CutDiagram& cut);
    // A new sub-diagram handle of the edges at this finder's beta.
    SubVoronoiDiagram buildPart(const std::list<CoreTier::VEdgeCore*>& edges) const;

    double m_beta;
    SubVoronoiDiagram m_outside;
    std::list<SubVoronoiDiagram> m_voids;
    std::vector<double> m_stepTimes;
    int m_referenceCount;
};

}  // namespace GeometryTier
}  // namespace Q
