// Known answers of the sphere predicates and measures: orders, gaps, overlap, intersection codes,
// the octant triangle, caps, the three-sphere points and the unit lens.
#include "foundation/Sphere.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace {
const double PI = 3.141592653589793;
}

TEST(SphereOrders, AscendingOrderToleratesOneFemtoUnit)
{
    const Sphere a(1, 2, 0, 1.5);
    const Sphere b(1, 2, 5e-16, 1.5);
    EXPECT_FALSE(a < b);
    EXPECT_FALSE(b < a);
    EXPECT_TRUE(Sphere(1, 2, 0, 1.5) < Sphere(1, 2, 2e-15, 1.5));
    // The radius decides first, then x, y and z in turn. Here 1.5 against 1.6 outweighs the larger
    // coordinates of the left ball.
    EXPECT_TRUE(Sphere(1, 2, 3, 1.5) < Sphere(0, 0, 0, 1.6));
    EXPECT_TRUE(Sphere(0, 2, 3, 1.5) < Sphere(1, 0, 0, 1.5));
    EXPECT_TRUE(Sphere(1, 2, 3, 1.5) < Sphere(1, 2, 3 + 1e-14, 1.5));
}

TEST(SphereOrders, DescendingOrderToleratesOneMillionthThenUsesCoordinates)
{
    const Sphere a(2, 0, 0, 1.0);
    const Sphere b(1, 0, 0, 1.0 + 5e-7);
    // The radii differ by less than a millionth and count as equal, so the larger x puts a first
    // although b is slightly bigger.
    EXPECT_TRUE(a > b);
    EXPECT_FALSE(b > a);
    EXPECT_TRUE(Sphere(0, 0, 0, 2.0) > Sphere(9, 9, 9, 1.0));
    EXPECT_FALSE(Sphere(0, 0, 0, 1.0) > Sphere(0, 0, 5e-7, 1.0));
    EXPECT_FALSE(Sphere(0, 0, 5e-7, 1.0) > Sphere(0, 0, 0, 1.0));
}

TEST(SphereOrders, ExactDescendingOrderSortsWithNaNLast)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<Sphere> balls = {Sphere(0, 0, 0, 1.5), Sphere(0, 0, 0, nan), Sphere(1, 0, 0, 1.8),
                                 Sphere(2, 0, 0, 1.5), Sphere(0, nan, 0, 1.5), Sphere(0, 0, 0, 1.5 + 1e-9)};
    // std::sort needs a strict weak order, which ties within a tolerance can't give: radii in
    // steps of 6e-7 tie with their neighbours but not across two steps. This comparator is exact,
    // so 1.5 + 1e-9 goes before 1.5, equal radii fall back to descending coordinates, and NaN goes
    // behind numbers.
    std::sort(balls.begin(), balls.end(), SphereExactDescendingOrder());
    EXPECT_EQ(balls[0].radius, 1.8);
    EXPECT_EQ(balls[1].radius, 1.5 + 1e-9);
    EXPECT_EQ(balls[2].centre.x, 2.0);
    EXPECT_EQ(balls[3].centre.x, 0.0);
    EXPECT_EQ(balls[3].centre.y, 0.0);
    EXPECT_TRUE(std::isnan(balls[4].centre.y));
    EXPECT_TRUE(std::isnan(balls[5].radius));
}

TEST(SphereGaps, DistanceToSphereAndOverlapTable)
{
    struct Case {
        double separation;
        // Never negative here: overlapping balls have gap 0, and a separation of 2.0000005 is also
        // reported as 0 rather than 5e-7. Touching balls don't count as overlapping.
        double gap;
        bool overlaps;
    } cases[] = {
        {2.0000005, 0.0, false}, {3.0, 1.0, false}, {2.0, 0.0, false}, {1.999, 0.0, true}, {0.0, 0.0, true},
    };
    for (const Case& c : cases) {
        const Sphere a(0, 0, 0, 1.0);
        const Sphere b(c.separation, 0, 0, 1.0);
        EXPECT_NEAR(a.distanceToSphere(b), c.gap, 1e-12) << c.separation;
        EXPECT_EQ(a.overlaps(b), c.overlaps) << c.separation;
    }
    EXPECT_DOUBLE_EQ(Sphere(1, 1, 1, 2).distanceToPoint(zq_Point3D(1, 1, 4)), 1.0);
    // Unlike the gap between balls, the distance to a point is signed: at the centre it is minus
    // the radius.
    EXPECT_DOUBLE_EQ(Sphere(1, 1, 1, 2).distanceToPoint(zq_Point3D(1, 1, 1)), -2.0);
}

