// Incremental insertion: the start topology, the one-ball fixture with its known geometry, and random
// ball sets checked after every insertion by the structure validator and at the end against the
// brute-force empty tangent spheres.
#include "support/AtomBallsFromPdb.h"
#include "support/BallSetFixtures.h"
#include "support/ClosedEdgeFaces.h"
#include "support/EmptyTangentSpheres.h"
#include "support/FaceLoopsAgainstTracing.h"
#include "support/IncrementalDiagrams.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/TracedVoronoiVertices.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/InputBall.h"
#include "voronoi/incremental/TOI_VoronoiDiagram3D.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VVertexCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <iostream>
#include <map>
#include <numeric>
#include <random>
#include <set>

using namespace Q::CoreTier;
using Q::GeometryTier::InsertionOutcome;
using Q::GeometryTier::TOI_VoronoiDiagram3D;

namespace {

// The sphere reaches into a big-world ball (such a vertex of the input balls alone is cut off by it).
bool reachesBigWorld(const Sphere& sphere, const std::vector<Sphere>& bigWorld)
{
    for (const Sphere& b : bigWorld)
        if (sphere.centre.distance(b.centre) < sphere.radius + b.radius)
            return true;
    return false;
}

std::vector<Sphere> bigWorldBalls(const std::list<BallGeneratorCore*>& bigWorld)
{
    std::vector<Sphere> balls;
    for (const BallGeneratorCore* g : bigWorld)
        balls.push_back(g->getBall());
    return balls;
}

std::vector<Sphere> withBigWorld(const std::vector<Sphere>& balls, const std::list<BallGeneratorCore*>& bigWorld)
{
    std::vector<Sphere> all = balls;
    for (const BallGeneratorCore* g : bigWorld)
        all.push_back(g->getBall());
    return all;
}

// Builds the diagram step by step with the validator after every insertion; at the end every vertex
// sphere is tangent and empty, so is every sample along the edges, and the vertices of input balls are the brute-force ones clear of the
// big world.
void expectDiagramOfEmptyTangentSpheres(const std::vector<Sphere>& balls)
{
    CheckedBuild build(balls);
    ASSERT_EQ(0, build.failures) << build.firstFault;
    build.builder.purgeDeleted();
    EXPECT_EQ("", checkEveryVertexSphere(build.builder, withBigWorld(balls, build.bigWorld)));
    EXPECT_EQ("", checkEveryEdgeSample(build.builder, withBigWorld(balls, build.bigWorld)));
    EXPECT_EQ("", checkClosedEdgesLieInTheirFaces(build.builder));

    const std::vector<Sphere> bigWorld = bigWorldBalls(build.bigWorld);
    std::multimap<BallQuadruple, Sphere> expected = findEmptyTangentSpheres(balls);
    std::set<BallQuadruple> expectedQuadruples;
    for (const auto& entry : expected)
        if (!reachesBigWorld(entry.second, bigWorld))
            expectedQuadruples.insert(entry.first);
    std::set<BallQuadruple> built;
    const std::vector<TracedVertex> vertices = finiteVertices(build.builder);
    for (const TracedVertex& v : vertices) {
        built.insert(v.balls);
        EXPECT_LT(tangencyResidual(balls, v.balls, v.sphere), 1e-6);
        EXPECT_LT(largestOverlap(balls, v.balls, v.sphere), 1e-6);
    }
    // Every empty sphere is a vertex: four balls may have two, which are two vertices.
    for (const auto& entry : expected) {
        if (reachesBigWorld(entry.second, bigWorld))
            continue;
        bool found = false;
        for (const TracedVertex& v : vertices)
            found = found || (v.balls == entry.first && v.sphere.centre.distance(entry.second.centre) < 1e-6);
        EXPECT_TRUE(found) << "no vertex at the empty sphere of " << entry.first[0] << " " << entry.first[1] << " "
                           << entry.first[2] << " " << entry.first[3];
    }
    EXPECT_EQ(expectedQuadruples, built);
}

// The diagram of empty tangent spheres (expectDiagramOfEmptyTangentSpheres); right after the insertion
// of the ball `upTo` its closed edges are those that edge tracing finds for the balls inserted so far,
// where edge tracing builds them, and they include `expected`.
void expectSameClosedEdgesAsEdgeTracing(const std::vector<Sphere>& balls, int upTo,
                                        const std::set<std::array<int, 3>>& expected)
{
    expectDiagramOfEmptyTangentSpheres(balls);
    std::vector<int> order(balls.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&balls](int a, int b) { return SphereExactDescendingOrder()(balls[a], balls[b]); });
    const std::vector<int> inserted(order.begin(), std::find(order.begin(), order.end(), upTo) + 1);
    CheckedBuild build(balls, static_cast<int>(inserted.size()));
    ASSERT_EQ(0, build.failures) << build.firstFault;
    build.builder.purgeDeleted();
    const std::set<std::array<int, 3>> built = closedEdgeTriples(build.builder);
    for (const std::array<int, 3>& triple : expected)
        EXPECT_EQ(1u, built.count(triple)) << triple[0] << " " << triple[1] << " " << triple[2];
    std::vector<Sphere> subset;
    for (int id : inserted)
        subset.push_back(balls[id]);
    BallSetVoronoiDiagramCore traced;
    if (constructDiagram(subset, traced) != BallSetVoronoiDiagramCore::CONSTRUCTION_OK)
        return;
    std::set<std::array<int, 3>> tracedTriples;
    for (const std::array<int, 3>& triple : closedEdgeTriples(traced)) {
        std::array<int, 3> ids = {inserted[triple[0]], inserted[triple[1]], inserted[triple[2]]};
        std::sort(ids.begin(), ids.end());
        tracedTriples.insert(ids);
    }
    EXPECT_EQ(tracedTriples, built);
}

} // namespace

