// The edge tracer on real proteins against the independent tool voronota: the same ball quadruples
// for the finite vertices (apart from the two ways of splitting a site of five balls on one sphere to
// within the perturbation), a valid topology, and the same result under ten perturbation seeds.
#include "support/AtomBallsFromPdb.h"
#include "support/NearDegenerateSites.h"
#include "support/ProteinBallComplexes.h"
#include "support/ReferenceTools.h"
#include "support/TracedVoronoiVertices.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/VoronotaVertices.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>

using namespace Q::CoreTier;
using Q::GeometryTier::ET_VoronoiDiagram3D;
namespace TracerState = Q::GeometryTier::TracerState;

namespace {

// Under the address sanitizer only the smallest protein is compared, to keep the suite fast.
// The 52,725-atom 6zu5 chain is compared only on request (NORVAN_HEAVY_PROTEINS set), as it takes minutes.
std::vector<std::string> comparedProteins()
{
#ifdef __SANITIZE_ADDRESS__
    return {"1aoj.pdb"};
#else
    std::vector<std::string> proteins = {"1aoj.pdb", "1a0q.pdb", "1tii.pdb", "4jsv.pdb"};
    if (std::getenv("NORVAN_HEAVY_PROTEINS") != nullptr)
        proteins.push_back("6zu5_chainL50.pdb");
    return proteins;
#endif
}

// Five balls that touch one empty sphere to within the perturbation of the centres (1e-6) form a site
// that the perturbed balls may split into two vertices or into three, whichever way the unperturbed
// balls have it. A quadruple found on one side only is explained when a fifth ball of the differing
// quadruples touches one of its tangent spheres to within this.
const double nearDegenerateSiteTolerance = 1e-4;

} // namespace

class EdgeTracerOnProteins : public ::testing::TestWithParam<std::string> {};

TEST_P(EdgeTracerOnProteins, FiniteVerticesHaveTheBallQuadruplesOfVoronota)
{
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Voronota);
    const std::vector<Sphere> balls = toSpheres(readAtomBallsFromPdb(testDataPath(GetParam())));
    ASSERT_FALSE(balls.empty());
    BallSetVoronoiDiagramCore core;
    ASSERT_EQ(TracerState::ok, constructDiagram(balls, core));
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;

    const std::set<BallQuadruple> traced = quadruplesOf(finiteVertices(core));
    std::set<BallQuadruple> reference;
    ASSERT_TRUE(computeVoronotaVertices(balls, reference)) << "voronota could not be run";

    // Differences are allowed only as the two splits of near-degenerate sites: both sides cover the
    // same balls, and each differing quadruple has a fifth of those balls on its tangent sphere.
    const QuadrupleDifferences differences =
        compareQuadruples(balls, traced, reference, nearDegenerateSiteTolerance);
    EXPECT_TRUE(differences.sameSiteBalls) << "the differences are not the two splits of the same sites";
    for (std::size_t i = 0; i < differences.unexplained.size() && i < 5; ++i) {
        const BallQuadruple& q = differences.unexplained[i];
        ADD_FAILURE() << q[0] << " " << q[1] << " " << q[2] << " " << q[3] << " lies on no near-degenerate site";
    }
    const std::vector<BallQuadruple>& onlyTraced = differences.onlyFirst;
    const std::vector<BallQuadruple>& onlyReference = differences.onlySecond;
    std::cout << GetParam() << ": " << balls.size() << " balls, " << traced.size() << " traced quadruples, "
              << reference.size() << " voronota quadruples, " << onlyTraced.size() << " traced only, "
              << onlyReference.size() << " voronota only (near-degenerate sites split the other way)" << std::endl;
    EXPECT_EQ(0u, differences.unexplained.size());
}

INSTANTIATE_TEST_SUITE_P(Proteins, EdgeTracerOnProteins, ::testing::ValuesIn(comparedProteins()));

TEST(EdgeTracerSeeds, TenSeedsGiveTheSameQuadruples)
{
    const std::vector<Sphere> balls = toSpheres(readAtomBallsFromPdb(testDataPath("1aoj.pdb")));
    ASSERT_FALSE(balls.empty());
    std::set<BallQuadruple> first;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        ET_VoronoiDiagram3D::setPerturbationForTesting(seed, 1e-6);
        BallSetVoronoiDiagramCore core;
        const int state = constructDiagram(balls, core);
        ET_VoronoiDiagram3D::resetPerturbationForTesting();
        ASSERT_EQ(TracerState::ok, state) << "seed " << seed;
        const std::set<BallQuadruple> quadruples = quadruplesOf(finiteVertices(core));
        if (seed == 1)
            first = quadruples;
        else
            EXPECT_EQ(first, quadruples) << "seed " << seed;
    }
}

