// A partial edge of the traced Voronoi diagram: one of the three uses of an edge, each in the loop
// of one of the three faces around the edge.
#pragma once

namespace Q {
namespace GeometryTier {

struct VDLoop;
struct VDEdge;

struct VDPartialEdge {
    int id = -1;
    VDLoop* loop = nullptr;
    VDEdge* edge = nullptr;
    // Next of the three partial edges of the same edge (a ring of three).
    VDPartialEdge* radialNext = nullptr;
    // The ring of the loop.
    VDPartialEdge* loopNext = nullptr;
    VDPartialEdge* loopPrev = nullptr;
    // -1 until placed; 1 when the face's second cell is the first ball of the partial edge's pair.
    short orientation = -1;

    VDPartialEdge() = default;
    VDPartialEdge(int partialEdgeId, VDEdge* owner) : id(partialEdgeId), edge(owner) {}
};

} // namespace GeometryTier
} // namespace Q