TEST(IncrementalStartTopology, IsTheClosedDiagramOfTheFourBigWorldBalls)
{
    TOI_VoronoiDiagram3D builder;
    const std::list<InputBall> input = inputBallsOf({Sphere(1, 2, 3, 1.5), Sphere(4, 2, 3, 1.0)});
    std::list<BallGeneratorCore*> bigWorld;
    builder.createBigWorld(input, bigWorld);
    builder.buildInitialTopology(bigWorld);
    const TopologyCheck check = validate(builder, DiagramShape::Complete);
    EXPECT_TRUE(check.valid) << check.firstFault;
    const LiveCounts counts = liveCounts(builder);
    EXPECT_EQ(5, counts.vertices);
    EXPECT_EQ(10, counts.edges);
    EXPECT_EQ(30, counts.partialEdges);
    EXPECT_EQ(10, counts.loops);
    EXPECT_EQ(10, counts.faces);
    EXPECT_EQ(5, counts.cells);
}

TEST(IncrementalOneBall, NewVerticesLieWhereTheBigWorldMeetsTheBall)
{
    const double r = 2.0;
    CheckedBuild build({Sphere(0, 0, 0, r)});
    ASSERT_EQ(0, build.failures) << build.firstFault;
    const LiveCounts counts = liveCounts(build.builder);
    EXPECT_EQ(8, counts.vertices);
    EXPECT_EQ(16, counts.edges);
    EXPECT_EQ(48, counts.partialEdges);
    EXPECT_EQ(14, counts.loops);
    EXPECT_EQ(14, counts.faces);
    EXPECT_EQ(6, counts.cells);
    // On the line of three big-world balls (distance L = 2.5 D + r, cos 1/3 to the line) a point at s
    // is as far from them as from the ball when s^2 + L^2 - 2 s L / 3 = s^2: s = 1.5 L.
    const double diagonal = 2.0 * r * std::sqrt(3.0);
    const double along = 1.5 * (2.5 * diagonal + r);
    int found = 0;
    for (const PVertex* p : build.builder.getEntityStore().getVertices()) {
        const VVertexCore* v = dynamic_cast<const VVertexCore*>(p);
        if (v->isDeleted() || v->getTangentSphere().radius >= DBL_MAX)
            continue;
        ++found;
        EXPECT_NEAR(along, v->getTangentSphere().centre.magnitude(), 1e-9 * along);
        EXPECT_NEAR(along - r, v->getTangentSphere().radius, 1e-9 * along);
    }
    EXPECT_EQ(4, found);
    EXPECT_NEAR(14.4904, along / r, 1e-4);
}

class IncrementalRandomSets : public ::testing::TestWithParam<unsigned> {};

TEST_P(IncrementalRandomSets, EveryInsertionLeavesAValidDiagramOfEmptyTangentSpheres)
{
    expectDiagramOfEmptyTangentSpheres(randomBalls(GetParam(), 14, 6.0, 0.5, 2.0));
}

