// Incremental insertion: the start topology, the one-ball fixture with its known geometry, and random
// ball sets checked after every insertion by the structure validator and at the end against the
// brute-force empty tangent spheres.
#include "support/AtomBallsFromPdb.h"
#include "support/BallSetFixtures.h"
#include "support/EmptyTangentSpheres.h"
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
#include <cfloat>
#include <cmath>
#include <iostream>
#include <map>
#include <random>

using namespace Q::CoreTier;
using Q::GeometryTier::InsertionOutcome;
using Q::GeometryTier::TOI_VoronoiDiagram3D;

namespace {

struct LiveCounts {
    int cells = 0, faces = 0, loops = 0, partialEdges = 0, edges = 0, vertices = 0;
};

template <class List>
int countLive(const List& entities)
{
    int live = 0;
    for (const auto* entity : entities)
        live += entity->isDeleted() ? 0 : 1;
    return live;
}

LiveCounts liveCounts(const VoronoiDiagramCore& core)
{
    const VDEntityStore& store = core.getEntityStore();
    LiveCounts counts;
    counts.cells = countLive(store.getCells());
    counts.faces = countLive(store.getFaces());
    counts.loops = countLive(store.getLoops());
    counts.partialEdges = countLive(store.getPartialEdges());
    counts.edges = countLive(store.getEdges());
    counts.vertices = countLive(store.getVertices());
    return counts;
}

// The construction step by step, as constructByTOI runs it, with the validator after every insertion.
struct CheckedBuild {
    TOI_VoronoiDiagram3D builder;
    std::list<BallGeneratorCore*> bigWorld;
    std::string firstFault;
    int failures = 0;

    // The generators are made one at a time, in insertion order, so that every generator has its cell
    // when the validator runs.
    explicit CheckedBuild(const std::vector<Sphere>& balls)
    {
        const std::list<InputBall> input = inputBallsOf(balls);
        builder.createBigWorld(input, bigWorld);
        builder.buildInitialTopology(bigWorld);
        std::vector<int> order(balls.size());
        for (std::size_t i = 0; i < balls.size(); ++i)
            order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(),
                         [&balls](int a, int b) { return SphereExactDescendingOrder()(balls[a], balls[b]); });
        for (int id : order) {
            BallGeneratorCore* generator = static_cast<BallGeneratorCore*>(builder.createGenerator());
            generator->setBall(balls[id]);
            generator->setBallId(id);
            if (builder.insertBallByTOI(generator) == InsertionOutcome::Failed) {
                firstFault = "insertion of ball " + std::to_string(id) + " failed: " + builder.getFailure();
                ++failures;
                return;
            }
            const TopologyCheck check = validate(builder, DiagramShape::Complete);
            if (!check.valid) {
                firstFault = "after ball " + std::to_string(id) + ": " + check.firstFault;
                ++failures;
                return;
            }
        }
    }
};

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

// Every vertex but the far ones of the start topology: tangent to the balls of its four cells and
// overlapped by no other ball, big-world balls included. Returns the first fault, empty when none.
std::string checkEveryVertexSphere(const VoronoiDiagramCore& core, const std::vector<Sphere>& allBalls)
{
    for (const PVertex* p : core.getEntityStore().getVertices()) {
        const VVertexCore* v = dynamic_cast<const VVertexCore*>(p);
        const Sphere& sphere = v->getTangentSphere();
        if (v->isDeleted() || sphere.radius >= DBL_MAX)
            continue;
        if (!std::isfinite(sphere.radius) || !std::isfinite(sphere.centre.magnitude()))
            return "vertex " + std::to_string(v->getId()) + " has a non-finite sphere";
        std::list<VCellCore*> cells;
        v->getIncidentCells(cells);
        std::vector<const Sphere*> own;
        for (const VCellCore* cell : cells)
            if (const BallGeneratorCore* g = dynamic_cast<const BallGeneratorCore*>(cell->getGenerator()))
                own.push_back(&g->getBall());
        const double scale = std::max(1.0, sphere.radius);
        for (const Sphere* ball : own)
            if (std::fabs(sphere.centre.distance(ball->centre) - ball->radius - sphere.radius) > 1e-6 * scale)
                return "vertex " + std::to_string(v->getId()) + " is not tangent to the ball of one of its cells";
        for (const Sphere& ball : allBalls) {
            bool isOwn = false;
            for (const Sphere* o : own)
                isOwn = isOwn || o == &ball || (o->centre.distance(ball.centre) == 0 && o->radius == ball.radius);
            if (!isOwn && sphere.centre.distance(ball.centre) < sphere.radius + ball.radius - 1e-6 * scale)
                return "the sphere of vertex " + std::to_string(v->getId()) + " holds part of another ball";
        }
    }
    return "";
}

std::vector<Sphere> withBigWorld(const std::vector<Sphere>& balls, const std::list<BallGeneratorCore*>& bigWorld)
{
    std::vector<Sphere> all = balls;
    for (const BallGeneratorCore* g : bigWorld)
        all.push_back(g->getBall());
    return all;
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
    const std::vector<Sphere> balls = randomBalls(GetParam(), 14, 6.0, 0.5, 2.0);
    CheckedBuild build(balls);
    ASSERT_EQ(0, build.failures) << build.firstFault;
    build.builder.purgeDeleted();
    EXPECT_EQ("", checkEveryVertexSphere(build.builder, withBigWorld(balls, build.bigWorld)));

    const std::vector<Sphere> bigWorld = bigWorldBalls(build.bigWorld);
    std::multimap<BallQuadruple, Sphere> expected = findEmptyTangentSpheres(balls);
    std::set<BallQuadruple> expectedQuadruples;
    for (const auto& entry : expected)
        if (!reachesBigWorld(entry.second, bigWorld))
            expectedQuadruples.insert(entry.first);
    std::set<BallQuadruple> built;
    for (const TracedVertex& v : finiteVertices(build.builder)) {
        built.insert(v.balls);
        EXPECT_LT(tangencyResidual(balls, v.balls, v.sphere), 1e-6);
        EXPECT_LT(largestOverlap(balls, v.balls, v.sphere), 1e-6);
    }
    EXPECT_EQ(expectedQuadruples, built);
}

INSTANTIATE_TEST_SUITE_P(Seeds, IncrementalRandomSets, ::testing::Range(1u, 41u));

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
