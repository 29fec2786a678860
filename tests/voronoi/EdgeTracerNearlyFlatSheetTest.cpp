// Five carbons of a graphene sheet moved off their sites by about 1e-5, more than the perturbation of the
// centres: their tangent spheres (radii 2e5 to 7e5) bend by 1e-5 to 3e-5 over their balls, which touch
// a plane within 1e-5 for some quadruples and not for others. Taking the first as flat (vertices at
// infinity) and the others, which share three balls with them, as finite vertices gave faces that reach
// infinity twice, and every attempt under every perturbation gave up; rounded to three decimals (an
// exactly planar sheet) the same atoms built. A block of hcp moved by up to 1e-4 has such quadruples in
// its planes too. On a side of a bcc block moved by up to 1e-3 a few quadruples lie on one plane within
// 1e-5 by chance, their neighbours off it by the jitter: only a plane that no ball reaches beyond stands
// for a flat side of the balls.
#include "support/DiagramAgainstReferences.h"
#include "support/EmptyTangentSpheres.h"
#include "support/LatticeBalls.h"
#include "support/TracedVoronoiVertices.h"
#include "support/TracerPerturbationForTesting.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

using Q::CoreTier::BallSetVoronoiDiagramCore;
namespace TracerState = Q::GeometryTier::TracerState;

namespace {

const unsigned seeds = 20;
// Tangency and emptiness of the traced vertices, in units of their radius (the rounding of spheres of
// radius 7e5 is about 1e-10).
const double relativeTolerance = 1e-12;

std::vector<Sphere> sheetCarbons()
{
    return {Sphere(2.4595115193866914, 5.6800057373471473, -4.2597405424632118e-06, 1.7),
            Sphere(2.4595084426535356, 4.2600075014679133, -7.9120513911163158e-07, 1.7),
            Sphere(3.6892601763379878, 6.3900095295910253, 1.611272305573354e-06, 1.7),
            Sphere(1.2297604930714885, 3.5499975321038932, 6.8468944116660379e-06, 1.7),
            Sphere(3.6892728894305047, 7.8099929938705328, -7.6126750108149742e-06, 1.7)};
}

// The side y = 0 of the bcc block below (six by seven balls 3.5 apart, moved by up to 1e-3): the quadruple
// of balls 2, 106, 204 and 300 of the block lies within 1e-5 of a plane (tangent spheres of radius 2e5
// to 3.7e5 over 12.6 to 16.2 angstroms) while the balls around it stand off that plane by up to 1e-3 on
// either side. Taken as flat, its vertex lay at infinity among the finite vertices of its neighbours, the
// count of the diagram's parts failed and every attempt under every perturbation gave up.
std::vector<Sphere> jitteredBccSide()
{
    std::vector<Sphere> side;
    for (const Sphere& ball : latticeBalls(Lattice::bodyCentred, 7, 3.5, 1e-3, 55434u))
        if (ball.centre.y < 1.0 && ball.centre.x < 18.0)
            side.push_back(ball);
    return side;
}

// Checks the diagram of the balls under the perturbation of the seed: built, valid, every finite vertex
// tangent to its four balls and empty.
void expectBuildsWithEmptyVertices(const std::vector<Sphere>& balls, unsigned seed, BallSetVoronoiDiagramCore& core)
{
    const PerturbationGuard guard(seed, 1e-6);
    ASSERT_EQ(TracerState::ok, constructDiagram(balls, core));
    const Q::CoreTier::TopologyCheck check = Q::CoreTier::validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;
    const std::vector<Sphere> traced = generatorBalls(core);
    for (const TracedVertex& vertex : finiteVertices(core)) {
        const double tolerance = relativeTolerance * std::max(1.0, vertex.sphere.radius);
        EXPECT_LT(tangencyResidual(traced, vertex.balls, vertex.sphere), tolerance);
        EXPECT_LT(largestOverlap(traced, vertex.balls, vertex.sphere), tolerance);
    }
}

// Under the perturbation of the seed the balls build into a valid diagram whose finite vertices are
// exactly the empty tangent spheres of the balls as traced, however large, each tangent to its four balls
// and empty.
void expectVerticesAreTheEmptyTangentSpheres(const std::vector<Sphere>& balls, unsigned seed)
{
    BallSetVoronoiDiagramCore core;
    expectBuildsWithEmptyVertices(balls, seed, core);
    if (::testing::Test::HasFatalFailure())
        return;
    const std::vector<Sphere> traced = generatorBalls(core);
    const std::vector<TracedVertex> vertices = finiteVertices(core);
    std::set<BallQuadruple> empty;
    for (const auto& entry : findEmptyTangentSpheres(traced))
        empty.insert(entry.first);
    EXPECT_EQ(empty, quadruplesOf(vertices));
    EXPECT_EQ(vertices.size(), empty.size());
}

// A block of the lattice at each spacing, every coordinate moved by up to the jitter (the placement's
// draw), builds under each of the perturbations with every finite vertex tangent and empty, and agrees
// with the references but voronota.
struct JitteredBlock {
    Lattice lattice;
    const char* name;
    int cells;
    std::vector<double> spacings;
    double jitter;
    unsigned placement;
    unsigned firstSeed;
    unsigned lastSeed;
};

void expectJitteredBlockBuilds(const JitteredBlock& block)
{
    for (const double a : block.spacings) {
        const std::vector<Sphere> balls = latticeBalls(block.lattice, block.cells, a, block.jitter, block.placement);
        const std::string name = std::string(block.name) + " a=" + std::to_string(a);
        for (unsigned seed = block.firstSeed; seed <= block.lastSeed; ++seed) {
            SCOPED_TRACE(name + " seed " + std::to_string(seed));
            BallSetVoronoiDiagramCore core;
            expectBuildsWithEmptyVertices(balls, seed, core);
        }
        ReferenceChecks checks;
        checks.voronota = false;
        expectDiagramAgreesWithReferences(balls, name, checks);
    }
}

} // namespace

