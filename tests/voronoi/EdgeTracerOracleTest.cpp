// The edge tracer against the brute-force reference on small random ball sets, and on small
// fixtures with known answers (no balls, too few balls, hidden balls, a degenerate cube).
#include "support/BallSetFixtures.h"
#include "support/DiagramAgainstReferences.h"
#include "support/DiagramEulerCharacteristic.h"
#include "support/EmptyTangentCircles.h"
#include "support/EmptyTangentSpheres.h"
#include "support/PairsAtInfinity.h"
#include "support/ProteinBallComplexes.h"
#include "support/TracedVoronoiVertices.h"
#include "support/TracerPerturbationForTesting.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"
#include "voronoi/topology/PCell.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VVertexCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <list>
#include <random>
#include <set>

using namespace Q::CoreTier;
using Q::GeometryTier::ET_VoronoiDiagram3D;
namespace TracerState = Q::GeometryTier::TracerState;

namespace {

const double centreMatchTolerance = 1e-6;
// Two balls meet at infinity where the others reach less far than they do by more than this.
const double pairAtInfinityTolerance = 1e-9;

// Mixed radii 0.5 to 2.5 packed densely, a few tiny balls and one ball inside another.
std::vector<Sphere> randomBalls(unsigned seed, int count)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> coordinate(0.0, 7.0);
    std::uniform_real_distribution<double> radius(0.5, 2.5);
    std::vector<Sphere> balls;
    for (int i = 0; i < count; ++i) {
        const double r = (i % 9 == 4) ? 0.05 : radius(engine);
        balls.push_back(Sphere(coordinate(engine), coordinate(engine), coordinate(engine), r));
    }
    // Ball 1 sits inside ball 0.
    balls[1] = Sphere(balls[0].centre + zq_Point3D(0.1, 0.0, 0.0), std::max(0.0, balls[0].radius - 0.3));
    return balls;
}

// Expects the diagram's finite vertices to be exactly the empty spheres tangent to four balls (the
// generators' balls, on which the diagram was built): each one tangent, empty and among them, and as
// many vertices as such spheres. Returns the traced vertices.
std::vector<TracedVertex> expectEmptyTangentSpheres(const BallSetVoronoiDiagramCore& core)
{
    const std::vector<Sphere> balls = generatorBalls(core);
    const std::multimap<BallQuadruple, Sphere> reference = findEmptyTangentSpheres(balls);
    const std::vector<TracedVertex> traced = finiteVertices(core);
    int matched = 0;
    for (const TracedVertex& vertex : traced) {
        EXPECT_LT(tangencyResidual(balls, vertex.balls, vertex.sphere), 1e-6);
        EXPECT_LT(largestOverlap(balls, vertex.balls, vertex.sphere), 1e-6);
        auto range = reference.equal_range(vertex.balls);
        bool found = false;
        for (auto it = range.first; it != range.second && !found; ++it)
            found = it->second.centre.distance(vertex.sphere.centre) <= centreMatchTolerance;
        EXPECT_TRUE(found) << "traced vertex " << vertex.balls[0] << " " << vertex.balls[1] << " "
                           << vertex.balls[2] << " " << vertex.balls[3] << " is no empty tangent sphere";
        matched += found ? 1 : 0;
    }
    EXPECT_EQ(reference.size(), traced.size());
    EXPECT_EQ(static_cast<int>(reference.size()), matched);
    return traced;
}

// Expects the cells that meet the cell at infinity to be exactly the pairs of the given balls that reach
// farthest together in some direction (a pair undecided by the reach alone may meet or not). Returns the
// traced pairs.
std::set<BallPair> expectPairsAtInfinityOf(const std::vector<Sphere>& balls, const BallSetVoronoiDiagramCore& core)
{
    std::set<BallPair> meeting, undecided;
    findPairsMeetingAtInfinity(balls, pairAtInfinityTolerance, meeting, undecided);
    const std::set<BallPair> traced = pairsAtInfinity(core);
    for (const BallPair& pair : meeting)
        EXPECT_EQ(1u, traced.count(pair)) << "balls " << pair[0] << " and " << pair[1] << " meet at infinity";
    for (const BallPair& pair : traced)
        EXPECT_TRUE(meeting.count(pair) != 0 || undecided.count(pair) != 0)
            << "balls " << pair[0] << " and " << pair[1] << " do not meet at infinity";
    return traced;
}

// Expects the balls traced in their first attempt into a valid diagram (built into core) whose finite
// vertices are exactly the empty tangent spheres, whose closed edges are exactly the empty tangent
// circles and whose cells meet the cell at infinity in exactly the pairs that reach farthest together in
// some direction. Returns the traced vertices (none when the diagram could not be built).
std::vector<TracedVertex> expectBuiltInTheFirstAttempt(const std::vector<Sphere>& balls,
                                                       BallSetVoronoiDiagramCore& core)
{
    EXPECT_EQ(1, tracingAttempts(balls));
    if (constructDiagram(balls, core) != TracerState::ok) {
        ADD_FAILURE() << "the diagram was not built";
        return {};
    }
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
    EXPECT_EQ("", eulerRelationFault(core));
    for (const std::string& fault : closedEdgeFaults(generatorBalls(core), core, 1e-6, comparedVertexRadius))
        ADD_FAILURE() << fault;
    expectPairsAtInfinityOf(generatorBalls(core), core);
    return expectEmptyTangentSpheres(core);
}

