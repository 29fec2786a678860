// A gate of the edge tracer: a Voronoi edge still to be traced (three balls, the start vertex and
// its opposite ball), with the edge's conic and the candidates for its end vertex.
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"
#include "foundation/zq_dList.h"
#include "voronoi/edgetracing/VDEdge.h"

#include <utility>
#include <vector>

namespace Q {
namespace GeometryTier {

struct BallGenerator;
struct VDVertex;

// Two candidate spheres whose centres lie closer than this are one (degenerate) vertex.
const double gateTieTolerance = 1e-10;
// Keys no search can reach: the best key starts above every key, the start key below.
const double gateNoBestKey = 1e38;
const double gateNoStartKey = -1e38;

typedef std::pair<BallGenerator*, Sphere> GateCandidate;

struct Gate {
    typedef zq_dListNode<Gate> QueueNode;

    // Ordered: the order fixes the tracing direction.
    BallGenerator* balls[3] = {nullptr, nullptr, nullptr};
    // The start vertex's ball that is not on the edge.
    BallGenerator* oppositeBall = nullptr;
    VDVertex* startVertex = nullptr;
    // The queue node holding this gate while it is queued; null for a gate outside the queue. A copy
    // never inherits it: only the element stored in the queue is that node's gate.
    QueueNode* queueNode = nullptr;
    // Balls that close the edge at the best vertex, each with its tangent sphere.
    zq_dList<GateCandidate> candidates;
    short edgeType = EdgeType::undefined;
    Sphere bestSphere;
    // How many tangent spheres the best candidate's four balls have.
    short solutionCount = 0;
    // The other balls of a degenerate start vertex (empty otherwise).
    std::vector<BallGenerator*> excludedBalls;

    // Conic data (see Gate::computeEdgeConic).
    zq_Point3D direction;
    zq_Point3D axis;
    zq_Point3D centre;
    zq_Point3D startDirection;
    Sphere crossingSpheres[2];

    double bestKey = gateNoBestKey;
    double startKey = gateNoStartKey;
    double tieTolerance = gateTieTolerance;

    Gate() = default;
    Gate(BallGenerator* b0, BallGenerator* b1, BallGenerator* b2, BallGenerator* opposite, VDVertex* start);
    Gate(const Gate& other);
    Gate& operator=(const Gate& other);

    // True when this gate starts at vertex and its three balls are the other gate's as a set.
    bool isSameEdge(const Gate& other, const VDVertex* vertex) const;

    // Unit vectors from the best sphere's centre to the centres of b0, b2, b1 and then of every
    // candidate ball in list order (the points of a degenerate vertex).
    std::vector<zq_Point3D> computeTangentDirections() const;

    // Classifies the edge of the three balls and fills the conic data: edge type, direction,
    // crossing spheres, centre, axis, start direction and start key.
    void computeEdgeConic();
};

// The gate queue keeps each queued gate's node handle and its start vertex's pending slot in step,
// so that a gate can be withdrawn exactly once and no slot ever points to a freed gate.

// Queues a copy of gate (at the back, or at the front) and records it in its start vertex's
// pending slots. Returns the queued gate, or null (nothing queued) when the start vertex has no
// free pending slot.
Gate* enqueueGate(zq_dList<Gate>& queue, const Gate& gate, bool atFront = false);

// Removes the first gate (the queue must not be empty), clears its start vertex's pending slot and
// returns a copy of it.
Gate takeFirstGate(zq_dList<Gate>& queue);

// Removes a queued gate through its node handle and clears its start vertex's pending slot. False
// (nothing changed) for a gate that is not queued.
bool withdrawGate(zq_dList<Gate>& queue, Gate* gate);

} // namespace GeometryTier
} // namespace Q
