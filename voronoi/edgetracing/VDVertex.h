// A vertex of the traced Voronoi diagram: the empty sphere tangent to its balls, its (at most four)
// edges and the gates still queued from it. A full edge set is reported, never overrun.
#pragma once

#include "foundation/Sphere.h"

#include <vector>

namespace Q {
namespace GeometryTier {

struct VDEdge;
struct Gate;

struct VDVertex {
    static const int edgeSlotCount = 4;
    static const int pendingSlotCount = 4;

    // The small fields come first so that they share one word with the id.
    int id = -1;
    // 1 at infinity, 0 finite, -1 unset.
    short atInfinity = -1;
    // 1 for a vertex at infinity whose edge met no face of the clip box: it was put at another
    // finite point of its edge.
    short clippedWithoutCrossing = 0;
    // Filled in order of creation.
    VDEdge* edges[edgeSlotCount] = {nullptr, nullptr, nullptr, nullptr};
    // The gates that start here and are still in the queue: empty until the first gate, then four
    // slots (null when free) until the vertex's third edge is in place.
    std::vector<Gate*> pendingGates;
    // The empty tangent sphere; a vertex at infinity has centre DBL_MAX until it is clipped.
    Sphere sphere;

    VDVertex() = default;
    VDVertex(int vertexId, bool isAtInfinity, const Sphere& emptySphere)
        : id(vertexId), atInfinity(isAtInfinity ? 1 : 0), sphere(emptySphere)
    {
    }

    int getEdgeCount() const;
    // Puts the edge in the first free slot; false (and nothing changed) when all four are taken.
    bool addEdge(VDEdge* edge);

    // Stores the gate in the first free pending slot (the slots appear on first use); false (and
    // nothing changed) when all four are taken.
    bool addPendingGate(Gate* gate);
    bool hasFreePendingSlot() const;
    // Clears the slot that holds the gate; false when no slot holds it.
    bool removePendingGate(const Gate* gate);
    // The first pending gate that traces the same edge as the given gate from this vertex.
    Gate* findPendingGateOfSameEdge(const Gate& gate) const;
    // Drops the pending slots (once the third edge is in place no gate is queued from here).
    void freePendingGates();
};

} // namespace GeometryTier
} // namespace Q