// The same for the random set of the seed, traced under the perturbation of that seed.
std::vector<TracedVertex> expectBuiltInTheFirstAttempt(unsigned seed, int count, double box, double minRadius,
                                                       double maxRadius)
{
    PerturbationGuard guard(seed, 1e-6);
    BallSetVoronoiDiagramCore core;
    return expectBuiltInTheFirstAttempt(::randomBalls(seed, count, box, minRadius, maxRadius), core);
}

} // namespace

class EdgeTracerOracle : public ::testing::TestWithParam<unsigned> {};

TEST_P(EdgeTracerOracle, FiniteVerticesAreExactlyTheEmptyTangentSpheres)
{
    const std::vector<Sphere> input = randomBalls(GetParam(), 40);
    BallSetVoronoiDiagramCore core;
    ASSERT_EQ(TracerState::ok, constructDiagram(input, core));
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
    EXPECT_EQ("", eulerRelationFault(core));
    ASSERT_EQ(input.size(), generatorBalls(core).size());
    const std::vector<TracedVertex> traced = expectEmptyTangentSpheres(core);
    for (const TracedVertex& vertex : traced)
        EXPECT_TRUE(std::find(vertex.balls.begin(), vertex.balls.end(), 1) == vertex.balls.end())
            << "the ball inside another has no cell";
    RecordProperty("vertices", static_cast<int>(traced.size()));
}

// Set 41 has a ball whose cell has no finite vertex (see the fixture below).
INSTANTIATE_TEST_SUITE_P(RandomBallSets, EdgeTracerOracle, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 41u));

TEST(EdgeTracerFixtures, NoBallsGiveStateTwoAndAnEmptyDiagram)
{
    BallSetVoronoiDiagramCore core;
    EXPECT_EQ(TracerState::noInitialVertex, constructDiagram({}, core));
    EXPECT_TRUE(core.getEntityStore().getCells().empty());
    EXPECT_TRUE(core.getEntityStore().getVertices().empty());
    EXPECT_TRUE(core.getGenerators().empty());
}

// One or two balls lie on one line: their diagram has no vertex, one face between two balls, closed
// at infinity by a circle.
TEST(EdgeTracerFixtures, OneOrTwoBallsBuildWithoutVertices)
{
    const std::vector<std::vector<Sphere>> cases = {
        {Sphere(0, 0, 0, 1.0)},
        {Sphere(0, 0, 0, 1.0), Sphere(1.5, 0, 0, 1.2)},
    };
    for (const std::vector<Sphere>& balls : cases) {
        BallSetVoronoiDiagramCore core;
        EXPECT_EQ(TracerState::ok, constructDiagram(balls, core)) << balls.size() << " balls";
        const TopologyCheck check = validate(core);
        EXPECT_TRUE(check.valid) << check.firstFault;
        EXPECT_TRUE(core.getEntityStore().getVertices().empty());
        EXPECT_EQ(balls.size() - 1, core.getEntityStore().getEdges().size());
        EXPECT_EQ(balls.size() == 2 ? 3u : 0u, core.getEntityStore().getFaces().size());
    }
}

// Three balls not on one line have no finite vertex: the edge of the three runs from infinity to infinity
// and bounds the three faces between them, each closed at infinity. The tracer starts from the end at
// infinity of the outermost ball when the guide diagram meets no vertex of real balls.
TEST(EdgeTracerFixtures, ThreeBallsNotOnOneLineBuildWithOneEdgeFromInfinityToInfinity)
{
    const std::vector<std::vector<Sphere>> cases = {
        {Sphere(0, 0, 0, 1.0), Sphere(1.5, 0, 0, 1.2), Sphere(0.3, 1.4, 0.2, 0.9)},
        {Sphere(0, 0, 0, 1.7), Sphere(2.5, 0, 0, 1.7), Sphere(5.0, 1e-3, 0, 1.7)},
    };
    for (const std::vector<Sphere>& balls : cases) {
        EXPECT_EQ(1, tracingAttempts(balls));

        BallSetVoronoiDiagramCore core;
        ASSERT_EQ(TracerState::ok, constructDiagram(balls, core));
        const TopologyCheck check = validate(core);
        EXPECT_TRUE(check.valid) << check.firstFault;
        EXPECT_TRUE(finiteVertices(core).empty());
        // The edge of the three balls and one edge at infinity per face; its two ends at infinity.
        EXPECT_EQ(4u, core.getEntityStore().getEdges().size());
        EXPECT_EQ(2u, core.getEntityStore().getVertices().size());
        EXPECT_EQ(6u, core.getEntityStore().getFaces().size());
        std::set<int> ids;
        for (const PCell* cell : core.getEntityStore().getCells())
            EXPECT_TRUE(ids.insert(cell->getId()).second) << "two cells with id " << cell->getId();
        for (const PVertex* p : core.getEntityStore().getVertices()) {
            const Sphere& s = dynamic_cast<const VVertexCore*>(p)->getTangentSphere();
            EXPECT_TRUE(std::isfinite(s.centre.x) && std::fabs(s.centre.x) < 1e300) << "vertex left at infinity";
        }
    }
}

