// Tests of the loop step of edge tracing on hand-made records: ordering a loop's ring into a chain,
// splitting off a second cycle, reporting a broken ring, and closing open loops at infinity (by hand,
// on traced sets of four balls, whose faces are all open loops of two partial edges, and on small
// sets whose faces reach infinity along several chains).
#include "support/DiagramEulerCharacteristic.h"
#include "support/TracedVoronoiVertices.h"
#include "support/TracerPerturbationForTesting.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"
#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <list>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace Q::GeometryTier;

namespace {

VDVertex* tailOf(const VDPartialEdge* p)
{
    return p->orientation == 1 ? p->edge->start : p->edge->end;
}

VDVertex* headOf(const VDPartialEdge* p)
{
    return p->orientation == 1 ? p->edge->end : p->edge->start;
}

// True when the loop's ring holds count partial edges, both ways, each starting where the one
// before it ends.
bool isChainedRing(const VDLoop& loop)
{
    const VDPartialEdge* p = loop.firstPartialEdge;
    for (int k = 0; k < loop.count; ++k, p = p->loopNext) {
        if (p->loopNext->loopPrev != p || p->loop != &loop || headOf(p) != tailOf(p->loopNext))
            return false;
    }
    return p == loop.firstPartialEdge;
}

// Records of a loop built by hand: vertices, edges between them and one face whose loop takes the
// partial edges in the order given.
struct HandLoop {
    zq_dList<VDVertex> vertices;
    zq_dList<VDEdge> edges;
    zq_dList<VDPartialEdge> partialEdges;
    VDLoop loop;
    std::vector<VDVertex*> vertex;

    explicit HandLoop(int vertexCount)
    {
        for (int i = 0; i < vertexCount; ++i)
            vertex.push_back(vertices.add(VDVertex(i, false, Sphere(zq_Point3D(i, 0, 0), 1.0))));
    }
    // A partial edge on a new edge from vertex a to vertex b that the loop passes from a to b.
    VDPartialEdge* pass(int a, int b)
    {
        const bool forward = a < b;
        VDEdge* edge = edges.add(VDEdge(edges.size, vertex[forward ? a : b], vertex[forward ? b : a], EdgeType::parabolic));
        VDPartialEdge* p = partialEdges.add(VDPartialEdge(partialEdges.size, edge));
        p->orientation = forward ? 1 : 0;
        p->radialNext = p;
        edge->partialEdge = p;
        joinLoopAfter(p, &loop, loop.firstPartialEdge == nullptr ? nullptr : loop.firstPartialEdge->loopPrev);
        return p;
    }
};

} // namespace

TEST(LoopOrdering, AShuffledCycleIsChained)
{
    HandLoop h(5);
    const int passes[][2] = {{0, 1}, {3, 4}, {1, 2}, {4, 0}, {2, 3}};
    for (const auto& p : passes)
        h.pass(p[0], p[1]);
    std::vector<VDPartialEdge*> rest;
    EXPECT_EQ(orderPartialEdges(h.loop, rest), LoopOrdering::chained);
    EXPECT_TRUE(rest.empty());
    EXPECT_EQ(h.loop.count, 5);
    EXPECT_TRUE(isChainedRing(h.loop));
}

TEST(LoopOrdering, ASecondCycleIsMovedOut)
{
    HandLoop h(6);
    const int passes[][2] = {{0, 1}, {3, 4}, {1, 2}, {4, 5}, {2, 0}, {5, 3}};
    std::set<VDPartialEdge*> secondCycle;
    for (const auto& p : passes) {
        VDPartialEdge* partialEdge = h.pass(p[0], p[1]);
        if (p[0] >= 3)
            secondCycle.insert(partialEdge);
    }
    std::vector<VDPartialEdge*> rest;
    EXPECT_EQ(orderPartialEdges(h.loop, rest), LoopOrdering::split);
    EXPECT_EQ(std::set<VDPartialEdge*>(rest.begin(), rest.end()), secondCycle);
    EXPECT_EQ(h.loop.count, 3);
    EXPECT_TRUE(isChainedRing(h.loop));
}

