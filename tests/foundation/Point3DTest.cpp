/*
 * Checks the tolerant equality, the angle between two vectors and the collinearity test of
 * zq_Point3D, where coinciding points count as collinear.
 */
#include "foundation/zq_Point3D.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(Point3D, EqualityToleratesOneMillionthPerCoordinate)
{
    EXPECT_TRUE(zq_Point3D(1, 2, 3) == zq_Point3D(1 + 5e-7, 2, 3));
    EXPECT_FALSE(zq_Point3D(1, 2, 3) == zq_Point3D(1, 2, 3 + 2e-6));
}

TEST(Point3D, AngleStaysInZeroToPi)
{
    const double pi = 4.0 * std::atan(1.0);
    EXPECT_DOUBLE_EQ(zq_Point3D(1, 0, 0).angle(zq_Point3D(-1, 0, 0)), pi);
    EXPECT_EQ(zq_Point3D(1, 0, 0).angle(zq_Point3D(2, 0, 0)), 0.0);
    // Near 0 an arc cosine turns a rounding error of 1e-16 in the cosine into about 1.5e-8 of
    // angle, which the tolerance of 1e-7 leaves room for.
    EXPECT_NEAR(zq_Point3D(0.1, 0.7, 0.3).angle(zq_Point3D(0.2, 1.4, 0.6)), 0.0, 1e-7);
    EXPECT_NEAR(zq_Point3D(1, 0, 0).angle(zq_Point3D(0, 3, 0)), pi / 2, 1e-15);
}

TEST(Point3D, CollinearityTable)
{
    struct Case {
        zq_Point3D a, b, c;
        bool collinear;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, true},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, false},
        {{0, 0, 0}, {0, 0, 0}, {0, 1, 0}, true},
        {{1, 1, 1}, {2, 2, 2}, {-3, -3, -3}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(arePointsCollinear(c.a, c.b, c.c, 1e-6), c.collinear);
}