// In the 41st random set, ball 33 (radius 1.18, mostly inside ball 19 and on the outside of the set)
// has a cell, since no ball contains it, but no empty tangent sphere touches it: its cell reaches to
// infinity between edges that have no vertex at either end. Tracing from vertices cannot reach such a
// cell; it is found from the planes touching the ball and two others with no ball beyond, and its
// edges run from infinity to infinity.
TEST(EdgeTracerFixtures, ABallWhoseCellHasNoFiniteVertexGetsItsCellFromEdgesWithoutVertices)
{
    const std::vector<Sphere> balls = randomBalls(41, 40);
    const int unreachable = 33;
    for (const auto& vertex : findEmptyTangentSpheres(balls))
        ASSERT_TRUE(std::find(vertex.first.begin(), vertex.first.end(), unreachable) == vertex.first.end());
    for (int other = 0; other < static_cast<int>(balls.size()); ++other)
        ASSERT_FALSE(other != unreachable &&
                     balls[other].radius >= balls[unreachable].radius + balls[other].centre.distance(balls[unreachable].centre))
            << "ball " << other << " contains it";

    BallSetVoronoiDiagramCore core;
    ASSERT_EQ(TracerState::ok, constructDiagram(balls, core));
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
    const PCell* cell = nullptr;
    for (const Generator* generator : core.getGenerators())
        if (dynamic_cast<const BallGeneratorCore*>(generator)->getBallId() == unreachable)
            cell = generator->getCell();
    ASSERT_NE(nullptr, cell);
    EXPECT_FALSE(cell->getFaceList().empty());
    for (const TracedVertex& vertex : finiteVertices(core))
        EXPECT_TRUE(std::find(vertex.balls.begin(), vertex.balls.end(), unreachable) == vertex.balls.end())
            << "a finite vertex of the ball that has none";
}

TEST(EdgeTracerFixtures, BallsInsideOtherBallsAreSetAsideAndCounted)
{
    std::vector<Sphere> balls = randomBalls(11, 20);
    balls.push_back(balls[5]);                                             // exact duplicate
    balls.push_back(Sphere(balls[6].centre, 0.0));                         // radius 0 inside ball 6
    balls.push_back(Sphere(balls[7].centre + zq_Point3D(0.2, 0, 0), 0.3)); // small ball inside ball 7
    std::vector<bool> hidden(balls.size(), false);
    for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = 0; j < balls.size() && !hidden[i]; ++j) {
            const double d = balls[i].centre.distance(balls[j].centre);
            const bool identical = d == 0.0 && balls[i].radius == balls[j].radius;
            hidden[i] = j != i && balls[j].radius >= balls[i].radius + d && (!identical || j < i);
        }
    const int hiddenCount = static_cast<int>(std::count(hidden.begin(), hidden.end(), true));
    ASSERT_GE(hiddenCount, 4);

    ET_VoronoiDiagram3D tracer;
    for (std::size_t i = 0; i < balls.size(); ++i)
        tracer.addBall(balls[i], nullptr, static_cast<int>(i));
    EXPECT_EQ(TracerState::ok, tracer.compute());
    EXPECT_EQ(hiddenCount, tracer.getHiddenBallCount());

    BallSetVoronoiDiagramCore core;
    ASSERT_EQ(TracerState::ok, constructDiagram(balls, core));
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
    EXPECT_EQ(balls.size(), core.getGenerators().size()) << "every ball keeps its generator";
    // The reference over the balls that have cells (with the centres the diagram was built on).
    const std::vector<Sphere> perturbed = generatorBalls(core);
    std::vector<Sphere> visible;
    std::vector<int> original;
    for (std::size_t i = 0; i < perturbed.size(); ++i)
        if (!hidden[i]) {
            visible.push_back(perturbed[i]);
            original.push_back(static_cast<int>(i));
        }
    std::set<BallQuadruple> expected;
    for (const auto& entry : findEmptyTangentSpheres(visible))
        expected.insert(sortedQuadruple(original[entry.first[0]], original[entry.first[1]],
                                        original[entry.first[2]], original[entry.first[3]]));
    EXPECT_EQ(expected, quadruplesOf(finiteVertices(core)));
}

