// Incremental insertion against edge tracing on every bundled protein: the vertices of four atoms are
// the same quadruples with the same centres, apart from the splits of near-degenerate sites and from
// the vertices whose empty sphere reaches into the big world (the incremental diagram keeps its four
// big-world balls, which cut such spheres off).
#include "support/EmptyTangentSpheres.h"
#include "support/IncrementalDiagrams.h"
#include "support/NearDegenerateSites.h"
#include "support/ProteinBallComplexes.h"
#include "support/TracedVoronoiVertices.h"
#include "support/TracerPerturbationForTesting.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cfloat>
#include <cmath>
#include <iostream>
#include <map>

using namespace Q::CoreTier;

namespace {

// Edge tracing perturbs its balls by 1e-6: the centres of a vertex agree to within this, unless the
// vertex is badly conditioned.
const double centreTolerance = 1e-4;
// Five balls within this of one sphere form a site that the two constructions may split differently.
const double nearDegenerateSiteTolerance = 1e-4;

// Whole proteins take a minute and more (4jsv, the 6zu5 chain); without NORVAN_HEAVY_TESTS each
// protein is compared on its first balls only; under the sanitizers, three proteins on fewer balls.
#ifdef __SANITIZE_ADDRESS__
const std::size_t comparedBallsWithoutHeavyTests = 200;
#else
const std::size_t comparedBallsWithoutHeavyTests = 1000;
#endif

// The balls rounded to single precision as incremental insertion rounds them, so that both constructions
// start from the same balls and differ only by edge tracing's perturbation.
std::vector<Sphere> comparedBalls(const std::string& protein)
{
    std::vector<Sphere> balls = proteinBalls(protein);
    if (!heavyTestsEnabled() && balls.size() > comparedBallsWithoutHeavyTests)
        balls.resize(comparedBallsWithoutHeavyTests);
    for (Sphere& ball : balls)
        ball = Sphere(static_cast<float>(ball.centre.x), static_cast<float>(ball.centre.y),
                      static_cast<float>(ball.centre.z), static_cast<float>(ball.radius));
    return balls;
}

std::vector<std::string> comparedProteins()
{
#ifdef __SANITIZE_ADDRESS__
    return {"1aoj.pdb", "1ubq.pdb", "1ejg_altlocs.pdb"};
#else
    return bundledProteins();
#endif
}

} // namespace

class IncrementalOnProteins : public ::testing::TestWithParam<std::string> {};

TEST_P(IncrementalOnProteins, VerticesOfFourAtomsAreThoseOfEdgeTracing)
{
    const std::vector<Sphere> balls = comparedBalls(GetParam());
    ASSERT_FALSE(balls.empty());
    BallSetVoronoiDiagramCore incremental;
    ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK, constructIncrementally(balls, incremental));
    const TopologyCheck check = validate(incremental, DiagramShape::Complete);
    EXPECT_TRUE(check.valid) << check.firstFault;
    BallSetVoronoiDiagramCore traced;
    {
        const PerturbationGuard guard(PROTEIN_PERTURBATION_SEED, PROTEIN_PERTURBATION_SIZE);
        ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK, constructDiagram(balls, traced));
    }
    const std::vector<Sphere> bigWorld = bigWorldBalls(incremental);
    ASSERT_EQ(4u, bigWorld.size());

    const std::vector<TracedVertex> built = finiteVertices(incremental);
    std::set<BallQuadruple> tracedInside;
    std::map<BallQuadruple, std::vector<Sphere>> tracedSpheres;
    int reachingBigWorld = 0;
    for (const TracedVertex& v : finiteVertices(traced)) {
        tracedSpheres[v.balls].push_back(v.sphere);
        if (reachesIntoSphere(v.sphere, bigWorld))
            ++reachingBigWorld;
        else
            tracedInside.insert(v.balls);
    }
    const std::set<BallQuadruple> builtQuadruples = quadruplesOf(built);
    const QuadrupleDifferences differences =
        compareQuadruples(balls, builtQuadruples, tracedInside, nearDegenerateSiteTolerance);
    EXPECT_TRUE(differences.sameSiteBalls) << "the differences are not the two splits of the same sites";
    for (std::size_t i = 0; i < differences.unexplained.size() && i < 5; ++i) {
        const BallQuadruple& q = differences.unexplained[i];
        ADD_FAILURE() << q[0] << " " << q[1] << " " << q[2] << " " << q[3] << " lies on no near-degenerate site";
    }
    EXPECT_EQ(0u, differences.unexplained.size());

    // Where both have the quadruple, the centres agree. Edge tracing's perturbation moves a badly
    // conditioned vertex by more than the tolerance: a centre farther from edge tracing's must then be an
    // empty tangent sphere of the balls.
    const std::vector<Sphere> rounded = generatorBalls(incremental);
    int farCentres = 0;
    int untangent = 0;
    for (const TracedVertex& v : built) {
        if (tangencyResidual(rounded, v.balls, v.sphere) > 1e-7 * std::max(1.0, v.sphere.radius) && ++untangent <= 5)
            ADD_FAILURE() << v.balls[0] << " " << v.balls[1] << " " << v.balls[2] << " " << v.balls[3]
                          << ": not tangent to its balls";
        const auto match = tracedSpheres.find(v.balls);
        if (match == tracedSpheres.end())
            continue;
        double nearest = DBL_MAX;
        for (const Sphere& s : match->second)
            nearest = std::min(nearest, s.centre.distance(v.sphere.centre));
        if (nearest <= centreTolerance)
            continue;
        ++farCentres;
        const double overlap = largestOverlap(rounded, v.balls, v.sphere);
        if (overlap > 1e-7 * std::max(1.0, v.sphere.radius))
            ADD_FAILURE() << v.balls[0] << " " << v.balls[1] << " " << v.balls[2] << " " << v.balls[3] << ": centre "
                          << nearest << " from edge tracing's, and its sphere holds " << overlap << " of another ball";
    }
    EXPECT_EQ(0, untangent);
    EXPECT_LT(farCentres, static_cast<int>(built.size()) / 100 + 2);
    std::cout << GetParam() << ": " << balls.size() << " balls, " << builtQuadruples.size()
              << " incremental quadruples, " << tracedInside.size() << " traced inside the big world ("
              << reachingBigWorld << " reach into it), " << differences.onlyFirst.size() << " incremental only, "
              << differences.onlySecond.size() << " traced only (near-degenerate), " << farCentres
              << " centres more than " << centreTolerance << " from edge tracing's (badly conditioned)"
              << ", " << incremental.getSetAsideBallCount() << " set aside" << std::endl;
}

INSTANTIATE_TEST_SUITE_P(Bundled, IncrementalOnProteins, ::testing::ValuesIn(comparedProteins()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.find('.'));
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