TEST(SphereIntersect, CodesAndTheUnitLensCircle)
{
    Circle3D circle;
    ASSERT_EQ(Sphere(0, 0, 0, 1).intersect(Sphere(1, 0, 0, 1), circle), Sphere::CIRCLE);
    // The plane of the circle lies (d^2 + r1^2 - r2^2) / (2d) = 0.5 from the first centre, which
    // leaves a radius of sqrt(1 - 0.25). The normal points from the first sphere to the second.
    EXPECT_TRUE(circle.centre == zq_Point3D(0.5, 0, 0));
    EXPECT_DOUBLE_EQ(circle.radius, std::sqrt(0.75));
    EXPECT_TRUE(circle.normal == zq_Point3D(1, 0, 0));

    EXPECT_EQ(Sphere(0, 0, 0, 3).intersect(Sphere(1, 0, 0, 1), circle), Sphere::CONTAINS_OTHER);
    EXPECT_EQ(Sphere(1, 0, 0, 1).intersect(Sphere(0, 0, 0, 3), circle), Sphere::CONTAINED_IN_OTHER);
    // Identical spheres satisfy both containment cases, and CONTAINS_OTHER wins.
    EXPECT_EQ(Sphere(0, 0, 0, 1).intersect(Sphere(0, 0, 0, 1), circle), Sphere::CONTAINS_OTHER);
    EXPECT_EQ(Sphere(0, 0, 0, 1).intersect(Sphere(2.5, 0, 0, 1), circle), Sphere::DISJOINT);

    // Outside contact, 3 = 2 + 1, still counts as CIRCLE, with radius 0 at the touching point.
    ASSERT_EQ(Sphere(0, 0, 0, 2).intersect(Sphere(0, 3, 0, 1), circle), Sphere::CIRCLE);
    EXPECT_TRUE(circle.centre == zq_Point3D(0, 2, 0));
    EXPECT_EQ(circle.radius, 0.0);
}

TEST(SphereTriangles, OctantTriangleAreaAndSector)
{
    const Sphere unit(0, 0, 0, 1);
    const zq_Point3D x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // Three right angles give an excess of 3 PI / 2 - PI = PI / 2. The sector volume is area times
    // radius over 3, so PI / 6.
    EXPECT_NEAR(unit.sphericalTriangleArea(x, y, z), PI / 2, 1e-12);
    EXPECT_NEAR(unit.sphericalTriangleSectorVolume(x, y, z), PI / 6, 1e-12);
}

TEST(SphereCaps, CodesAndTheUnitPair)
{
    const Sphere unit(0, 0, 0, 1);
    // The cut lies at 0.5, so the cap has height 0.5 and area 2 PI * 0.5 = PI. A sphere wholly
    // inside the other counts with its full surface, and one that contains the other counts as 0.
    EXPECT_NEAR(unit.capAreaInsideSphere(Sphere(1, 0, 0, 1)), PI, 1e-12);
    EXPECT_EQ(unit.capAreaInsideSphere(Sphere(3, 0, 0, 1)), 0.0);
    EXPECT_EQ(Sphere(0, 0, 0, 3).capAreaInsideSphere(Sphere(1, 0, 0, 1)), 0.0);
    EXPECT_NEAR(Sphere(1, 0, 0, 1).capAreaInsideSphere(Sphere(0, 0, 0, 3)), 4 * PI, 1e-12);
}

TEST(ThreeSpherePoints, UnitSpheresOnTheAxes)
{
    zq_Point3D points[2];
    ASSERT_EQ(computeIntersectionPointsOf3Spheres(Sphere(0, 0, 0, 1), Sphere(1, 0, 0, 1), Sphere(0, 1, 0, 1), points), 2);
    EXPECT_NEAR(points[0].x, 0.5, 1e-12);
    EXPECT_NEAR(points[0].y, 0.5, 1e-12);
    // Equal distances to the centres give x = y = 0.5 and z^2 = 1 - 0.5. The order is part of the
    // expectation: the point opposite to (c1 - c0) x (c2 - c0) comes first.
    EXPECT_NEAR(points[0].z, -std::sqrt(0.5), 1e-12);
    EXPECT_NEAR(points[1].x, 0.5, 1e-12);
    EXPECT_NEAR(points[1].y, 0.5, 1e-12);
    EXPECT_NEAR(points[1].z, std::sqrt(0.5), 1e-12);
}

TEST(ThreeSpherePoints, NoPointsForCollinearCentresOrMissingCommonPoint)
{
    zq_Point3D points[2];
    EXPECT_EQ(computeIntersectionPointsOf3Spheres(Sphere(0, 0, 0, 1), Sphere(1, 0, 0, 1), Sphere(2, 0, 0, 1), points), 0);
    EXPECT_EQ(computeIntersectionPointsOf3Spheres(Sphere(0, 0, 0, 1), Sphere(0, 0, 0, 1), Sphere(0, 1, 0, 1), points), 0);
    // The first sphere meets both others, but those are 1.9 * sqrt(2), about 2.69, apart and have
    // no point in common.
    EXPECT_EQ(computeIntersectionPointsOf3Spheres(Sphere(0, 0, 0, 1), Sphere(1.9, 0, 0, 1), Sphere(0, 1.9, 0, 1), points), 0);
}

TEST(LensVolume, UnitSpheresAtDistanceOne)
{
    // Two caps of height 0.5 make up the lens, each of volume PI * 0.25 * (3 - 0.5) / 3 = 5 PI /
    // 24.
    EXPECT_NEAR(computeLensVolume(Sphere(0, 0, 0, 1), Sphere(1, 0, 0, 1)), 5 * PI / 12, 1e-12);
    EXPECT_EQ(computeLensVolume(Sphere(0, 0, 0, 1), Sphere(3, 0, 0, 1)), 0.0);
    EXPECT_NEAR(computeLensVolume(Sphere(0, 0, 0, 3), Sphere(0, 0, 0, 1)), 4 * PI / 3, 1e-12);
}