// A small ball in the lens of two large overlapping ones: its cell touches only theirs, along one
// closed edge with no vertex, so tracing never meets it and it gets its cell from the closed-edge step.
TEST(EdgeTracerFixtures, ABallInTheLensOfTwoOthersGetsItsCellFromAClosedEdge)
{
    const std::vector<Sphere> balls = {Sphere(-3, 0, 0, 3.5), Sphere(3, 0, 0, 3.5), Sphere(0.05, 0.2, 0, 0.6),
                                       Sphere(0, 9, 1, 1.0),  Sphere(1, 0, 9, 1.2), Sphere(-2, -8, -3, 1.1)};
    BallSetVoronoiDiagramCore core;
    ASSERT_EQ(TracerState::ok, constructDiagram(balls, core));
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
    EXPECT_EQ(quadruplesOf(finiteVertices(core)).size(), findEmptyTangentSpheres(generatorBalls(core)).size());

    const VCellCore* lensCell = nullptr;
    for (const Generator* generator : core.getGenerators())
        if (dynamic_cast<const BallGeneratorCore*>(generator)->getBallId() == 2)
            lensCell = generator->getCell();
    ASSERT_NE(lensCell, nullptr);
    std::list<VFaceCore*> faces;
    EXPECT_EQ(lensCell->getFaces(faces), 2);
    std::list<VEdgeCore*> edges;
    ASSERT_EQ(lensCell->getBoundaryEdges(edges), 1);
    EXPECT_TRUE(edges.front()->isClosed());
    std::list<VVertexCore*> vertices;
    EXPECT_EQ(lensCell->getBoundaryVertices(vertices), 0);
    std::list<VCellCore*> cells;
    edges.front()->getIncidentCells(cells);
    std::set<int> ids;
    for (const VCellCore* cell : cells)
        ids.insert(dynamic_cast<const BallGeneratorCore*>(cell->getGenerator())->getBallId());
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2}));
}