// 4jsv has sites of five and more balls on one sphere to within the perturbation, where an edge can
// miss its end. Under 100 seeds of the perturbation its first attempt succeeds in at least 99. Each
// trace takes seconds: only with NORVAN_HEAVY_TESTS.
TEST(EdgeTracerSeeds, FourJsvBuildsInTheFirstAttemptUnderAHundredSeeds)
{
    if (!heavyTestsEnabled())
        GTEST_SKIP() << "set NORVAN_HEAVY_TESTS to trace 4jsv under 100 seeds";
    const std::vector<Sphere> balls = toSpheres(readAtomBallsFromPdb(testDataPath("4jsv.pdb")));
    ASSERT_FALSE(balls.empty());
    int firstAttempts = 0;
    for (std::uint32_t seed = 1; seed <= 100; ++seed) {
        PerturbationGuard guard(seed, 1e-6);
        ET_VoronoiDiagram3D tracer;
        for (std::size_t i = 0; i < balls.size(); ++i)
            tracer.addBall(balls[i], nullptr, static_cast<int>(i));
        EXPECT_EQ(TracerState::ok, tracer.compute()) << "seed " << seed;
        if (tracer.getAttemptCount() == 1)
            ++firstAttempts;
        else
            std::cout << "seed " << seed << ": " << tracer.getAttemptCount() << " attempts" << std::endl;
    }
    std::cout << "4jsv: the first attempt succeeded under " << firstAttempts << " of 100 seeds" << std::endl;
    EXPECT_GE(firstAttempts, 99);
}

// An atom far from the protein (at a placeholder position some programs write for unknown ones, or
// misplaced by far) leaves the diagram of the protein's own balls as it is: the finite vertices of the
// protein's balls are those of the protein alone whose spheres keep clear of the far atom, and the
// spheres of the far atom's vertices hold no ball (as perturbed for the build). Such an atom once made
// the grid of the tracer so coarse that 1aoj took seconds to minutes instead of a tenth of a second.
TEST(EdgeTracerFarAtom, LeavesTheDiagramOfTheProteinAsItIs)
{
    PerturbationGuard guard(3, 1e-6);
    const std::vector<Sphere> protein = toSpheres(readAtomBallsFromPdb(testDataPath("1aoj.pdb")));
    ASSERT_FALSE(protein.empty());
    BallSetVoronoiDiagramCore alone;
    ASSERT_EQ(TracerState::ok, constructDiagram(protein, alone));
    const std::vector<TracedVertex> aloneVertices = finiteVertices(alone);
    const int farId = static_cast<int>(protein.size());
    for (const zq_Point3D& place : {zq_Point3D(1e9, 2.0, -3.0), zq_Point3D(9999.999, 9999.999, 9999.999)}) {
        std::vector<Sphere> balls = protein;
        balls.push_back(Sphere(place, 1.7));
        BallSetVoronoiDiagramCore core;
        ASSERT_EQ(TracerState::ok, constructDiagram(balls, core)) << "far atom at " << place.x;

        std::set<BallQuadruple> expected;
        for (const TracedVertex& v : aloneVertices)
            if (!v.sphere.overlaps(balls.back()))
                expected.insert(v.balls);
        std::set<BallQuadruple> ofProtein;
        int ofFarAtom = 0;
        const std::vector<Sphere> built = generatorBalls(core);
        for (const TracedVertex& v : finiteVertices(core)) {
            if (std::find(v.balls.begin(), v.balls.end(), farId) == v.balls.end()) {
                ofProtein.insert(v.balls);
                continue;
            }
            ++ofFarAtom;
            const double tolerance = 1e-6 + 1e-12 * v.sphere.radius;
            for (std::size_t i = 0; i < built.size(); ++i)
                ASSERT_GE(built[i].centre.distance(v.sphere.centre) - built[i].radius - v.sphere.radius, -tolerance)
                    << "ball " << i << " reaches into the sphere of a vertex of the far atom at " << place.x;
        }
        EXPECT_EQ(expected, ofProtein) << "far atom at " << place.x;
        EXPECT_GT(ofFarAtom, 0);
    }
}

TEST(EdgeTracerNearDuplicates, AlternateLocationsEndInStateOneOrAreReported)
{
    const std::vector<AtomBall> atoms = readAtomBallsFromPdb(testDataPath("1ejg_altlocs.pdb"));
    ASSERT_FALSE(atoms.empty());
    ET_VoronoiDiagram3D tracer;
    for (std::size_t i = 0; i < atoms.size(); ++i)
        tracer.addBall(Sphere(atoms[i].x, atoms[i].y, atoms[i].z, atoms[i].r), nullptr, static_cast<int>(i));
    const int state = tracer.compute();
    std::cout << "1ejg_altlocs: " << atoms.size() << " balls, state " << state << " after " << tracer.getAttemptCount()
              << " attempts, " << tracer.getHiddenBallCount() << " balls inside others" << std::endl;
    EXPECT_EQ(TracerState::ok, state);
}