INSTANTIATE_TEST_SUITE_P(Seeds, IncrementalRandomSets, ::testing::Range(1u, 41u));

// 30 balls in a box of 6 (rounded to single precision, as the construction rounds them) whose edges
// include arcs with a tangent sphere next to an end: an ellipse of a big-world ball whose near tangent
// sphere lies 8 Angstrom before its start (an angle of 2e-7 from a centre point 3.6e7 away), and
// one-sided conics whose vertex lies within a few millionths of an Angstrom of an end vertex. Their
// edges are traced along the arcs between their vertices, and only there.
TEST(IncrementalRandomSets, ArcsWithATangentSphereNextToAnEndAreFollowedBetweenTheirVertices)
{
    for (unsigned seed : {515u, 1776u, 1864u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::vector<Sphere> balls;
        for (const Sphere& b : randomBalls(seed, 30, 6.0, 0.5, 2.0))
            balls.push_back(Sphere(static_cast<float>(b.centre.x), static_cast<float>(b.centre.y),
                                   static_cast<float>(b.centre.z), static_cast<float>(b.radius)));
        expectDiagramOfEmptyTangentSpheres(balls);
    }
}

// Balls that a ball cuts twice on an edge whose arc runs more than half a turn: the edge is split between
// the two crossings, and each half takes the crossing met first from its old end along the edge (not the
// one at the smaller angle, which here is the farther one).
TEST(IncrementalSplitEdges, EachHalfTakesTheCrossingNearerAlongTheEdge)
{
    const std::vector<Sphere> dense = randomBalls(2, 14, 2.5, 0.5, 2.0);
    std::vector<Sphere> balls;
    for (int id : {4, 12, 9, 6, 13, 2, 8, 0, 7, 11})
        balls.push_back(dense[id]);
    expectDiagramOfEmptyTangentSpheres(balls);
}

// The few balls of dense random sets that showed how a conflict region can be more than its vertices
// joined by edges:
// - the third ball reaches every vertex of the second ball's cell, which keeps none: it is left as a
//   lens between the first and the third ball (the last red vertex closes all its faces at once);
// - the last ball cuts an edge twice and reaches a vertex that no edge joins to that edge's crossings,
//   across the inside of a face that both lie on;
// - the third ball is a lens whose closed edge the last ball reaches all round without crossing it: the
//   lens keeps its face with one of its two neighbours only;
// - three balls on one plane, the second a lens whose closed edge the third reaches all round, though it
//   meets no vertex: that edge starts the red region.
TEST(IncrementalConflictRegions, ReachedOnlyAcrossFacesOrLeavingACellWithoutVerticesBuildCorrectly)
{
    const std::vector<Sphere> cellLeftWithoutVertices = {
        Sphere(1.4261009148506874, 1.0472765118056113, 2.4864511858496767, 1.7487035421742763),
        Sphere(1.4145472030849693, 1.2666666469108385, 1.8396813789940916, 1.442808326798322),
        Sphere(1.0112509051450596, 1.926605051874277, 0.36823882522412477, 1.3039451786709875)};
    const std::vector<Sphere> conflictAcrossAFace = {
        Sphere(1.4193376086478149, 1.2089259198867699, 2.3952074904340699, 1.7289789367841069),
        Sphere(1.5873018847828826, 0.83280868834433741, 2.2177742951119113, 1.4349588104845141),
        Sphere(1.2353590747502354, 0.37139762438981994, 0.64402441936220289, 1.3608972111582902),
        Sphere(1.1973077849569338, 0.7268136170291174, 1.4802164409648153, 1.281886415544873),
        Sphere(1.4335912506636403, 2.329338341533985, 2.2746717345720824, 1.2534998134706081),
        Sphere(0.52448868040552843, 0.75969871497393182, 1.2933805538900369, 1.0616617761354978)};
    const std::vector<Sphere> closedEdgeInConflictWhole = {
        Sphere(1.5447634447587428, 0.57559659357771098, 1.6765282240922417, 1.917892085564822),
        Sphere(1.3095540201802967, 0.27748777593786278, 0.02118844903640282, 1.841067781294607),
        Sphere(1.4586432903445878, 0.68114321774025366, 1.549161899631839, 1.7624489409799886),
        Sphere(1.110643060099084, 0.5606431198983568, 0.43875286932980845, 1.6931922235892758)};
    const std::vector<Sphere> closedEdgeOnlyInConflict = {
        Sphere(5.000034588321185, 2.5605922077017791, 1, 1.9952983337747976),
        Sphere(5.2564677193804439, 2.8236372784179657, 1, 1.6509836143992789),
        Sphere(5.5706811714533497, 3.1340839684559558, 1, 1.5442579505108109)};
    {
        SCOPED_TRACE("a closed edge the only part in conflict");
        expectDiagramOfEmptyTangentSpheres(closedEdgeOnlyInConflict);
    }
    {
        SCOPED_TRACE("a vertex in conflict across a face");
        expectDiagramOfEmptyTangentSpheres(conflictAcrossAFace);
    }
    {
        SCOPED_TRACE("a closed edge in conflict whole");
        expectDiagramOfEmptyTangentSpheres(closedEdgeInConflictWhole);
    }
    {
        SCOPED_TRACE("a cell left without vertices");
        expectDiagramOfEmptyTangentSpheres(cellLeftWithoutVertices);
        CheckedBuild build(cellLeftWithoutVertices);
        ASSERT_EQ(0, build.failures) << build.firstFault;
        for (const Generator* g : build.builder.getGenerators()) {
            const BallGeneratorCore* ball = dynamic_cast<const BallGeneratorCore*>(g);
            if (ball->getBallId() != 1)
                continue;
            std::list<VVertexCore*> vertices;
            EXPECT_EQ(0, ball->getCell()->getBoundaryVertices(vertices));
            EXPECT_EQ(2u, ball->getCell()->getFaceList().size());
        }
    }
}

// Dense random sets where a ball meets no vertex and crosses no edge but reaches the closed edge of a
// lens all round: one face of the lens goes (the lens's two other balls and the new one have no empty
// tangent sphere left; in the third set they lie on an open curve), the new ball is a lens in the face
// that held the closed edge, and the old lens keeps its other face, now a lens in the new cell's face with
// that neighbour. The insertion failed, its red region being a loop inside a face it does not cut. The
// closed edges are edge tracing's wherever that builds the set.
TEST(IncrementalConflictRegions, AClosedEdgeReachedAllRoundAndNothingElseIsTakenWhole)
{
    // The set, the ball that takes the closed edge whole, the two closed edges left after its insertion.
    struct Case {
        std::vector<Sphere> balls;
        int ball;
        std::set<std::array<int, 3>> closedEdges;
    };
    const Case cases[] = {{randomBalls(10877, 14, 2.5, 0.5, 2.0), 7, {{7, 8, 11}, {7, 9, 11}}},
                          {randomBalls(14589, 14, 2.5, 0.5, 2.0), 1, {{0, 1, 12}, {1, 11, 12}}},
                          {randomBalls(675, 20, 3.0, 0.5, 2.0), 3, {{3, 9, 18}, {3, 11, 18}}},
                          {randomBalls(1880, 20, 3.0, 0.5, 2.0), 7, {{1, 7, 14}, {7, 10, 14}}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(&c - cases);
        expectSameClosedEdgesAsEdgeTracing(c.balls, c.ball, c.closedEdges);
    }
    for (unsigned seed : {12798u, 13801u, 14784u}) {
        SCOPED_TRACE(seed);
        expectDiagramOfEmptyTangentSpheres(randomBalls(seed, 20, 3.0, 0.5, 2.0));
    }
}

// A dense set of mixed radii where a ball reaches every vertex of a cell whose face with a neighbour holds
// the closed edge of a lens: the cell is left as a lens in the new cell's face with that neighbour, and
// their new face holds the old lens's closed edge, which the ball does not reach (the insertion failed,
// the removed face still holding that edge).
TEST(IncrementalConflictRegions, ACellLeftWithoutVerticesKeepsTheClosedEdgesItsRemovedFaceHeld)
{
    expectSameClosedEdgesAsEdgeTracing(randomBalls(33437, 14, 2.5, 0.1, 3.0), 10, {{1, 3, 4}, {3, 4, 10}});
}

// Dense random sets where a later ball divides a face that holds the closed edge of a lens into two kept
// faces of the same two cells: the closed edge goes with the part that lies around it (it stayed on the
// part the cuts left it on, and the diagram had a lens in the wrong face).
TEST(IncrementalDividedFaces, KeepEachClosedEdgeOnThePartAroundIt)
{
    for (unsigned seed : {995u, 3161u}) {
        SCOPED_TRACE(seed);
        expectDiagramOfEmptyTangentSpheres(randomBalls(seed, 14, 2.5, 0.5, 2.0));
    }
}

namespace {

// After every insertion, the faces between two balls hold the loops of edge tracing's faces of the balls
// so far and the big world (tracing with a fixed perturbation, so that the run repeats exactly).
void expectFaceLoopsOfEdgeTracingAfterEveryInsertion(const std::vector<Sphere>& balls)
{
    std::vector<int> order(balls.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&balls](int a, int b) { return SphereExactDescendingOrder()(balls[a], balls[b]); });
    for (std::size_t count = 1; count <= balls.size(); ++count) {
        SCOPED_TRACE(std::to_string(count) + " balls");
        CheckedBuild build(balls, static_cast<int>(count));
        ASSERT_EQ(0, build.failures) << build.firstFault;
        std::vector<Sphere> inserted;
        std::vector<int> ids;
        for (std::size_t k = 0; k < count; ++k) {
            inserted.push_back(balls[order[k]]);
            ids.push_back(order[k]);
        }
        for (const BallGeneratorCore* g : build.bigWorld) {
            inserted.push_back(g->getBall());
            ids.push_back(g->getBallId());
        }
        std::list<InputBall> input = inputBallsOf(inserted);
        auto id = ids.begin();
        for (InputBall& b : input)
            b.id = *id++;
        const PerturbationGuard guard(1, 1e-6);
        BallSetVoronoiDiagramCore traced;
        ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK,
                  traced.constructFromBalls(input, BallSetVoronoiDiagramCore::BY_EDGE_TRACING));
        build.builder.purgeDeleted();
        EXPECT_EQ("", faceLoopsDifference(build.builder, traced));
    }
}

} // namespace

