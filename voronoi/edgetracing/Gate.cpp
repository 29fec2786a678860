// A gate of the edge tracer: construction, copying, edge identity, tangent directions, and the
// queue operations that keep node handles and pending slots consistent.
#include "voronoi/edgetracing/Gate.h"

#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/VDVertex.h"

#include <algorithm>
#include <functional>

namespace Q {
namespace GeometryTier {

// Gives gates their copying and comparison, and moves them through the queue while their start
// vertex keeps a pointer to each in a pending slot. A gate is queued as a copy, and the address of
// that stored copy is what the slot holds. Taking or withdrawing a gate clears the slot first and
// destroys the queue node afterwards, because the gate lives inside the node. Gates without a
// start vertex pass through the queue without a slot.
Gate::Gate(BallGenerator* b0, BallGenerator* b1, BallGenerator* b2, BallGenerator* opposite, VDVertex* start)
    : oppositeBall(opposite), startVertex(start)
{
    balls[0] = b0;
    balls[1] = b1;
    balls[2] = b2;
}

// The queue node is left out on purpose and stays null, so a copy of a queued gate cannot be used
// to withdraw the original. The tie tolerance also starts at its default.
Gate::Gate(const Gate& other)
    : oppositeBall(other.oppositeBall),
      startVertex(other.startVertex),
      candidates(other.candidates),
      edgeType(other.edgeType),
      bestSphere(other.bestSphere),
      solutionCount(other.solutionCount),
      excludedBalls(other.excludedBalls),
      direction(other.direction),
      axis(other.axis),
      centre(other.centre),
      startDirection(other.startDirection),
      bestKey(other.bestKey),
      startKey(other.startKey)
{
    std::copy(other.balls, other.balls + 3, balls);
    std::copy(other.crossingSpheres, other.crossingSpheres + 2, crossingSpheres);
}

// The target keeps its own queue node, which describes where it is stored and not what it holds.
Gate& Gate::operator=(const Gate& other)
{
    if (this == &other)
        return *this;
    std::copy(other.balls, other.balls + 3, balls);
    oppositeBall = other.oppositeBall;
    startVertex = other.startVertex;
    candidates.copyFrom(other.candidates);
    edgeType = other.edgeType;
    bestSphere = other.bestSphere;
    solutionCount = other.solutionCount;
    excludedBalls = other.excludedBalls;
    direction = other.direction;
    axis = other.axis;
    centre = other.centre;
    startDirection = other.startDirection;
    std::copy(other.crossingSpheres, other.crossingSpheres + 2, crossingSpheres);
    bestKey = other.bestKey;
    startKey = other.startKey;
    tieTolerance = gateTieTolerance;
    return *this;
}

// Only this gate's start vertex is compared; the other gate contributes just its balls. Orders (a,
// b, c) and (c, b, a) match, although they trace in opposite directions.
bool Gate::isSameEdge(const Gate& other, const VDVertex* vertex) const
{
    if (startVertex != vertex)
        return false;
    BallGenerator* mine[3] = {balls[0], balls[1], balls[2]};
    BallGenerator* theirs[3] = {other.balls[0], other.balls[1], other.balls[2]};
    // std::less orders unrelated pointers consistently, which the plain operator does not
    // guarantee.
    std::sort(mine, mine + 3, std::less<BallGenerator*>());
    std::sort(theirs, theirs + 3, std::less<BallGenerator*>());
    return std::equal(mine, mine + 3, theirs);
}

namespace {

zq_Point3D unitDirection(const zq_Point3D& from, const zq_Point3D& to)
{
    zq_Point3D d = to - from;
    double length = d.magnitude();
    // Coinciding points would divide by zero, so they yield a default point.
    return length > 0.0 ? d / length : zq_Point3D();
}

} // namespace

std::vector<zq_Point3D> Gate::computeTangentDirections() const
{
    std::vector<zq_Point3D> directions;
    directions.reserve(3 + candidates.size);
    const zq_Point3D& origin = bestSphere.centre;
    for (int i : {0, 2, 1})
        directions.push_back(unitDirection(origin, balls[i]->ball.centre));
    const zq_dListNode<GateCandidate>* node = candidates.first;
    for (int i = 0; i < candidates.size; ++i, node = node->next)
        directions.push_back(unitDirection(origin, node->entity.first->ball.centre));
    return directions;
}

Gate* enqueueGate(zq_dList<Gate>& queue, const Gate& gate, bool atFront)
{
    VDVertex* start = gate.startVertex;
    // Checked before anything is added, so a refusal leaves the queue as it was.
    if (start != nullptr && !start->hasFreePendingSlot())
        return nullptr;
    Gate* queued = atFront ? queue.addHead(gate) : queue.add(gate);
    // The handle must be set on the stored element, since copying the gate into the queue dropped
    // it.
    queued->queueNode = atFront ? queue.first : queue.last;
    if (start != nullptr)
        start->addPendingGate(queued);
    return queued;
}

Gate takeFirstGate(zq_dList<Gate>& queue)
{
    if (queue.size == 0)
        return Gate();
    Gate* front = &queue.first->entity;
    if (front->startVertex != nullptr)
        front->startVertex->removePendingGate(front);
    // Copied before the node is destroyed; the copy has no queue node and counts as unqueued.
    Gate taken(*front);
    queue.kill(queue.first);
    return taken;
}

bool withdrawGate(zq_dList<Gate>& queue, Gate* gate)
{
    // The gate is read here, so the pointer must still be alive: one already taken or withdrawn no
    // longer is.
    if (gate == nullptr || gate->queueNode == nullptr || &gate->queueNode->entity != gate)
        return false;
    if (gate->startVertex != nullptr)
        gate->startVertex->removePendingGate(gate);
    // The handle is kept in a local because killing the node ends the gate that holds it.
    Gate::QueueNode* node = gate->queueNode;
    gate->queueNode = nullptr;
    queue.kill(node);
    return true;
}

} // namespace GeometryTier
} // namespace Q
