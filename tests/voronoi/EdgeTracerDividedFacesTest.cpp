// Edge tracing where two cells share several faces and a closed edge lies on one of them: the closed edge
// must be a hole of the face around it, compared face by face with incremental insertion of the same
// balls and its big world.
#include "support/BallSetFixtures.h"
#include "support/ClosedEdgeFaces.h"
#include "support/FaceLoopsAgainstTracing.h"
#include "support/IncrementalDiagrams.h"
#include "support/TracerPerturbationForTesting.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/InputBall.h"

#include <gtest/gtest.h>

#include <list>
#include <vector>

using namespace Q::CoreTier;

namespace {

struct DenseSet {
    unsigned seed;
    double minRadius;
    double maxRadius;
};

// Dense sets of 14 balls in a box of 2.5 where tracing put a small closed edge (a lens of a third ball)
// into the other face of its two cells, far from it (set 4610: the closed edge of balls 0, 4 and 7 near
// the balls went to the face of 4 and 7 around vertices some 15 away).
const DenseSet setsWithLensOnDividedFace[] = {
    {4610, 0.5, 2.0}, {2019, 0.5, 2.0}, {3461, 0.5, 2.0}, {5769, 0.5, 2.0}, {1514, 0.1, 3.0}, {1592, 0.1, 3.0},
    {1704, 0.1, 3.0}, {2342, 0.1, 3.0}, {2651, 0.1, 3.0}, {3821, 0.1, 3.0}, {5661, 0.1, 3.0}, {5959, 0.1, 3.0}};

} // namespace

TEST(EdgeTracerDividedFaces, PutEachClosedEdgeIntoTheFaceAroundIt)
{
    for (const DenseSet& set : setsWithLensOnDividedFace) {
        SCOPED_TRACE(set.seed);
        const std::vector<Sphere> balls = randomBalls(set.seed, 14, 2.5, set.minRadius, set.maxRadius);
        CheckedBuild build(balls);
        ASSERT_EQ(0, build.failures) << build.firstFault;
        build.builder.purgeDeleted();
        std::list<InputBall> input = inputBallsOf(balls);
        for (const BallGeneratorCore* g : build.bigWorld) {
            InputBall b;
            b.x = g->getBall().centre.x;
            b.y = g->getBall().centre.y;
            b.z = g->getBall().centre.z;
            b.r = g->getBall().radius;
            b.id = g->getBallId();
            input.push_back(b);
        }
        // Which face comes first for the two cells depends on the perturbation: both seeds that put the
        // closed edges wrong.
        for (unsigned perturbation : {1u, 2u}) {
            SCOPED_TRACE(perturbation);
            const PerturbationGuard guard(perturbation, 1e-6);
            BallSetVoronoiDiagramCore traced;
            ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK,
                      traced.constructFromBalls(input, BallSetVoronoiDiagramCore::BY_EDGE_TRACING));
            EXPECT_EQ("", checkClosedEdgesLieInTheirFaces(traced));
            EXPECT_EQ("", faceLoopsDifference(traced, build.builder));
        }
    }
}

// The same balls without a big world: both faces of the two cells reach infinity, and the face that holds
// the closed edge is the one around it. In sets 88 and 2465 the two faces are the two chains of one face
// reaching infinity on two sides, each closed by its own edge at infinity, and either holds the edge; in
// set 2632 they are two parts: a wide one around the edge and a thin strip far from it.
TEST(EdgeTracerDividedFaces, PutEachClosedEdgeIntoTheFaceAroundItWhenBothFacesReachInfinity)
{
    const DenseSet sets[] = {{2019, 0.5, 2.0}, {2655, 0.5, 2.0}, {1264, 0.1, 3.0}, {1432, 0.1, 3.0},
                             {1592, 0.1, 3.0}, {88, 0.1, 3.0},   {2465, 0.1, 3.0}, {2632, 0.1, 3.0}};
    for (const DenseSet& set : sets) {
        SCOPED_TRACE(set.seed);
        for (unsigned perturbation : {1u, 2u, 3u}) {
            SCOPED_TRACE(perturbation);
            const PerturbationGuard guard(perturbation, 1e-6);
            BallSetVoronoiDiagramCore traced;
            const std::vector<Sphere> balls = randomBalls(set.seed, 14, 2.5, set.minRadius, set.maxRadius);
            ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK,
                      traced.constructFromBalls(inputBallsOf(balls), BallSetVoronoiDiagramCore::BY_EDGE_TRACING));
            EXPECT_EQ("", checkClosedEdgesLieInTheirFaces(traced));
        }
    }
}