// Dense random sets where a ball divides a face of two cells into parts, and a loop of the face that it
// leaves whole must go with the part on its side. In set 28521 (mixed radii) the fifth ball divides a face
// whose outer loop is the hole of a tube of two other cells and whose further loop runs round the big
// world: the ball cuts the hole's loop, and the loop left whole goes with the part around the hole, not
// the part cut off inside it (where a later ball would cross both parts and could not be inserted).
// In sets 995 and 3161 the loop left whole is the closed edge of a lens.
TEST(IncrementalDividedFaces, GiveEachLoopLeftWholeToThePartOnItsSide)
{
    const std::vector<Sphere> sets[] = {randomBalls(28521, 14, 2.5, 0.1, 3.0), randomBalls(995, 14, 2.5, 0.5, 2.0),
                                        randomBalls(3161, 14, 2.5, 0.5, 2.0)};
    for (const std::vector<Sphere>& balls : sets) {
        SCOPED_TRACE(&balls - sets);
        expectFaceLoopsOfEdgeTracingAfterEveryInsertion(balls);
        expectDiagramOfEmptyTangentSpheres(balls);
    }
}

// Random sets where the new cell crosses a face in four or six cut vertices that its conic does not join
// as neighbours along the face's loop: one part in conflict bounded by several arcs, often around the hole
// of a lens split by the new ball and bridged to the edges it cuts twice (those bridges stood across the
// arcs). Each insertion failed with an edge of the new cell where another ball is nearer. In sets 12825 and
// 9077 a bridge joined one or two holes to a part in conflict that the arcs cut off from them; in sets
// 18854 and 10463 the two crossings of a lens's closed edge had each other's spheres, and the arcs to them
// would have joined the hole the wrong way round.
TEST(IncrementalFacesCutAlongOneConic, EveryInsertionLeavesAValidDiagramOfEmptyTangentSpheres)
{
    struct Set {
        unsigned seed;
        int count;
        double boxSize, minRadius, maxRadius;
    };
    const Set sets[] = {{1969, 30, 6.0, 0.5, 2.0},  {4130, 30, 6.0, 0.5, 2.0},  {12004, 14, 2.5, 0.5, 2.0},
                        {18096, 14, 2.5, 0.5, 2.0}, {12825, 14, 2.5, 0.5, 2.0}, {76, 20, 3.0, 0.5, 2.0},
                        {1317, 20, 3.0, 0.5, 2.0},  {3468, 14, 2.5, 0.05, 3.0}, {4812, 14, 2.5, 0.05, 3.0},
                        {9077, 14, 2.5, 0.05, 3.0}, {520, 14, 2.5, 0.1, 3.0},   {182, 30, 4.0, 0.05, 2.5},
                        {4023, 30, 4.0, 0.05, 3.0}, {18854, 20, 3.0, 0.5, 2.0}, {10463, 14, 2.5, 0.05, 3.0}};
    for (const Set& set : sets) {
        SCOPED_TRACE("seed " + std::to_string(set.seed) + ", " + std::to_string(set.count) + " balls");
        expectDiagramOfEmptyTangentSpheres(randomBalls(set.seed, set.count, set.boxSize, set.minRadius, set.maxRadius));
    }
}

