/*
 * Checks the angle between two vectors at and near parallel, where a cosine close to 1 counts as
 * angle 0, and integer powers with zero and negative exponents.
 */
#include "foundation/AngleBetweenVectors.h"
#include "foundation/powerOf.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(AngleBetweenVectors, SnapsParallelAndAntiparallelVectors)
{
    const double pi = 4.0 * std::atan(1.0);
    struct Case {
        zq_Point3D u, v;
        double angle;
    } cases[] = {
        {{1, 0, 0}, {-1, 0, 0}, pi},
        {{1, 0, 0}, {5, 0, 0}, 0.0},
        {{1, 0, 0}, {1, 1e-2, 0}, std::acos(1.0 / std::sqrt(1.0 + 1e-4))},
        // The cosine 1 - 5e-9 is within 1e-6 of 1.
        {{1, 0, 0}, {1, 1e-4, 0}, 0.0},
        {{1, 0, 0}, {0, 2, 0}, pi / 2},
        {{0, 0, 0}, {0, 2, 0}, 0.0},
    };
    // The 1e-2 case bounds the snapping: its cosine is about 1 - 5e-5, so the angle must survive.
    for (const Case& c : cases)
        EXPECT_NEAR(computeAngleBetweenVectors(c.u, c.v), c.angle, 1e-15);
}

TEST(PowerOf, SquaresAndOtherPowers)
{
    EXPECT_EQ(powerOf(1.5, 2), 2.25);
    EXPECT_EQ(powerOf(2.0, 3), 8.0);
    EXPECT_EQ(powerOf(4.0, 0), 1.0);
    EXPECT_EQ(powerOf(2.0, -1), 0.5);
}
