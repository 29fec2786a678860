// Tests of the edge tracer's records and gates: face lookups, slot limits, gate copies and the gate
// queue's withdrawal through node handles (run under ASan to catch a double free).
#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/Gate.h"
#include "voronoi/edgetracing/VDCell.h"
#include "voronoi/edgetracing/VDEdge.h"
#include "voronoi/edgetracing/VDFace.h"
#include "voronoi/edgetracing/VDLoop.h"
#include "voronoi/edgetracing/VDPartialEdge.h"
#include "voronoi/edgetracing/VDVertex.h"

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

namespace {

// Holds five balls, so that a gate on four of them leaves b(4) free as a candidate or a stranger.
// The centres (i, 2i, 0) lie about 2.24 apart, so the unit balls do not overlap. Gates keep
// pointers into this array, so the fixture must outlive them.
struct FourBalls {
    BallGenerator balls[5];
    FourBalls()
    {
        for (int i = 0; i < 5; ++i)
            balls[i] = BallGenerator(Sphere(zq_Point3D(i, 2 * i, 0), 1.0), i, nullptr, 100 + i);
    }
    BallGenerator* b(int i) { return &balls[i]; }
};

} // namespace

TEST(EdgeTracerRecords, DefaultsMarkUnsetRecords)
{
    VDVertex vertex;
    EXPECT_EQ(vertex.id, -1);
    EXPECT_EQ(vertex.atInfinity, -1);
    EXPECT_TRUE(vertex.pendingGates.empty());
    VDEdge edge;
    EXPECT_EQ(edge.type, EdgeType::undefined);
    VDPartialEdge partialEdge;
    EXPECT_EQ(partialEdge.orientation, -1);
    Gate gate;
    // The two keys start at opposite extremes, so any ordinary key is below bestKey and above
    // startKey.
    EXPECT_EQ(gate.bestKey, 1e38);
    EXPECT_EQ(gate.startKey, -1e38);
    EXPECT_EQ(gate.tieTolerance, 1e-10);
    EXPECT_EQ(gate.queueNode, nullptr);
}

TEST(EdgeTracerRecords, RealBallsAreThoseNumberedMinusOneOrAbove)
{
    // The limit lies between -1 and -2: index -1 still counts as real. Ball and cell get the same
    // index and must agree.
    const struct {
        int index;
        bool real;
    } cases[] = {{0, true}, {7, true}, {-1, true}, {-2, false}, {-5, false}};
    for (const auto& c : cases) {
        BallGenerator ball(Sphere(), c.index, nullptr, -1);
        EXPECT_EQ(ball.isReal(), c.real) << c.index;
        VDCell cell(c.index, &ball);
        EXPECT_EQ(cell.isReal(), c.real) << c.index;
    }
}

TEST(EdgeTracerRecords, FindFaceWithIgnoresTheOrderOfTheCells)
{
    VDCell a(0, nullptr), b(1, nullptr), c(2, nullptr);
    // The two faces name cell a in different positions, second in ca and first in ab, so a lookup
    // that compared only one side would fail here.
    VDFace ab(0, &a, &b), ca(1, &c, &a);
    a.faces.add(&ab);
    a.faces.add(&ca);
    b.faces.add(&ab);
    c.faces.add(&ca);
    EXPECT_EQ(a.findFaceWith(&b), &ab);
    EXPECT_EQ(b.findFaceWith(&a), &ab);
    EXPECT_EQ(a.findFaceWith(&c), &ca);
    EXPECT_EQ(c.findFaceWith(&a), &ca);
    EXPECT_EQ(b.findFaceWith(&c), nullptr);
}

TEST(EdgeTracerRecords, OuterLoopIsTheFirstLoopWithTheOuterFlag)
{
    VDFace face(0, nullptr, nullptr);
    EXPECT_EQ(face.getOuterLoop(), nullptr);
    VDLoop hole(0, &face, false), outer(1, &face, true);
    face.loops.add(&hole);
    // A face with only a hole has no outer loop; the hole is not returned in its place.
    EXPECT_EQ(face.getOuterLoop(), nullptr);
    face.loops.add(&outer);
    EXPECT_EQ(face.getOuterLoop(), &outer);
}