TEST(LoopOrdering, ABrokenRingIsReportedWithoutWalkingOnForever)
{
    // Rings whose links never come back to the first partial edge, or that stop at a null link.
    for (int fault = 0; fault < 3; ++fault) {
        HandLoop h(6);
        VDPartialEdge* p0 = h.pass(0, 1);
        VDPartialEdge* p1 = h.pass(2, 3);
        VDPartialEdge* p2 = h.pass(4, 5);
        if (fault == 0)
            p2->loopNext = p1;  // forward links cycle without the first
        else if (fault == 1)
            p1->loopPrev = p2;  // backward links cycle without the first
        else
            p1->loopNext = nullptr;
        (void)p0;
        std::vector<VDPartialEdge*> rest;
        EXPECT_EQ(orderPartialEdges(h.loop, rest), LoopOrdering::broken) << "fault " << fault;
    }
}

namespace {

// One finite vertex of three balls with two unbounded edges: the face between balls 0 and 1 has a
// loop of two partial edges, one leaving the vertex towards infinity and one coming back from it.
struct OpenFace {
    ET_VoronoiDiagram3D tracer;
    VDFace* face = nullptr;
    VDLoop* loop = nullptr;
    VDPartialEdge* leaving = nullptr;
    VDPartialEdge* returning = nullptr;

    OpenFace(bool leavingFirst, short leavingOrientation, short returningOrientation)
    {
        for (int i = 0; i < 3; ++i)
            tracer.addBall(Sphere(zq_Point3D(3.0 * i, i == 2 ? 3.0 : 0.0, 0), 1.0), nullptr, i);
        VDCell* cell[2] = {&tracer.cells.first->entity, &tracer.cells.first->next->entity};
        VDVertex* finite = tracer.vertices.add(VDVertex(0, false, Sphere(zq_Point3D(1.5, 1.5, 1), 1.2)));
        const Sphere far(zq_Point3D(DBL_MAX, DBL_MAX, DBL_MAX), 0);
        VDVertex* out = tracer.vertices.add(VDVertex(1, true, far));
        VDVertex* in = tracer.vertices.add(VDVertex(2, true, far));
        // Unbounded edges are traced from their finite vertex.
        VDEdge* outEdge = tracer.edges.add(VDEdge(0, finite, out, EdgeType::parabolic));
        VDEdge* inEdge = tracer.edges.add(VDEdge(1, finite, in, EdgeType::parabolic));
        for (VDVertex* v : {finite, out})
            v->addEdge(outEdge);
        for (VDVertex* v : {finite, in})
            v->addEdge(inEdge);

        face = tracer.faces.add(VDFace(0, cell[1], cell[0]));
        cell[0]->faces.add(face);
        cell[1]->faces.add(face);
        loop = tracer.loops.add(VDLoop(0, face, true));
        face->loops.add(loop);
        leaving = tracer.partialEdges.add(VDPartialEdge(0, outEdge));
        returning = tracer.partialEdges.add(VDPartialEdge(1, inEdge));
        leaving->orientation = leavingOrientation;
        returning->orientation = returningOrientation;
        for (VDPartialEdge* p : {leaving, returning}) {
            p->radialNext = p;
            p->edge->partialEdge = p;
        }
        VDPartialEdge* first = leavingFirst ? leaving : returning;
        joinLoopAfter(first, loop, nullptr);
        joinLoopAfter(first == leaving ? returning : leaving, loop, first);
    }
};

} // namespace