// Under every perturbation the carbons build into a valid diagram whose finite vertices are exactly the
// empty tangent spheres of the balls as traced, however large, each tangent to its four balls and empty.
TEST(EdgeTracerNearlyFlatSheet, EveryEmptyTangentSphereIsAVertexUnderEveryPerturbation)
{
    const std::vector<Sphere> balls = sheetCarbons();
    for (unsigned seed = 1; seed <= seeds; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectVerticesAreTheEmptyTangentSpheres(balls, seed);
        if (HasFatalFailure())
            return;
    }
}

TEST(EdgeTracerNearlyFlatSheet, AgreesWithTheReferences)
{
    expectDiagramAgreesWithReferences(sheetCarbons(), "five carbons of a sheet", completeByBruteForce());
}

// Four cells a side of hcp at both spacings, every coordinate moved by up to 1e-4 (a placement that the
// sweep of lattices found): every attempt under every perturbation gave up.
TEST(EdgeTracerNearlyFlatSheet, JitteredHcpBlockBuildsUnderEveryPerturbation)
{
    expectJitteredBlockBuilds({Lattice::hexagonal, "hcp", 4, {3.0, 3.6}, 1e-4, 31677u, 1, seeds});
}

TEST(EdgeTracerNearlyFlatSheet, JitteredSideOfABccBlockHasEveryEmptyTangentSphereAsAVertex)
{
    const std::vector<Sphere> balls = jitteredBccSide();
    ASSERT_EQ(42u, balls.size());
    for (unsigned seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        expectVerticesAreTheEmptyTangentSpheres(balls, seed);
        if (HasFatalFailure())
            return;
    }
    expectDiagramAgreesWithReferences(balls, "side of a bcc block", completeByBruteForce());
}

// Seven cells a side of bcc at both spacings, every coordinate moved by up to 1e-3 (the sweep's placement
// for seven cells), whose sides hold such quadruples: every attempt under every perturbation gave up.
TEST(EdgeTracerNearlyFlatSheet, JitteredBccBlockBuildsUnderEveryPerturbation)
{
    expectJitteredBlockBuilds({Lattice::bodyCentred, "bcc", 7, {3.5, 4.5}, 1e-3, 55434u, 1, 5});
}

// Six cells a side of rock salt at both spacings, every coordinate moved by up to 1e-4 (the sweep's
// placement for six cells). On its sides a face between two large balls reaches infinity along two chains
// whose exits and entries leave along end planes the balls touch within the flat width: an entry and an
// exit lay 2e-7 apart on the face's circle at infinity, their order there was the perturbation's, and the
// count of the diagram's parts taken with it failed in nine of ten attempts (in every one under the
// perturbations below).
TEST(EdgeTracerNearlyFlatSheet, JitteredRockSaltBlockBuildsUnderEveryPerturbation)
{
    expectJitteredBlockBuilds({Lattice::rockSalt, "rock salt", 6, {5.0, 6.0}, 1e-4, 47515u, 8, 13});
}