// Dense and sparse sets, tiny balls and equal radii, ten seeds each.
TEST(IncrementalRandomSetKinds, EveryInsertionLeavesAValidDiagramOfEmptyTangentSpheres)
{
    struct Kind {
        const char* name;
        double boxSize, minRadius, maxRadius;
    };
    const Kind kinds[] = {{"dense", 2.5, 0.5, 2.0}, {"sparse", 40.0, 0.5, 2.0}, {"tiny balls", 6.0, 0.01, 0.05},
                          {"equal radii", 6.0, 1.2, 1.2}};
    for (const Kind& kind : kinds)
        for (unsigned seed = 1; seed <= 10; ++seed) {
            SCOPED_TRACE(std::string(kind.name) + ", seed " + std::to_string(seed));
            expectDiagramOfEmptyTangentSpheres(randomBalls(seed, 14, kind.boxSize, kind.minRadius, kind.maxRadius));
        }
}

TEST(IncrementalConstruction, OptionOneBuildsAValidDiagramThatKeepsItsBigWorld)
{
    const std::vector<Sphere> balls = randomBalls(5, 30, 8.0, 0.8, 1.9);
    BallSetVoronoiDiagramCore core;
    ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK,
              core.constructFromBalls(inputBallsOf(balls), BallSetVoronoiDiagramCore::BY_INCREMENTAL_INSERTION));
    const TopologyCheck check = validate(core, DiagramShape::Complete);
    EXPECT_TRUE(check.valid) << check.firstFault;
    EXPECT_TRUE(core.holdsBigWorld());
    EXPECT_EQ(balls.size() + 4, core.getGenerators().size());
    EXPECT_EQ(static_cast<int>(balls.size()) + 5, core.getEntityStore().countCells());
    EXPECT_EQ(0, core.getSetAsideBallCount());
    EXPECT_EQ(BallSetVoronoiDiagramCore::STEP_COUNT, static_cast<int>(core.getStepTimes().size()));
    // Every cell of an input ball has its ball's id.
    for (const PCell* p : core.getEntityStore().getCells()) {
        const VCellCore* cell = dynamic_cast<const VCellCore*>(p);
        const BallGeneratorCore* generator = dynamic_cast<const BallGeneratorCore*>(cell->getGenerator());
        if (generator != nullptr && generator->getBallId() >= 0) {
            EXPECT_EQ(generator->getBallId(), cell->getId());
        }
    }
}