TEST(LoopsAtInfinity, AnOpenLoopClosesThroughAnEdgeAtInfinityWhicheverPartialEdgeComesFirst)
{
    for (bool leavingFirst : {true, false}) {
        OpenFace f(leavingFirst, 1, 0);
        f.tracer.buildLoops();
        ASSERT_EQ(f.tracer.state, TracerState::ok) << leavingFirst;
        EXPECT_EQ(f.loop->count, 3);
        EXPECT_TRUE(isChainedRing(*f.loop)) << "leaving first " << leavingFirst;
        const VDPartialEdge* closing = f.leaving->loopNext;
        ASSERT_EQ(closing->edge->atInfinity, 1);
        EXPECT_EQ(closing->loopNext, f.returning);

        // The two faces towards the cell at infinity take the other uses of the closing edge.
        ASSERT_EQ(f.tracer.faces.size, 3);
        int facesAtInfinity = 0;
        for (const VDPartialEdge* p = closing->radialNext; p != closing; p = p->radialNext) {
            EXPECT_EQ(p->loop->face->atInfinity, 1);
            EXPECT_TRUE(p->loop->face->firstCell->id == -1 || p->loop->face->secondCell->id == -1);
            ++facesAtInfinity;
        }
        EXPECT_EQ(facesAtInfinity, 2);
        EXPECT_EQ(f.face->bounded, 0);
        EXPECT_EQ(f.face->firstCell->bounded, 0);
        EXPECT_EQ(f.face->secondCell->bounded, 0);
    }
}

TEST(LoopsAtInfinity, ASeamWhosePartialEdgesRunTheSameWayIsADegeneracy)
{
    for (short orientation : {0, 1}) {
        OpenFace f(true, orientation, orientation);
        f.tracer.buildLoops();
        EXPECT_EQ(f.tracer.state, TracerState::degenerate) << orientation;
    }
}

TEST(LoopsAtInfinity, EveryFaceOfFourTracedBallsIsARingThroughInfinity)
{
    int traced = 0;
    for (unsigned seed = 0; seed < 40; ++seed) {
        std::mt19937 engine(seed);
        std::uniform_real_distribution<double> coordinate(-3.0, 3.0), radius(0.5, 1.5);
        std::vector<Sphere> balls;
        for (int i = 0; i < 4; ++i)
            balls.push_back(Sphere(coordinate(engine), coordinate(engine), coordinate(engine), radius(engine)));
        Q::CoreTier::BallSetVoronoiDiagramCore core;
        if (constructDiagram(balls, core) != TracerState::ok)
            continue;  // no vertex of the four balls: the fallback box, whose diagram is not checked
        ++traced;
        const Q::CoreTier::TopologyCheck check = Q::CoreTier::validate(core);
        EXPECT_TRUE(check.valid) << "seed " << seed << ": " << check.firstFault;
    }
    EXPECT_GE(traced, 30);
}

TEST(LoopsAtInfinity, AStrayVertexAtInfinityFailsTheCountOfCellsFillingSpace)
{
    OpenFace f(true, 1, 0);
    f.tracer.vertices.add(VDVertex(3, true, Sphere(zq_Point3D(DBL_MAX, DBL_MAX, DBL_MAX), 0)));
    f.tracer.buildLoops();
    EXPECT_EQ(f.tracer.state, TracerState::degenerate);
}

