// The quasi-triangulation of traced Voronoi diagrams: structure and Euler relation on random ball sets,
// the star traversals against brute force, a gate between two large balls, and, for equal radii, the
// Delaunay tetrahedra and convex hull of qhull.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <list>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "support/BallSetFixtures.h"
#include "support/QuasiTriangulationChecks.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "support/QhullRun.h"
#include "support/ReferenceTools.h"
#include "voronoi/cores/BallGeneratorCore.h"

using namespace Q::CoreTier;
using QuasiTriangulationChecks::ballIdsOf;

namespace {

// A macro rather than a function, because a failed ASSERT only returns from the function it stands
// in. Expanded in the test body it ends the test, so nothing after it runs on a diagram that was
// not built.
#define BUILD_OR_FAIL(balls, vd, qt) \
    ASSERT_EQ(buildQuasiTriangulationOfBalls(balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK)

// Uses EXPECT, so a test goes on after a fault and still prints its figures. front() is evaluated
// only on failure, when the list has an entry.
void expectStarsMatchBruteForce(QuasiTriangulationCore& qt)
{
    const std::vector<std::string> faults = QuasiTriangulationChecks::findStarFaults(qt);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

void expectSoundStructure(const QuasiTriangulationCore& qt)
{
    const std::vector<std::string> faults = QuasiTriangulationChecks::findStructureFaults(qt);
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults, first: " << faults.front();
}

// Each tetrahedron is a vector of ball indices, and sets of vectors compare element by element.
// The ids must therefore be listed in the same order here as ballIdsOf lists them for a cell.
struct Qhull {
    std::set<std::vector<int>> tetrahedra;
    std::set<int> hullVertices;
    double hullVolume = 0.0;
};

// qhull's output, or "" when it could not be run.
std::string qhullOutput(const std::string& program, const std::string& options, const std::vector<Sphere>& balls)
{
    std::string output;
    return runQhullOnCentres(program, options, balls, output) ? output : "";
}

// Combines three runs: qdelaunay for the tetrahedra, qconvex with Fx for the extreme points and
// qconvex with FA for the volume. A part whose output is missing keeps its default, an empty set
// or 0.0, so the caller has to check before comparing.
Qhull qhullOfCentres(const std::vector<Sphere>& balls)
{
    Qhull result;
    std::vector<std::vector<int>> tetrahedra;
    runQhullSimplices("qdelaunay", balls, tetrahedra);
    result.tetrahedra.insert(tetrahedra.begin(), tetrahedra.end());
    std::istringstream extreme(qhullOutput("qconvex", "Fx", balls));
    // The output starts with the number of points, followed by their indices. With empty output
    // count stays 0 and the loop below does not run.
    int count = 0;
    extreme >> count;
    // Ends at the announced count or at the first index that cannot be read, whichever comes
    // first.
    for (int i = 0, v = 0; i < count && extreme >> v; ++i) {
        result.hullVertices.insert(v);
    }
    const std::string summary = qhullOutput("qconvex", "FA", balls);
    const std::size_t at = summary.find("Total volume:");
    if (at != std::string::npos) {
        // The label "Total volume:" is 13 characters long, so the substring starts right behind
        // it; std::stod skips the blanks and stops after the number.
        result.hullVolume = std::stod(summary.substr(at + 13));
    }
    return result;
}

}  // namespace

class TracedRandomBalls : public ::testing::TestWithParam<unsigned> {};

TEST_P(TracedRandomBalls, StructureEulerRelationAndStars)
{
    const std::vector<Sphere> balls = randomBalls(GetParam(), 60, 12.0, 0.8, 2.0);
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    BUILD_OR_FAIL(balls, vd, qt);
    expectSoundStructure(qt);
    const int gates = QuasiTriangulationChecks::countGateEdges(qt);
    const int isolated = QuasiTriangulationChecks::countIsolatedTriangles(qt);
    if (gates == 0 && isolated == 0) {
        EXPECT_EQ(QuasiTriangulationChecks::eulerCharacteristic(qt), 0);
    }
    // Every ball is a vertex with its own generator, hidden balls included.
    EXPECT_EQ(qt.getEntityStore().getVertices().size(), balls.size() + 1);
    // A set, so two vertices sharing a ball would collapse into one entry: 60 balls with one id
    // used twice would give at most 59 ids and fail the size check below.
    std::set<int> ballIds;
    for (const DVertex* vertex : qt.getEntityStore().getVertices()) {
        // A vertex without a generator, as the virtual one, is passed over; it belongs to no ball.
        if (const Generator* generator = dynamic_cast<const QTVertexCore*>(vertex)->getGenerator()) {
            ballIds.insert(dynamic_cast<const BallGeneratorCore*>(generator)->getBallId());
        }
    }
    EXPECT_EQ(ballIds.size(), balls.size());
    std::cout << "seed " << GetParam() << ": " << QuasiTriangulationChecks::countVerticesWithoutEdges(qt)
              << " balls inside others (vertices without edges)" << std::endl;
    for (const DFace* face : qt.getEntityStore().getFaces()) {
        const int world = dynamic_cast<const QTFaceCore*>(face)->getWorldNumber();
        // Without gate edges there is nothing to split off a small world, so each face must be in
        // world 0. With gates only negative numbers are ruled out.
        EXPECT_TRUE(gates == 0 ? world == 0 : world >= 0) << "face " << face->getId() << " world " << world;
    }
    std::cout << "seed " << GetParam() << ": " << qt.getEntityStore().getCells().size() << " cells, " << gates
              << " gate edges, " << isolated << " isolated triangles, Euler "
              << QuasiTriangulationChecks::eulerCharacteristic(qt) << std::endl;
    expectStarsMatchBruteForce(qt);
}

INSTANTIATE_TEST_SUITE_P(Seeds, TracedRandomBalls, ::testing::Values(3u, 17u, 2024u, 77777u));

TEST(TracedGateFixture, GateEdgeBetweenTheLargeBallsAndStarsMatchBruteForce)
{
    const std::vector<Sphere> balls = gateBalls();
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    BUILD_OR_FAIL(balls, vd, qt);
    expectSoundStructure(qt);
    std::list<QTEdgeCore*> gates;
    // Must hold before gates.front() is read below.
    ASSERT_EQ(qt.getGateEdges(gates), 1);
    const QTEdgeCore* gate = gates.front();
    const int a = dynamic_cast<const BallGeneratorCore*>(gate->getStartVertexCore()->getGenerator())->getBallId();
    const int b = dynamic_cast<const BallGeneratorCore*>(gate->getEndVertexCore()->getGenerator())->getBallId();
    // The edge may run either way between the two balls, so the smaller and larger id are compared
    // instead of start and end.
    EXPECT_EQ(std::min(a, b), 0);
    EXPECT_EQ(std::max(a, b), 1);
    // One further ring besides the edge's own means one small world hangs on this gate; the
    // assertion also guards the front() below.
    ASSERT_EQ(gate->getFurtherRingStartFaces().size(), 1u);
    const QTFaceCore* small = dynamic_cast<const QTFaceCore*>(gate->getFurtherRingStartFaces().front());
    EXPECT_EQ(ballIdsOf(small), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(small->getWorldNumber(), 1);
    for (const DFace* face : qt.getEntityStore().getFaces()) {
        // With every other face expected in world 0, world 1 consists of this single triangle.
        if (face != small) {
            EXPECT_EQ(dynamic_cast<const QTFaceCore*>(face)->getWorldNumber(), 0);
        }
    }
    expectStarsMatchBruteForce(qt);
}

// One random set for the comparison with qhull; the radius is not a field, as the test fixes it at
// 1.0.
struct EqualBallSet {
    unsigned seed;
    int count;
    double boxSize;
};

class TracedEqualBalls : public ::testing::TestWithParam<EqualBallSet> {};

TEST_P(TracedEqualBalls, FiniteCellsAreTheDelaunayTetrahedraAndTheHullIsQhulls)
{
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Qhull);
    // Equal lower and upper radius bounds make all balls the same size. The Voronoi diagram of the
    // balls is then the ordinary one of their centres, whose dual is the Delaunay triangulation
    // that qhull computes.
    std::vector<Sphere> balls = randomBalls(GetParam().seed, GetParam().count, GetParam().boxSize, 1.0, 1.0);
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    BUILD_OR_FAIL(balls, vd, qt);
    expectSoundStructure(qt);
    // Gates and isolated triangles come only from unequal radii, so here both counts must be 0 and
    // the Euler relation is checked without a condition.
    EXPECT_EQ(QuasiTriangulationChecks::countGateEdges(qt), 0);
    EXPECT_EQ(QuasiTriangulationChecks::countIsolatedTriangles(qt), 0);
    EXPECT_EQ(QuasiTriangulationChecks::eulerCharacteristic(qt), 0);
    const Qhull reference = qhullOfCentres(balls);
    ASSERT_FALSE(reference.tetrahedra.empty()) << "qdelaunay gave no output";

    const QTVertexCore* virtualVertex = qt.findVirtualVertex();
    std::set<std::vector<int>> finiteCells;
    double positive = 0.0;
    double negative = 0.0;
    for (const DCell* cell : qt.getEntityStore().getCells()) {
        // Cells at the virtual vertex stand for the outside of the hull and have no counterpart
        // among the tetrahedra.
        if (cell->hasVertex(virtualVertex)) {
            continue;
        }
        finiteCells.insert(ballIdsOf(cell));
        // The volume is signed by the cell's vertex order. Sums are kept per sign, so that cells
        // of opposite orientation cannot cancel unnoticed.
        const double volume = computeCellVolume(*dynamic_cast<const QTCellCore*>(cell));
        (volume > 0 ? positive : negative) += volume;
    }
    EXPECT_EQ(finiteCells, reference.tetrahedra);
    std::set<int> hullVertices;
    for (const DVertex* vertex : qt.getEntityStore().getVertices()) {
        const QTVertexCore* core = dynamic_cast<const QTVertexCore*>(vertex);
        if (core->isOnHull()) {
            hullVertices.insert(dynamic_cast<const BallGeneratorCore*>(core->getGenerator())->getBallId());
        }
    }
    EXPECT_EQ(hullVertices, reference.hullVertices);
    // All cells must be oriented alike, whichever sign that gives. Volumes 2, 3 and -1 would leave
    // 5 and -1 and fail.
    EXPECT_TRUE(positive == 0.0 || negative == 0.0) << positive << " and " << negative;
    // The Delaunay tetrahedra fill the convex hull without overlap, so their volumes add up to its
    // volume. The tolerance is relative: a hull of 2000 allows a difference of 0.002.
    EXPECT_NEAR(std::fabs(positive + negative), reference.hullVolume, 1e-6 * reference.hullVolume);
    std::cout << balls.size() << " equal balls: " << finiteCells.size() << " finite cells, "
              << reference.tetrahedra.size() << " qdelaunay tetrahedra, " << hullVertices.size() << " hull vertices ("
              << reference.hullVertices.size() << " from qconvex), cell volumes " << positive << " + " << negative
              << ", qconvex hull volume " << reference.hullVolume << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Sets, TracedEqualBalls,
                         ::testing::Values(EqualBallSet{4242u, 80, 14.0}, EqualBallSet{99u, 300, 20.0}),
                         [](const ::testing::TestParamInfo<EqualBallSet>& info) {
                             // Names the instances 80Balls and 300Balls. Test names must be
                             // unique, so another set with one of these counts needs a different
                             // suffix.
                             return std::to_string(info.param.count) + "Balls";
                         });

// Widely mixed radii: small balls in the gaps between large ones give gate edges and isolated triangles.
class TracedMixedBalls : public ::testing::TestWithParam<unsigned> {};

TEST_P(TracedMixedBalls, GatesSmallWorldsAndStars)
{
    // The engine's sequence is fixed by the standard, but the distributions' results are not, so a
    // seed may give other balls with another standard library.
    std::mt19937 engine(GetParam());
    std::uniform_real_distribution<double> coordinate(0.0, 9.0);
    std::uniform_real_distribution<double> radius(0.2, 3.0);
    std::vector<Sphere> balls;
    for (int i = 0; i < 60; ++i) {
        // Drawn in separate statements because the order in which function arguments are evaluated
        // is unspecified; as arguments, the same seed could give swapped coordinates.
        const double x = coordinate(engine);
        const double y = coordinate(engine);
        const double z = coordinate(engine);
        balls.push_back(Sphere(x, y, z, radius(engine)));
    }
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    BUILD_OR_FAIL(balls, vd, qt);
    expectSoundStructure(qt);
    const int gates = QuasiTriangulationChecks::countGateEdges(qt);
    // Without a gate the checks on small worlds below would hold trivially and test nothing.
    EXPECT_GT(gates, 0);
    int smallWorldFaces = 0;
    for (const DFace* face : qt.getEntityStore().getFaces()) {
        const int world = dynamic_cast<const QTFaceCore*>(face)->getWorldNumber();
        EXPECT_GE(world, 0);
        smallWorldFaces += world > 0 ? 1 : 0;
    }
    // Each gate edge is expected to contribute at least one face in a small world: 5 gates need 5
    // such faces or more.
    EXPECT_GE(smallWorldFaces, gates);
    expectStarsMatchBruteForce(qt);
    std::cout << "mixed seed " << GetParam() << ": " << gates << " gate edges, "
              << QuasiTriangulationChecks::countIsolatedTriangles(qt) << " isolated triangles, " << smallWorldFaces
              << " faces in small worlds" << std::endl;
}

// These seeds must each produce at least one gate edge, so a new one has to be tried before it is
// added.
INSTANTIATE_TEST_SUITE_P(Seeds, TracedMixedBalls, ::testing::Values(20u, 28u, 29u));