// Balls at the corners of their bounding box put the crossings of the start edges far out, beyond the
// placeholder positions of the far vertices.
class IncrementalCornerBalls : public ::testing::TestWithParam<unsigned> {};

TEST_P(IncrementalCornerBalls, NewVerticesOnTheStartEdgesAreTheTrueCrossings)
{
    std::mt19937 engine(GetParam());
    std::uniform_real_distribution<double> jitter(-0.05, 0.05);
    std::uniform_real_distribution<double> radius(0.2, 3.0);
    const double size = GetParam() % 2 == 0 ? 4.0 : 40.0;
    std::vector<Sphere> balls;
    for (int corner = 0; corner < 8; ++corner) {
        const zq_Point3D c((corner & 1) * size + jitter(engine), ((corner >> 1) & 1) * size + jitter(engine),
                           ((corner >> 2) & 1) * size + jitter(engine));
        balls.push_back(Sphere(c, radius(engine)));
    }
    CheckedBuild build(balls);
    ASSERT_EQ(0, build.failures) << build.firstFault;
    EXPECT_EQ("", checkEveryVertexSphere(build.builder, withBigWorld(balls, build.bigWorld)));
    EXPECT_EQ("", checkEveryEdgeSample(build.builder, withBigWorld(balls, build.bigWorld)));
}

INSTANTIATE_TEST_SUITE_P(Seeds, IncrementalCornerBalls, ::testing::Range(1u, 41u));

