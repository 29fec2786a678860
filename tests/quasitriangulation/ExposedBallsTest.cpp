// The brute force that decides which balls are buried, on fixtures whose answer is known in closed form:
// a small ball in the middle of six large ones on the axes is covered exactly when the six reach the
// point of its sphere on a diagonal, which lies sqrt((r/sqrt(3) - d)^2 + 2 r^2 / 3) from each.
#include "support/ExposedBalls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const double tolerance = 1e-9;

// A ball of radius r at the origin and six of radius R at distance d on the axes.
std::vector<Sphere> octahedronAround(double r, double R, double d)
{
    return {Sphere(0, 0, 0, r), Sphere(d, 0, 0, R), Sphere(-d, 0, 0, R), Sphere(0, d, 0, R),
            Sphere(0, -d, 0, R), Sphere(0, 0, d, R),  Sphere(0, 0, -d, R)};
}

double diagonalReach(double r, double d)
{
    return std::sqrt(std::pow(r / std::sqrt(3.0) - d, 2) + 2 * r * r / 3);
}

} // namespace

TEST(ExposedBalls, BallInsideSixOthersIsCoveredExactlyWhenTheyReachItsDiagonals)
{
    const double r = 0.5, d = 2.0;
    struct Case {
        double R, beta;
        BallExposure middle;
    };
    const double reach = diagonalReach(r, d);  // 1.7594
    const Case cases[] = {
        {reach + 1e-3, 0.0, BallExposure::covered},
        {reach - 1e-3, 0.0, BallExposure::exposed},
        {reach + 1e-12, 0.0, BallExposure::undecided},
        // Grown by 1, the six reach 2.7 and the diagonal points of the middle sphere lie 1.669 from them.
        {1.7, 0.0, BallExposure::exposed},
        {1.7, 1.0, BallExposure::covered},
    };
    for (const Case& c : cases) {
        const std::vector<BallExposure> exposure = exposureOfBalls(octahedronAround(r, c.R, d), c.beta, tolerance);
        ASSERT_EQ(7u, exposure.size());
        EXPECT_EQ(c.middle, exposure[0]) << "R " << c.R << " beta " << c.beta;
        for (int i = 1; i < 7; ++i)
            EXPECT_EQ(BallExposure::exposed, exposure[i]) << "outer ball " << i << ", R " << c.R;
    }
}

TEST(ExposedBalls, LoneNestedAndNearlyCoincidentBalls)
{
    // A lone ball; a ball inside a larger one (and the larger one); two equal balls 0.04 apart, as the
    // two hydrogens of a methyl group flattened onto one plane: each keeps the half away from the other.
    const std::vector<BallExposure> lone = exposureOfBalls({Sphere(1, 2, 3, 1.5)}, 0.0, tolerance);
    EXPECT_EQ(std::vector<BallExposure>{BallExposure::exposed}, lone);
    const std::vector<BallExposure> nested =
        exposureOfBalls({Sphere(0.3, 0, 0, 1.0), Sphere(0, 0, 0, 2.0)}, 0.5, tolerance);
    EXPECT_EQ((std::vector<BallExposure>{BallExposure::covered, BallExposure::exposed}), nested);
    const std::vector<BallExposure> pair =
        exposureOfBalls({Sphere(3.1656, 0.5812, 0, 1.2), Sphere(3.1244, 0.5834, 0, 1.2)}, 0.0, tolerance);
    EXPECT_EQ((std::vector<BallExposure>{BallExposure::exposed, BallExposure::exposed}), pair);
}
