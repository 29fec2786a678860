#include "foundation/BallReachesIntoSphere.h"

#include <gtest/gtest.h>

#include <cfloat>

// A ball at distance d from a sphere's centre, its radius set so that it reaches into the sphere by the
// given amount: it counts beyond the tolerance, which the rounding of a sphere far from the origin or of
// a large radius widens.
TEST(BallReachesIntoSphere, ReachCountsBeyondTheToleranceLessTheSphereRounding)
{
    struct Case {
        zq_Point3D centre;
        double radius;
        double reach;
        bool counts;
    };
    const Case cases[] = {
        {zq_Point3D(0, 0, 0), 1.0, 2e-12, true},
        {zq_Point3D(0, 0, 0), 1.0, 0.5e-12, false},
        {zq_Point3D(0, 0, 0), 1.0, -1e-9, false},
        // Far away the sphere carries about 1.8e-11 of rounding: a ball that comes within it counts.
        {zq_Point3D(9999, 9999, 9999), 1.0, -1e-11, true},
        {zq_Point3D(9999, 9999, 9999), 1.0, -1e-10, false},
        // A nearly flat sphere of radius 1e7 carries about 1.8e-8.
        {zq_Point3D(0, 0, 0), 1e7, -1e-8, true},
        {zq_Point3D(0, 0, 0), 1e7, -1e-7, false},
    };
    for (const Case& c : cases) {
        const Sphere sphere(c.centre, c.radius);
        const double distance = c.radius + 3.0;
        const Sphere ball(c.centre + zq_Point3D(distance, 0, 0), 3.0 + c.reach);
        EXPECT_EQ(reachesIntoTangentSphere(ball, sphere), c.counts)
            << "centre " << c.centre.x << " radius " << c.radius << " reach " << c.reach;
    }
    EXPECT_NEAR(tangentSphereRounding(Sphere(zq_Point3D(9999, 0, 0), 1.0)), 8.0 * DBL_EPSILON * 10000.0, 1e-20);
    EXPECT_DOUBLE_EQ(reachToleranceOf(Sphere(zq_Point3D(0, 0, 0), 0.0)), ballReachTolerance);
}