TEST(IncrementalDegenerateInput, CoincidentOrMissingBallsGiveATrivialDiagramWithoutNaN)
{
    struct Case {
        const char* name;
        std::vector<Sphere> balls;
        int setAside;
    };
    const Case cases[] = {
        {"no balls", {}, 0},
        {"one ball of radius 0", {Sphere(3, 4, 5, 0)}, 0},
        {"three balls of radius 0 at one point", {Sphere(1, 1, 1, 0), Sphere(1, 1, 1, 0), Sphere(1, 1, 1, 0)}, 2},
        {"a duplicate ball and a ball inside another",
         {Sphere(0, 0, 0, 2), Sphere(0, 0, 0, 2), Sphere(0.5, 0, 0, 1), Sphere(5, 0, 0, 1.5)}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BallSetVoronoiDiagramCore core;
        ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK,
                  core.constructFromBalls(inputBallsOf(c.balls), BallSetVoronoiDiagramCore::BY_INCREMENTAL_INSERTION));
        EXPECT_EQ(c.setAside, core.getSetAsideBallCount());
        const TopologyCheck check = validate(core, DiagramShape::Complete);
        EXPECT_TRUE(check.valid) << check.firstFault;
        std::vector<Sphere> all;
        for (const Generator* g : core.getGenerators())
            all.push_back(dynamic_cast<const BallGeneratorCore*>(g)->getBall());
        EXPECT_EQ("", checkEveryVertexSphere(core, all));
        EXPECT_EQ(c.balls.size() + 4, core.getGenerators().size());
    }
}

// Against edge tracing on a protein: every vertex of four atoms that incremental insertion finds, edge
// tracing finds too, nearly always with the centre within 1e-4 (incremental insertion rounds its balls to
// single precision, edge tracing perturbs them by 1e-6: a badly conditioned vertex moves more); the
// vertices that only edge tracing has are the ones whose empty sphere reaches into a big-world ball.
TEST(IncrementalProtein, FiniteVerticesAreThoseOfEdgeTracingInsideTheBigWorld)
{
    const std::vector<Sphere> balls = toSpheres(readAtomBallsFromPdb(testDataPath("1ubq.pdb")));
    ASSERT_FALSE(balls.empty());
    BallSetVoronoiDiagramCore incremental;
    ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK,
              incremental.constructFromBalls(inputBallsOf(balls), BallSetVoronoiDiagramCore::BY_INCREMENTAL_INSERTION));
    const TopologyCheck check = validate(incremental, DiagramShape::Complete);
    EXPECT_TRUE(check.valid) << check.firstFault;
    BallSetVoronoiDiagramCore traced;
    ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK, constructDiagram(balls, traced));

    std::vector<Sphere> bigWorld;
    for (const Generator* g : incremental.getGenerators()) {
        const BallGeneratorCore* ball = dynamic_cast<const BallGeneratorCore*>(g);
        if (ball->getBallId() < 0)
            bigWorld.push_back(ball->getBall());
    }
    ASSERT_EQ(4u, bigWorld.size());
    std::map<BallQuadruple, std::vector<Sphere>> tracedSpheres;
    for (const TracedVertex& v : finiteVertices(traced))
        tracedSpheres[v.balls].push_back(v.sphere);
    std::set<BallQuadruple> found;
    int movedCentres = 0;
    for (const TracedVertex& v : finiteVertices(incremental)) {
        found.insert(v.balls);
        const auto match = tracedSpheres.find(v.balls);
        ASSERT_NE(match, tracedSpheres.end());
        double nearest = DBL_MAX;
        for (const Sphere& s : match->second)
            nearest = std::min(nearest, s.centre.distance(v.sphere.centre));
        movedCentres += nearest < 1e-4 ? 0 : 1;
    }
    EXPECT_LT(movedCentres, static_cast<int>(found.size()) / 50);
    int outside = 0;
    for (const auto& entry : tracedSpheres) {
        if (found.count(entry.first) == 0) {
            ++outside;
            EXPECT_TRUE(reachesBigWorld(entry.second.front(), bigWorld));
        }
    }
    EXPECT_LT(outside, static_cast<int>(found.size()) / 50);
    std::cout << "1ubq: " << found.size() << " vertices of four atoms, " << movedCentres
              << " with the centre more than 1e-4 from edge tracing's, " << outside
              << " of edge tracing's reach into the big world" << std::endl;
}