TEST(EdgeTracerRecords, FullVertexRefusesFurtherEdgesAndGates)
{
    VDVertex vertex(0, false, Sphere());
    VDEdge edges[5];
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(vertex.addEdge(&edges[i]));
    EXPECT_FALSE(vertex.addEdge(&edges[4]));
    EXPECT_EQ(vertex.getEdgeCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(vertex.edges[i], &edges[i]);

    Gate gates[5];
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(vertex.addPendingGate(&gates[i]));
    EXPECT_FALSE(vertex.hasFreePendingSlot());
    EXPECT_FALSE(vertex.addPendingGate(&gates[4]));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(vertex.pendingGates[i], &gates[i]);
    // Removal empties slot 1 without moving the others, a second removal of the same gate reports
    // false, and the next gate added takes the freed slot.
    EXPECT_TRUE(vertex.removePendingGate(&gates[1]));
    EXPECT_FALSE(vertex.removePendingGate(&gates[1]));
    EXPECT_TRUE(vertex.addPendingGate(&gates[4]));
    EXPECT_EQ(vertex.pendingGates[1], &gates[4]);
}

TEST(EdgeTracerRecords, GateCopiesResetTheTieToleranceAndTheQueueHandle)
{
    FourBalls f;
    Gate gate(f.b(0), f.b(1), f.b(2), f.b(3), nullptr);
    // Every field set here differs from its default, so the checks tell what a copy carries over
    // (bestKey, candidates, excluded balls) from what it resets (tieTolerance).
    gate.tieTolerance = 0.5;
    gate.candidates.add(GateCandidate(f.b(4), Sphere(zq_Point3D(1, 1, 1), 2)));
    gate.excludedBalls.push_back(f.b(4));
    gate.bestKey = 3.0;

    Gate copy(gate);
    EXPECT_EQ(copy.tieTolerance, 1e-10);
    EXPECT_EQ(copy.bestKey, 3.0);
    ASSERT_EQ(copy.candidates.size, 1);
    // The copy owns list nodes of its own; with shared nodes, both gates would free the same ones.
    EXPECT_NE(copy.candidates.first, gate.candidates.first);
    EXPECT_EQ(copy.candidates.first->entity.first, f.b(4));
    EXPECT_EQ(copy.excludedBalls, gate.excludedBalls);

    Gate assigned;
    // The target already holds a candidate, so a size of 1 after the assignment shows that the old
    // list was replaced, not appended to.
    assigned.candidates.add(GateCandidate(f.b(0), Sphere()));
    assigned = gate;
    EXPECT_EQ(assigned.tieTolerance, 1e-10);
    ASSERT_EQ(assigned.candidates.size, 1);
    EXPECT_EQ(assigned.candidates.first->entity.first, f.b(4));
    // Self-assignment must keep the candidate; clearing the target before copying would empty the
    // source too.
    assigned = assigned;
    EXPECT_EQ(assigned.candidates.size, 1);
}

TEST(EdgeTracerRecords, SameEdgeMeansSameStartAndSameBallSet)
{
    FourBalls f;
    VDVertex v, w;
    Gate gate(f.b(0), f.b(1), f.b(2), f.b(3), &v);
    // Only the first three balls count, in any order: {2, 0, 1} matches {0, 1, 2} although the
    // fourth balls differ. The start compared is the vertex passed as second argument, not the
    // start of the other gate, which is w here.
    EXPECT_TRUE(gate.isSameEdge(Gate(f.b(2), f.b(0), f.b(1), f.b(4), &w), &v));
    EXPECT_FALSE(gate.isSameEdge(Gate(f.b(2), f.b(0), f.b(1), f.b(4), &w), &w));
    EXPECT_FALSE(gate.isSameEdge(Gate(f.b(2), f.b(0), f.b(3), f.b(1), &w), &v));
}

TEST(EdgeTracerRecords, TangentDirectionsPointFromTheBestSphereToTheBalls)
{
    FourBalls f;
    Gate gate(f.b(0), f.b(1), f.b(2), f.b(3), nullptr);
    gate.bestSphere = Sphere(zq_Point3D(0, 0, 5), 1);
    gate.candidates.add(GateCandidate(f.b(4), Sphere()));
    std::vector<zq_Point3D> directions = gate.computeTangentDirections();
    // The directions come with the gate's second and third balls exchanged, and the last belongs
    // to the candidate's ball b(4), not to the gate's own fourth ball b(3). For ball 0 at the
    // origin and the sphere centre (0, 0, 5) the direction is (0, 0, -1).
    const int order[4] = {0, 2, 1, 4};
    ASSERT_EQ(directions.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        zq_Point3D expected = (f.b(order[i])->ball.centre - gate.bestSphere.centre).getUnitVector();
        EXPECT_TRUE(directions[i] == expected) << i;
    }
}

TEST(GateQueue, QueuedGatesKeepTheirNodeAndPendingSlot)
{
    FourBalls f;
    VDVertex start(0, false, Sphere());
    zq_dList<Gate> queue;
    Gate* back = enqueueGate(queue, Gate(f.b(0), f.b(1), f.b(2), f.b(3), &start));
    // The flag puts this gate at the head of the queue, yet it takes pending slot 1: slots follow
    // the order of queueing, not the order in the queue.
    Gate* front = enqueueGate(queue, Gate(f.b(0), f.b(2), f.b(3), f.b(1), &start), true);
    ASSERT_NE(back, nullptr);
    ASSERT_NE(front, nullptr);
    EXPECT_EQ(&back->queueNode->entity, back);
    EXPECT_EQ(&front->queueNode->entity, front);
    EXPECT_EQ(&queue.first->entity, front);
    EXPECT_EQ(start.pendingGates[0], back);
    EXPECT_EQ(start.pendingGates[1], front);

    // Taking a gate returns a copy without a queue handle and clears the slot at the start vertex,
    // which would otherwise point to a removed node.
    Gate taken = takeFirstGate(queue);
    EXPECT_EQ(taken.queueNode, nullptr);
    EXPECT_EQ(taken.balls[1], f.b(2));
    EXPECT_EQ(start.pendingGates[1], nullptr);
    EXPECT_EQ(queue.size, 1);
}

TEST(GateQueue, WithdrawalRemovesTheGateOnceAndClearsItsSlot)
{
    FourBalls f;
    VDVertex start(0, false, Sphere());
    zq_dList<Gate> queue;
    Gate* gates[3];
    // The edge balls are {0, 1, 4}, {1, 2, 4} and {2, 0, 4}, so each gate stands for a different
    // edge from the same start.
    for (int i = 0; i < 3; ++i)
        gates[i] = enqueueGate(queue, Gate(f.b(i), f.b((i + 1) % 3), f.b(4), f.b(3), &start));
    // Reaches the edge {4, 2, 0} from its other end: the order, the fourth ball and the null start
    // all differ from gates[2], and the lookup must still find it.
    Gate reached(f.b(4), f.b(2), f.b(0), f.b(1), nullptr);
    Gate* pending = start.findPendingGateOfSameEdge(reached);
    ASSERT_EQ(pending, gates[2]);
    // The node leaves the queue here, so gates[2] must not be read afterwards.
    EXPECT_TRUE(withdrawGate(queue, pending));
    EXPECT_EQ(queue.size, 2);
    EXPECT_EQ(start.pendingGates[2], nullptr);
    EXPECT_EQ(start.findPendingGateOfSameEdge(reached), nullptr);
    EXPECT_EQ(&queue.last->entity, gates[1]);

    Gate firstCopy = takeFirstGate(queue);
    // A taken gate has no node any more, so withdrawing it changes nothing and reports false, as
    // does null.
    EXPECT_FALSE(withdrawGate(queue, &firstCopy));
    EXPECT_FALSE(withdrawGate(queue, nullptr));
    EXPECT_EQ(queue.size, 1);
    EXPECT_TRUE(withdrawGate(queue, gates[1]));
    EXPECT_EQ(queue.size, 0);
    for (Gate* slot : start.pendingGates)
        EXPECT_EQ(slot, nullptr);
}

TEST(GateQueue, AVertexWithFourPendingGatesQueuesNoFifth)
{
    FourBalls f;
    VDVertex start(0, false, Sphere());
    zq_dList<Gate> queue;
    // The gates are equal on purpose: queueing does not look for duplicates, only the four slots
    // limit it. The refused fifth must not stay in the queue, where no slot would lead to it.
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(enqueueGate(queue, Gate(f.b(0), f.b(1), f.b(2), f.b(3), &start)), nullptr);
    EXPECT_EQ(enqueueGate(queue, Gate(f.b(0), f.b(1), f.b(2), f.b(3), &start)), nullptr);
    EXPECT_EQ(queue.size, 4);
    start.freePendingGates();
    EXPECT_TRUE(start.pendingGates.empty());
}
