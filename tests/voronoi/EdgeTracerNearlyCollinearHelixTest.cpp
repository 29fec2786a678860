// A helix of nine carbons, six of them on one line to within 1e-5 A over 114 A. Four of the six have a
// real tangent sphere (radius 4.3e8) that the solver took as the noise of coplanar centres: an edge of
// three of them ran past it to spheres that the fourth reaches into, and the tracing met a vertex whose
// four edges it already had. The perturbation of each attempt (1e-6) hardly moves the centres off what
// decided this, so most attempts failed alike and 3 of 20 builds stayed degenerate after the tenth.
#include "support/AtomBallsFromPdb.h"
#include "support/DiagramAgainstReferences.h"
#include "support/TracedVoronoiVertices.h"
#include "support/TracerPerturbationForTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<Sphere> helixBalls() { return toSpheres(readAtomBallsFromPdb(testDataPath("degenerate/degenerate_helix9_1e-5.pdb"))); }

}  // namespace

// Every perturbation, and none (the centres as read), builds; nearly all in the first attempt (3 of
// 1000 perturbations need a second: the loops of their first do not decompose space). Under three of
// them the diagram holds every empty tangent sphere of four balls and no other, and its boundary and
// buried balls are those of the union of balls.
TEST(EdgeTracerNearlyCollinearHelix, BuildsInTheFirstAttemptAndAgreesWithTheReferences)
{
    const std::vector<Sphere> balls = helixBalls();
    ASSERT_EQ(balls.size(), 9u);
    {
        const PerturbationGuard unperturbed(1, 0.0);
        EXPECT_EQ(1, tracingAttempts(balls)) << "unperturbed";
    }
    int firstAttempt = 0;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        const PerturbationGuard guard(seed, 1e-6);
        const int attempts = tracingAttempts(balls);
        EXPECT_GE(attempts, 1) << "seed " << seed;
        if (attempts == 1)
            ++firstAttempt;
    }
    EXPECT_GE(firstAttempt, 95);
    for (const unsigned seed : {1u, 3u, 4242u}) {
        ReferenceChecks checks = completeByBruteForce();
        checks.perturbationSeed = seed;
        expectDiagramAgreesWithReferences(balls, "helix, seed " + std::to_string(seed), checks);
    }
}