namespace {

struct SmallSetCase {
    std::string name;
    std::vector<Sphere> balls;
    // Whether some face reaches infinity along more than one chain (and is one face per chain).
    bool severalChains;
};

// n balls of slightly growing radii on a circle of radius 3 in the plane z = 0, and with a larger ball
// at the centre: no finite vertex, and every face between balls that are not neighbours on the ring is
// a strip between two edges from infinity to infinity.
std::vector<Sphere> planarRing(int n, bool withCentre)
{
    std::vector<Sphere> balls;
    for (int i = 0; i < n; ++i)
        balls.push_back(Sphere(3.0 * std::cos(2.0 * M_PI * i / n), 3.0 * std::sin(2.0 * M_PI * i / n), 0.0,
                               1.0 + 0.01 * i));
    if (withCentre)
        balls.push_back(Sphere(0.0, 0.0, 0.0, 1.5));
    return balls;
}

std::vector<SmallSetCase> smallSetCases()
{
    std::vector<SmallSetCase> cases = {
        {"two balls", {Sphere(0, 0, 0, 1), Sphere(1.5, 0, 0, 1)}, false},
        {"three in a row", {Sphere(0, 0, 0, 1), Sphere(1.5, 0, 0, 1.3), Sphere(3, 0, 0, 0.8)}, false},
        {"triangle", {Sphere(0, 0, 0, 1), Sphere(2, 0, 0, 1.1), Sphere(1, 1.7, 0, 0.9)}, false},
        {"tetrahedron",
         {Sphere(0, 0, 0, 1), Sphere(2, 0, 0, 1.1), Sphere(1, 1.7, 0, 0.9), Sphere(1, 0.6, 1.6, 1.05)},
         false},
        // Balls 0 and 1 share a strip between the edges of (0, 1, 2) and (0, 1, 3).
        {"strip", {Sphere(0, 0, 0, 1), Sphere(2, 0, 0, 1.02), Sphere(1, 2, 0, 0.97), Sphere(1, -2, 0, 0.99)}, true},
    };
    for (int n : {4, 5, 6, 8}) {
        cases.push_back({"ring of " + std::to_string(n), planarRing(n, false), true});
        cases.push_back({"ring of " + std::to_string(n) + " around a ball", planarRing(n, true), true});
    }
    return cases;
}

// The number of faces between each pair of real cells that reach infinity through edges.
int pairsWithSeveralFacesAtInfinity(const Q::CoreTier::BallSetVoronoiDiagramCore& core)
{
    std::map<std::pair<const Q::CoreTier::PCell*, const Q::CoreTier::PCell*>, int> count;
    for (const Q::CoreTier::PFace* face : core.getEntityStore().getFaces()) {
        std::list<Q::CoreTier::PEdge*> boundary;
        face->getBoundaryEdges(boundary);
        const bool open = std::any_of(boundary.begin(), boundary.end(), [](const Q::CoreTier::PEdge* edge) {
            std::list<Q::CoreTier::PCell*> cells;
            edge->getIncidentCells(cells);
            return !edge->isClosed() && std::any_of(cells.begin(), cells.end(), [](const Q::CoreTier::PCell* c) {
                       return static_cast<const Q::CoreTier::VCellCore*>(c)->getGenerator() == nullptr;
                   });
        });
        const Q::CoreTier::PCell* a = face->getFirstCell();
        const Q::CoreTier::PCell* b = face->getSecondCell();
        if (open && static_cast<const Q::CoreTier::VCellCore*>(a)->getGenerator() != nullptr &&
            static_cast<const Q::CoreTier::VCellCore*>(b)->getGenerator() != nullptr)
            ++count[{std::min(a, b), std::max(a, b)}];
    }
    return static_cast<int>(std::count_if(count.begin(), count.end(), [](const auto& c) { return c.second > 1; }));
}

} // namespace

// Small sets whose faces reach infinity: with one chain through infinity per face the diagram counts as
// cells filling space closed up at infinity (Euler characteristic 0). A face reaching infinity along two
// chains (a strip between two edges from infinity to infinity: the rings and the strip) is one face per
// chain, each closed at infinity by an edge from its own exit to its own entry, where along the face's
// circle at infinity each exit leads to the other chain's entry: the count is then off (the face counted
// twice, and the faces at infinity of its two balls parted along the wrong edges: 3 for a ring of four).
// The construction checks the count as with the chains joined along their circles: every set builds in
// its first attempt.
TEST(LoopsAtInfinity, SmallSetsCountAsCellsFillingSpaceUnlessAFaceHasSeveralChainsThroughInfinity)
{
    PerturbationGuard guard(7u, 1e-6);
    for (const SmallSetCase& c : smallSetCases()) {
        EXPECT_EQ(1, tracingAttempts(c.balls)) << c.name;
        Q::CoreTier::BallSetVoronoiDiagramCore core;
        ASSERT_EQ(TracerState::ok, constructDiagram(c.balls, core)) << c.name;
        const Q::CoreTier::TopologyCheck check = Q::CoreTier::validate(core);
        EXPECT_TRUE(check.valid) << c.name << ": " << check.firstFault;
        EXPECT_EQ("", eulerRelationFault(core)) << c.name;
        const int strips = pairsWithSeveralFacesAtInfinity(core);
        EXPECT_EQ(c.severalChains, strips > 0) << c.name;
        if (strips == 0)
            EXPECT_EQ(0, eulerCharacteristic(core)) << c.name;
        else
            EXPECT_GT(eulerCharacteristic(core), 0) << c.name;
    }
}
