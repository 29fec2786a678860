/*
 * Exercises computeTangentPlaneOf3Spheres, which may reorder the balls it is given and writes a
 * plane as normal and offset. Found planes are checked by the touching condition against the balls
 * after the call, which holds in whatever order they end up. Other tests fix the reordering itself
 * and require a refused input to leave the output array as it was.
 */
#include "foundation/TangentPlaneOf3Spheres.h"

#include <algorithm>
#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace {
// The plane is unit and each ball touches it from the negative side: n.c + d = -r.
void expectTouching(const double plane[4], const Sphere balls[3])
{
    const zq_Point3D n(plane[0], plane[1], plane[2]);
    EXPECT_NEAR(n.magnitude(), 1.0, 1e-12);
    for (int i = 0; i < 3; ++i) {
        // Rounding error in the dot product grows with the size of the coordinates, so the
        // tolerance grows with them and never falls below 1e-9.
        const double scale = std::max(1.0, balls[i].centre.magnitude() + balls[i].radius);
        EXPECT_NEAR(dotProduct(n, balls[i].centre) + plane[3], -balls[i].radius, 1e-9 * scale) << "ball " << i;
    }
}
}

TEST(TangentPlaneOf3Spheres, WorkedExampleUsesTheZShift)
{
    // Two planes touch these balls, z = 1 and z = -1. The expected one has its normal along the
    // cross product of the edges taken in input order, here +z: for the first ball 0 - 1 = -1, its
    // negated radius.
    Sphere balls[3] = {Sphere(0, 0, 0, 1), Sphere(1, 0, 0, 1), Sphere(0, 1, 0, 1)};
    double plane[4];
    ASSERT_TRUE(computeTangentPlaneOf3Spheres(balls, plane));
    EXPECT_NEAR(plane[0], 0.0, 1e-15);
    EXPECT_NEAR(plane[1], 0.0, 1e-15);
    EXPECT_NEAR(plane[2], 1.0, 1e-15);
    EXPECT_NEAR(plane[3], -1.0, 1e-15);
    expectTouching(plane, balls);
}

TEST(TangentPlaneOf3Spheres, SmallestBallComesFirstByCyclicTurn)
{
    // The smallest radius is 1 in each row. Rows four and five hold it twice, and either of the
    // equal balls may then come first.
    const double radiusOrders[][3] = {{3, 1, 2}, {2, 3, 1}, {1, 2, 3}, {1, 1, 2}, {2, 1, 1}};
    const double expectedFirst[] = {1, 1, 1, 1, 1};
    for (int k = 0; k < 5; ++k) {
        Sphere balls[3] = {Sphere(0, 0, 5, radiusOrders[k][0]), Sphere(9, 0, 5, radiusOrders[k][1]),
                           Sphere(0, 9, 5, radiusOrders[k][2])};
        const Sphere original[3] = {balls[0], balls[1], balls[2]};
        double plane[4];
        computeTangentPlaneOf3Spheres(balls, plane);
        EXPECT_EQ(balls[0].radius, expectedFirst[k]);
        // A cyclic turn: the successor of every ball is unchanged.
        int shift = 0;
        // Finds which input ball is now first. For radii 3, 1, 2 the shift is 1 and the order
        // becomes 1, 2, 3. Swapping two balls instead would reverse the orientation of the
        // triangle, and with it the side on which the plane lies.
        while (shift < 3 && !(balls[0].centre == original[shift].centre))
            ++shift;
        ASSERT_LT(shift, 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(balls[i].centre, original[(i + shift) % 3].centre);
    }
}

TEST(TangentPlaneOf3Spheres, CentrePlanesNormalToEachAxisAndThroughTheOrigin)
{
    // The first three rows have centre planes normal to z, x and y, the fourth lies at z = 2 away
    // from the origin, and the fifth is the slanted plane x + y = 0.
    const Sphere cases[][3] = {
        {Sphere(0, 0, 0, 1), Sphere(3, 0, 0, 0.5), Sphere(0, 3, 0, 0.8)},
        {Sphere(0, 0, 0, 1), Sphere(0, 3, 0, 0.5), Sphere(0, 0, 3, 0.8)},
        {Sphere(0, 0, 0, 1), Sphere(0, 0, 3, 0.5), Sphere(3, 0, 0, 0.8)},
        {Sphere(1, 1, 2, 1), Sphere(4, 1, 2, 0.5), Sphere(1, 5, 2, 0.8)},
        {Sphere(1, -1, 0, 0.6), Sphere(2, -2, 1, 0.5), Sphere(-1, 1, 3, 0.8)},
    };
    for (const auto& input : cases) {
        Sphere balls[3] = {input[0], input[1], input[2]};
        double plane[4];
        ASSERT_TRUE(computeTangentPlaneOf3Spheres(balls, plane));
        expectTouching(plane, balls);
    }
}

TEST(TangentPlaneOf3Spheres, NoPlaneIsReportedNotInvented)
{
    const Sphere cases[][3] = {
        // Collinear centres along each axis: no plane of the centres.
        {Sphere(0, 0, 0, 1), Sphere(2, 0, 0, 0.5), Sphere(5, 0, 0, 0.8)},
        {Sphere(0, 0, 0, 1), Sphere(0, 2, 0, 0.5), Sphere(0, 5, 0, 0.8)},
        {Sphere(0, 0, 0, 1), Sphere(0, 0, 2, 0.5), Sphere(0, 0, 5, 0.8)},
        // Two small balls inside a large one: no plane touches all three from one side.
        {Sphere(0, 0, 0, 5), Sphere(1, 0, 0, 0.1), Sphere(0, 1, 0, 0.1)},
    };
    for (const auto& input : cases) {
        Sphere balls[3] = {input[0], input[1], input[2]};
        // Sentinel values that show whether a failed call wrote to the plane. In the last row the
        // normal would need a component of 5 - 0.1 = 4.9 along a centre distance of 1, which no
        // unit vector has.
        double plane[4] = {7, 7, 7, 7};
        EXPECT_FALSE(computeTangentPlaneOf3Spheres(balls, plane));
        for (double value : plane)
            EXPECT_EQ(value, 7.0);
    }
}

TEST(TangentPlaneOf3Spheres, RandomTriplesTouchTheirPlane)
{
    std::mt19937 engine(77);
    std::uniform_real_distribution<double> coordinate(-6.0, 6.0);
    std::uniform_real_distribution<double> radius(0.3, 2.0);
    int found = 0;
    for (int trial = 0; trial < 5000; ++trial) {
        Sphere balls[3];
        for (Sphere& b : balls)
            b = Sphere(coordinate(engine), coordinate(engine), coordinate(engine), radius(engine));
        double plane[4];
        // Some random triples have no such plane, for instance when one ball lies inside another.
        if (!computeTangentPlaneOf3Spheres(balls, plane))
            continue;
        ++found;
        for (double value : plane)
            ASSERT_TRUE(std::isfinite(value));
        expectTouching(plane, balls);
    }
    // Keeps the test from passing when nearly everything is refused.
    EXPECT_GT(found, 4000);
}