// Five protein atoms (see vertexNearApexAtoms): the vertex of balls 1 to 4 lies 2.3e-6 above the apex of
// the edge of balls 1, 3 and 4, where the vertex's foot on the plane of their centres is lost in the
// rounding, so the vertex is taken as the apex, judged by a distance relative to the balls: by a fixed
// distance of 1e-6 it would be the apex at half this size but not at this size or four times it, where
// its foot lies exactly on the apex and fixes no plane for the edge, which then gets no conic. Scaling by
// powers of two leaves the rounding as it is.
TEST(EdgeTracerFixtures, AVertexNearTheApexOfItsEdgeBuildsAtEveryScale)
{
    for (double scale : {0.25, 0.5, 1.0, 4.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        std::vector<Sphere> balls;
        for (const Sphere& atom : vertexNearApexAtoms())
            balls.push_back(Sphere(scale * atom.centre, scale * atom.radius));
        PerturbationGuard guard(1u, 0.0);
        BallSetVoronoiDiagramCore core;
        EXPECT_EQ(4u, expectBuiltInTheFirstAttempt(balls, core).size());
    }
}

// A bent row whose tip ball (5) and the small ball (4) held between it and ball 3 lie next to no face of
// the part traced from the two vertices of balls 0 to 3, and have neither a vertex nor an end at infinity:
// their cells, found over all balls together, are bounded by closed edges alone, the circles of tangent
// spheres of balls 0, 3, 5 and 3, 4, 5, and circles at infinity. Without that step every attempt gives up.
TEST(EdgeTracerFixtures, BallsNextToNoTracedFaceGetCellsOfClosedEdgesOnly)
{
    PerturbationGuard guard(4242u, 1e-6);
    BallSetVoronoiDiagramCore core;
    for (const TracedVertex& vertex : expectBuiltInTheFirstAttempt(bentRowWithLensAtATip(), core))
        EXPECT_EQ((BallQuadruple{{0, 1, 2, 3}}), vertex.balls);
    EXPECT_EQ((std::set<std::array<int, 3>>{{0, 3, 5}, {3, 4, 5}}), closedEdgeTriples(core));
    for (const Generator* generator : core.getGenerators()) {
        const int id = dynamic_cast<const BallGeneratorCore*>(generator)->getBallId();
        if (id < 4)
            continue;
        std::list<VEdgeCore*> edges;
        EXPECT_GT(generator->getCell()->getBoundaryEdges(edges), 0) << "ball " << id;
        for (const VEdgeCore* edge : edges)
            EXPECT_TRUE(edge->isClosed()) << "ball " << id;
    }
}

// Rows whose first three balls lie on one line with equal radii, the next on that line with a smaller
// radius and the last just off it: the tip ball (0) and its neighbour have no vertex and no end at infinity
// and lie next to no traced face. Across the line the three equal balls reach equally far, so the pairs of
// them are undecided by their reach alone; balls on one line follow each other at infinity, and a pair of
// them meets there exactly when none lies between its two: 0 and 1, 1 and 2, not 0 and 2. Each row builds
// in its first attempt; its pairs at infinity are those of the balls as given (the perturbation of the centres
// tilts the faces of 0 and 1 and of 1 and 2 until they meet about 1e6 away, where a tangent sphere is flat).
TEST(EdgeTracerFixtures, EqualBallsOnOneLineAtTheTipOfARowMeetAtInfinityInTurn)
{
    const std::vector<std::vector<Sphere>> rows = {
        {Sphere(0, 0, 0, 1.55), Sphere(2, 0, 0, 1.55), Sphere(4, 0, 0, 1.55), Sphere(5.6, 0, 0, 1.52),
         Sphere(6.8, 0.02, 0, 1.5)},
        {Sphere(0, 0, 0, 1.7), Sphere(2, 0, 0, 1.7), Sphere(4, 0, 0, 1.7), Sphere(6, 0, 0, 1.52),
         Sphere(8, 0.3, 0.1, 1.2)},
    };
    for (unsigned seed : {4242u, 7u})
        for (std::size_t r = 0; r < rows.size(); ++r) {
            SCOPED_TRACE("row " + std::to_string(r) + ", perturbation " + std::to_string(seed));
            PerturbationGuard guard(seed, 1e-6);
            EXPECT_EQ(1, tracingAttempts(rows[r]));
            BallSetVoronoiDiagramCore core;
            ASSERT_EQ(TracerState::ok, constructDiagram(rows[r], core));
            const TopologyCheck check = validate(core);
            EXPECT_TRUE(check.valid) << check.firstFault;
            EXPECT_EQ("", eulerRelationFault(core));
            for (const std::string& fault : closedEdgeFaults(generatorBalls(core), core, 1e-6, comparedVertexRadius))
                ADD_FAILURE() << fault;
            expectEmptyTangentSpheres(core);
            const std::set<BallPair> traced = expectPairsAtInfinityOf(rows[r], core);
            EXPECT_EQ(1u, traced.count({0, 1}));
            EXPECT_EQ(1u, traced.count({1, 2}));
            EXPECT_EQ(0u, traced.count({0, 2}));
        }
}

// A row like those above whose last ball stands farther off the line: under this perturbation every
// attempt gives up. The construction then reports the degenerate state and hands on the cells and
// generators alone, no face, loop, edge or vertex of a failed attempt. Should it build, it must build right.
TEST(EdgeTracerFixtures, ARowThatGivesUpHandsOnNoPartOfAFailedAttempt)
{
    const std::vector<Sphere> row = {Sphere(0, 0, 0, 1.55), Sphere(2, 0, 0, 1.55), Sphere(4, 0, 0, 1.55),
                                     Sphere(5.6, 0, 0, 1.52), Sphere(6.8, 0.05, 0, 1.5)};
    PerturbationGuard guard(4242u, 1e-6);
    BallSetVoronoiDiagramCore core;
    const int state = constructDiagram(row, core);
    if (state == TracerState::ok) {
        expectBuiltInTheFirstAttempt(row, core);
        return;
    }
    EXPECT_EQ(TracerState::degenerate, state);
    EXPECT_EQ(-1, tracingAttempts(row));
    const auto& store = core.getEntityStore();
    EXPECT_TRUE(store.getFaces().empty());
    EXPECT_TRUE(store.getLoops().empty());
    EXPECT_TRUE(store.getPartialEdges().empty());
    EXPECT_TRUE(store.getEdges().empty());
    EXPECT_TRUE(store.getVertices().empty());
    EXPECT_EQ(row.size(), core.getGenerators().size());
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
}

// Eight equal balls on the corners of a cube share one empty sphere. Without perturbation the
// tracer either splits that vertex into coincident vertices or reports the degeneracy (state 3)
// with an empty diagram; it never hands back a broken one.
TEST(EdgeTracerFixtures, CubeOfEqualBallsWithoutPerturbationEndsSplitOrReported)
{
    PerturbationGuard guard(7u, 0.0);
    std::vector<Sphere> balls;
    for (int i = 0; i < 8; ++i)
        balls.push_back(Sphere((i & 1) * 3.0, ((i >> 1) & 1) * 3.0, ((i >> 2) & 1) * 3.0, 1.3));
    BallSetVoronoiDiagramCore core;
    const int state = constructDiagram(balls, core);
    ASSERT_TRUE(state == TracerState::ok || state == TracerState::degenerate) << state;
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
    const std::vector<TracedVertex> traced = finiteVertices(core);
    if (state == TracerState::degenerate) {
        EXPECT_TRUE(core.getEntityStore().getVertices().empty());
        return;
    }
    ASSERT_FALSE(traced.empty());
    for (const TracedVertex& vertex : traced)
        EXPECT_LT(vertex.sphere.centre.distance(zq_Point3D(1.5, 1.5, 1.5)), 1e-9);
}

TEST(EdgeTracerFixtures, TheTestHookMakesThePerturbationRepeatable)
{
    const std::vector<Sphere> input = randomBalls(21, 30);
    std::vector<Sphere> first;
    for (int run = 0; run < 2; ++run) {
        PerturbationGuard guard(99u, 1e-6);
        BallSetVoronoiDiagramCore core;
        ASSERT_EQ(TracerState::ok, constructDiagram(input, core));
        const std::vector<Sphere> balls = generatorBalls(core);
        if (run == 0) {
            first = balls;
            continue;
        }
        for (std::size_t i = 0; i < balls.size(); ++i) {
            EXPECT_EQ(first[i].centre.x, balls[i].centre.x);
            EXPECT_EQ(first[i].centre.z, balls[i].centre.z);
            EXPECT_GE(balls[i].centre.x, input[i].centre.x);
            EXPECT_LT(balls[i].centre.x, input[i].centre.x + 1e-6);
        }
    }
}

// A small ball standing out of a large one on the side away from the others: its cell is the region
// beyond its face with the large ball, which no other ball reaches. That face has no edge but a closed
// one at infinity, shared with the ball's face with the cell at infinity; no vertex, no end at
// infinity and no closed edge between finite cells leads to it.
TEST(EdgeTracerFixtures, ABallStandingOutOfOneOtherGetsItsCellFromAClosedEdgeAtInfinity)
{
    const std::vector<Sphere> balls = {Sphere(0, 0, 0, 3.0),  Sphere(2.8, 0, 0, 0.5), Sphere(-4, 3, 0, 1.0),
                                       Sphere(-4, -3, 0, 1.0), Sphere(-4, 0, 3, 1.0),  Sphere(-4, 0, -3, 1.2)};
    const int standingOut = 1;
    BallSetVoronoiDiagramCore core;
    for (const TracedVertex& vertex : expectBuiltInTheFirstAttempt(balls, core))
        EXPECT_TRUE(std::find(vertex.balls.begin(), vertex.balls.end(), standingOut) == vertex.balls.end());

    const VCellCore* cell = nullptr;
    for (const Generator* generator : core.getGenerators())
        if (dynamic_cast<const BallGeneratorCore*>(generator)->getBallId() == standingOut)
            cell = generator->getCell();
    ASSERT_NE(nullptr, cell);
    std::list<VFaceCore*> faces;
    EXPECT_EQ(2, cell->getFaces(faces));
    std::list<VEdgeCore*> edges;
    ASSERT_EQ(1, cell->getBoundaryEdges(edges));
    EXPECT_TRUE(edges.front()->isClosed());
    EXPECT_TRUE(edges.front()->isUnbounded());
    std::list<VCellCore*> cells;
    edges.front()->getIncidentCells(cells);
    std::set<int> ids;
    for (const VCellCore* incident : cells)
        ids.insert(incident->getGenerator() == nullptr
                       ? -1
                       : dynamic_cast<const BallGeneratorCore*>(incident->getGenerator())->getBallId());
    EXPECT_EQ((std::set<int>{-1, 0, standingOut}), ids);
}

// In the 39th set of 30 balls (box 6, radii 0.3 to 2), ball 2 pokes a little into the closed edge of
// balls 0, 13 and 28, which no other ball meets, and splits it at two vertices whose spheres have
// negative radii. Those two vertices, with the two edges between them that are left of the ellipse
// and ball 2's three edges, are a part of the diagram of its own, traced from a vertex found for
// ball 2. Its gates must leave that vertex along their edges: judged by the points of contact, which
// lie behind the centre of a sphere of negative radius, they ran backwards into the rest of the
// diagram, and every attempt gave up.
TEST(EdgeTracerFixtures, APartOfItsOwnAtSpheresOfNegativeRadiusIsTracedFromItsFirstVertex)
{
    int split = 0;
    for (const TracedVertex& vertex : expectBuiltInTheFirstAttempt(39, 30, 6.0, 0.3, 2.0)) {
        if (std::find(vertex.balls.begin(), vertex.balls.end(), 2) == vertex.balls.end())
            continue;
        EXPECT_EQ((BallQuadruple{{0, 2, 13, 28}}), vertex.balls);
        EXPECT_LT(vertex.sphere.radius, 0.0);
        ++split;
    }
    EXPECT_EQ(2, split);
}

// Dense random sets (14 balls in a box of 2.5, radii 0.5 to 2): many balls stand out of others by a
// little, some out of one ball only, and many vertices have spheres of negative radius. Each builds in
// its first attempt into a valid diagram whose finite vertices are exactly the empty tangent spheres.
TEST(EdgeTracerDenseSets, FourHundredSetsBuildInTheFirstAttempt)
{
    for (unsigned seed = 1; seed <= 400; ++seed) {
        SCOPED_TRACE("dense set " + std::to_string(seed));
        expectBuiltInTheFirstAttempt(seed, 14, 2.5, 0.5, 2.0);
    }
}

// Dense sets among the first 20000 that gave up in every attempt or missed edges, each for its cause:
// - a vertex of spheres of negative radius in the plane of its edge's three centres, the apex of the edge,
//   whose edge got no conic and ran to infinity (2116);
// - a ball without faces whose tangent spheres with its pair all held a ball whose cell is the region
//   beyond its face with its sole neighbour, and which has no vertex (3750);
// - parts of the diagram reached from no vertex, whose ends at infinity come in pairs on both sides of
//   three balls, so that every pair of balls kept matching numbers of ends: balls left without faces
//   (7250, 8074, 9939, 17770) or edges from infinity to infinity missing (the rest);
// - two balls without faces whose two vertices lie with the balls of a face next to them other than the
//   one with the smallest gap, whose tangent spheres with them hold other balls (37877);
// - two balls standing out of one ball together, one of them reaching infinity: neither lies next to a
//   face of the traced diagram until the outer one has its circle at infinity with that ball (30492).
TEST(EdgeTracerDenseSets, SetsWithPartsReachedFromNoVertexBuildInTheFirstAttempt)
{
    for (unsigned seed : {1973u, 2116u, 2270u, 3050u, 3692u, 3750u, 3838u, 3897u, 4579u, 7250u, 8074u, 8244u, 8282u,
                          8441u, 9490u, 9939u, 10492u, 10783u, 12357u, 13905u, 14095u, 15349u, 15503u, 16159u,
                          16788u, 16913u, 17453u, 17489u, 17770u, 37877u, 30492u}) {
        SCOPED_TRACE("dense set " + std::to_string(seed));
        expectBuiltInTheFirstAttempt(seed, 14, 2.5, 0.5, 2.0);
    }
}

// Denser sets (10 balls in a box of 2, radii 0.5 to 2), where most balls lie inside others, among the
// first 20000 that gave up in every attempt:
// - no end at infinity: the balls on the outside meet each other there along whole circles only, so the
//   guide diagram around the virtual balls meets no vertex of four real balls and no end leads inwards.
//   Their vertices are searched among all quadruples (11723, 17940: two vertices of the same four balls),
//   and where there are none the diagram is closed edges only, built from the circles at infinity of the
//   ball reaching farthest (1836, 2690, 8481, 10589, 11498; 17032: three balls around one closed edge);
// - a ball reaching infinity next to no face of the traced diagram (its neighbours are balls without faces
//   as well): it gets its circles at infinity, next to which they find their cells (1596, 3192, 13800,
//   18995, 19810);
// - a ball next to no face and not reaching infinity either, whose neighbour standing out of the same
//   ball does and comes later in the queue: it waits for that neighbour's faces (1567, 12932, 13809).
TEST(EdgeTracerDenseSets, SetsWithoutEndsOrWithBallsStandingOutTogetherBuildInTheFirstAttempt)
{
    for (unsigned seed : {1836u, 2690u, 8481u, 10589u, 11498u, 11723u, 17032u, 17940u, 1596u, 3192u, 13800u, 18995u,
                          19810u, 1567u, 12932u, 13809u}) {
        SCOPED_TRACE("dense set of 10 balls " + std::to_string(seed));
        expectBuiltInTheFirstAttempt(seed, 10, 2.0, 0.5, 2.0);
    }
}

// A large ball of radius 10 with count small balls of the radius standing out of it by the height, at
// points spread evenly over its sphere.
std::vector<Sphere> smallBallsStandingOutOfALargeOne(int count, double height, double radius)
{
    const double golden = M_PI * (3.0 - std::sqrt(5.0));
    const double distance = 10.0 - radius + height;
    std::vector<Sphere> balls = {Sphere(0, 0, 0, 10.0)};
    for (int i = 0; i < count; ++i) {
        const double z = 1.0 - 2.0 * (i + 0.5) / count;
        const double ring = std::sqrt(1.0 - z * z);
        balls.push_back(Sphere(distance * ring * std::cos(golden * i), distance * ring * std::sin(golden * i),
                               distance * z, radius));
    }
    return balls;
}

// A large ball with small balls standing out of it all round. With 20 of them, far apart, each small ball
// meets only the large one, along a circle at infinity: no vertex and no end at infinity, and the diagram
// is closed edges only. With 60, two pairs near the poles come close enough that the large ball and the
// pair touch a plane with no ball beyond it: the set's only ends, away from the balls reaching farthest
// along x whose ends the tracing searches, are found among all triples.
TEST(EdgeTracerFixtures, SmallBallsStandingOutOfALargeOneBuildInTheFirstAttempt)
{
    for (int count : {20, 60}) {
        SCOPED_TRACE(std::to_string(count) + " small balls");
        PerturbationGuard guard(5u, 1e-6);
        BallSetVoronoiDiagramCore core;
        expectBuiltInTheFirstAttempt(smallBallsStandingOutOfALargeOne(count, 0.2, 1.0), core);
    }
}

// Sets of more than 64 balls with no end at infinity: the search for a first vertex over
// every four balls stops at 64, and the fours of each ball with its nearest balls take its place.
// - Small balls standing out of a large one by so little that no two come close enough for an end (no
//   vertex either: each meets the large ball along a circle at infinity or a closed edge);
// - a ring of small balls in the groove where two large balls meet, inside the hull of the two: a ring
//   of vertices that no end leads to.
TEST(EdgeTracerFixtures, SetsOfMoreThan64BallsWithoutEndsBuildInTheFirstAttempt)
{
    struct Case {
        std::string name;
        std::vector<Sphere> balls;
        bool withVertices;
    };
    std::vector<Case> cases = {
        {"64 balls of radius 1 standing out by 0.05", smallBallsStandingOutOfALargeOne(64, 0.05, 1.0), false},
        {"80 balls of radius 2.5 standing out by 0.1", smallBallsStandingOutOfALargeOne(80, 0.1, 2.5), false}};
    std::vector<int> ringCounts = {63};
    // The brute force over every four of about 100 balls takes seconds.
    if (heavyTestsEnabled()) {
        cases.push_back(
            {"100 balls of radius 0.5 standing out by 0.05", smallBallsStandingOutOfALargeOne(100, 0.05, 0.5), false});
        ringCounts.push_back(100);
    }
    for (int count : ringCounts) {
        std::vector<Sphere> balls = {Sphere(-2.5, 0, 0, 10.0), Sphere(2.5, 0, 0, 10.0)};
        for (int i = 0; i < count; ++i) {
            const double angle = 2.0 * M_PI * i / count + 0.01 * std::sin(7.0 * i);
            const double radius = 1.0 - 0.1 * std::fabs(std::sin(3.0 * i));
            const double distance = 9.92 - radius;
            balls.push_back(Sphere(0.02 * std::cos(5.0 * i), distance * std::cos(angle), distance * std::sin(angle),
                                   radius));
        }
        cases.push_back({"a ring of " + std::to_string(count) + " small balls between two large ones", balls, true});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PerturbationGuard guard(5u, 1e-6);
        BallSetVoronoiDiagramCore core;
        EXPECT_EQ(c.withVertices, !expectBuiltInTheFirstAttempt(c.balls, core).empty());
    }
}

// Dense sets of 20 balls in a box of 3 whose balls without faces take closed edges only: in set 675 ball
// 11's closed edge lies on the face of balls 3 and 18, which ball 3's own closed edge makes (a lens inside
// a lens), and was tried first; in set 961 the tangent spheres of balls 7 and 11 with their pairs each
// hold the other ball, so neither search found a vertex or its absence, round after round.
TEST(EdgeTracerDenseSets, BallsWithClosedEdgesOnlyBuildInTheFirstAttempt)
{
    for (unsigned seed : {675u, 961u}) {
        SCOPED_TRACE("dense set of 20 balls " + std::to_string(seed));
        expectBuiltInTheFirstAttempt(seed, 20, 3.0, 0.5, 2.0);
    }
}

// In the 1973rd dense set the edge of balls 3, 9 and 10 meets no other ball: it runs from infinity to
// infinity, and the face of balls 3 and 9 has no other edge. Its two ends at infinity lie on both sides
// of the three balls, so the ends traced from the vertices matched in number across every pair of balls
// without them; the ends beside them, turned about two of their balls, reach them.
TEST(EdgeTracerFixtures, AnEdgeFromInfinityToInfinityBesideTracedEndsIsInTheDiagram)
{
    PerturbationGuard guard(1973, 1e-6);
    BallSetVoronoiDiagramCore core;
    expectBuiltInTheFirstAttempt(::randomBalls(1973, 14, 2.5, 0.5, 2.0), core);
    EXPECT_EQ(1u, triplesAtInfinity(core).count({3, 9, 10}));
    for (const TracedVertex& vertex : finiteVertices(core)) {
        const BallQuadruple& four = vertex.balls;
        EXPECT_FALSE(std::count(four.begin(), four.end(), 3) + std::count(four.begin(), four.end(), 9) == 2)
            << "a finite vertex on the face of balls 3 and 9";
    }
}

// In the 5994th dense set, tracing reaches neither ball 4 nor ball 12, and neither has a vertex: their
// cells come from closed edges. A closed edge on a face went to the ball without faces last found
// reaching into the circle tried before, whether or not another ball reached into its own circle, and
// only the faces cut from the one the nearest neighbours gave were tried: the diagram had the closed
// edge of balls 0, 4 and 12, which another ball reaches into, instead of that of balls 3, 4 and 8.
TEST(EdgeTracerFixtures, AClosedEdgeIsCutInOnlyWhereItsCircleIsEmpty)
{
    PerturbationGuard guard(5994, 1e-6);
    BallSetVoronoiDiagramCore core;
    expectBuiltInTheFirstAttempt(::randomBalls(5994, 14, 2.5, 0.5, 2.0), core);
    const std::set<std::array<int, 3>> closed = closedEdgeTriples(core);
    EXPECT_EQ(1u, closed.count({3, 4, 8}));
    EXPECT_EQ(0u, closed.count({0, 4, 12}));
}

// In the 10th set of 30 balls (box 6, radii 0.3 to 2), the small balls 6 and 20 sit between the large
// balls 10 and 28 and meet no other cell: tracing never reaches them. The part traced from a vertex
// found for ball 20 has two vertices, both of balls 6, 10, 20 and 28, and runs out to infinity from
// each along the edge of balls 6, 10 and 28. Its partial edges on the face of balls 10 and 28 are no
// hole in that face but a second chain through infinity; left as a hole, that loop stayed open and
// the diagram was handed on as built although it failed validation.
TEST(EdgeTracerFixtures, APartOfItsOwnRunningToInfinityIsClosedAtInfinity)
{
    int partOfItsOwn = 0;
    for (const TracedVertex& vertex : expectBuiltInTheFirstAttempt(10, 30, 6.0, 0.3, 2.0)) {
        if (std::find(vertex.balls.begin(), vertex.balls.end(), 20) == vertex.balls.end())
            continue;
        EXPECT_EQ((BallQuadruple{{6, 10, 20, 28}}), vertex.balls);
        ++partOfItsOwn;
    }
    EXPECT_EQ(2, partOfItsOwn);
}

// In the 300th set of 30 balls (box 6, radii 0.3 to 2), the small balls 7 and 25 sit in the face of
// balls 3 and 27 and tracing never reaches them; their cells meet each other and have the two vertices
// of balls 3, 7, 25 and 27, one with a sphere of negative radius. Ball 21, searched first, has no
// vertex and gets closed edges, which may go to any ball without faces near that face: cut in at once,
// one went to ball 7, which then no longer counted in the search for ball 25, and both balls got
// closed edges instead of their two vertices. The closed edges wait until every ball is searched.
TEST(EdgeTracerFixtures, ClosedEdgesWaitUntilEveryBallWithoutFacesIsSearchedForAVertex)
{
    int partOfItsOwn = 0;
    for (const TracedVertex& vertex : expectBuiltInTheFirstAttempt(300, 30, 6.0, 0.3, 2.0))
        partOfItsOwn += vertex.balls == BallQuadruple{{3, 7, 25, 27}} ? 1 : 0;
    EXPECT_EQ(2, partOfItsOwn);
}
