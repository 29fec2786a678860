// Distances between circles, points and segments: known answers and a brute-force check of the
// point distance.
#include "foundation/Circle3D.h"
#include "foundation/LineSegment3D.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace {
const double PI = 3.141592653589793;
}

// The segment is 2 long on the x axis, so t is query.x / 2 limited to [0, 1]. The second and
// fourth rows give raw values of 0.9999995 and 5e-8: inside the segment, but so near an end that
// the end itself is expected, with t exactly 1 or 0 and the matching end code.
TEST(SegmentClosestPoint, Table)
{
    const LineSegment3D segment(zq_Point3D(0, 0, 0), zq_Point3D(2, 0, 0));
    struct Case {
        zq_Point3D query;
        zq_Point3D point;
        double t;
        int endCode;
        double distance;
    } cases[] = {
        {{3, 1, 0}, {2, 0, 0}, 1.0, LineSegment3D::AT_END, std::sqrt(2.0)},
        {{2 * 0.9999995, 1, 0}, {2, 0, 0}, 1.0, LineSegment3D::AT_END, 1.0},
        {{-1, 0, 1}, {0, 0, 0}, 0.0, LineSegment3D::AT_START, std::sqrt(2.0)},
        {{1e-7, 0, 1}, {0, 0, 0}, 0.0, LineSegment3D::AT_START, 1.0},
        {{1, 0, 3}, {1, 0, 0}, 0.5, LineSegment3D::INSIDE, 3.0},
    };
    for (const Case& c : cases) {
        zq_Point3D point;
        // No row expects -9 for t, so a parameter that closestPointTo leaves unwritten shows up as
        // a mismatch.
        double t = -9;
        int endCode = -9;
        const double distance = segment.closestPointTo(c.query, point, t, endCode);
        EXPECT_TRUE(point == c.point) << c.query.x;
        EXPECT_DOUBLE_EQ(t, c.t) << c.query.x;
        EXPECT_EQ(endCode, c.endCode) << c.query.x;
        EXPECT_NEAR(distance, c.distance, 1e-6) << c.query.x;
    }
}

TEST(SegmentClosestPoint, ZeroLengthSegmentGivesItsStart)
{
    // With equal ends the direction is zero, and projecting onto it would divide 0 by 0. The start
    // with t = 0 is expected instead, 2 away from the query.
    const LineSegment3D point(zq_Point3D(1, 1, 1), zq_Point3D(1, 1, 1));
    zq_Point3D closest;
    double t;
    int endCode;
    EXPECT_DOUBLE_EQ(point.closestPointTo(zq_Point3D(1, 1, 3), closest, t, endCode), 2.0);
    EXPECT_EQ(endCode, LineSegment3D::AT_START);
    EXPECT_EQ(t, 0.0);
}

TEST(CircleDistanceToPoint, PointOnTheAxis)
{
    // From a point on the axis the whole circle is equally far, so no single closest point exists.
    // The centre is expected in its place, while the distance is still the one to the circle:
    // height 1.5 and radius 2 give sqrt(2.25 + 4) = 2.5.
    const Circle3D circle(zq_Point3D(1, 2, 3), 2.0, zq_Point3D(0, 0, 1));
    zq_Point3D closest;
    EXPECT_DOUBLE_EQ(circle.distanceToPoint(zq_Point3D(1, 2, 4.5), closest), std::sqrt(1.5 * 1.5 + 4.0));
    EXPECT_TRUE(closest == circle.centre);
}

TEST(CircleDistanceToPoint, MatchesDenseSamplingOfTheCircle)
{
    std::mt19937 engine(21);
    std::uniform_real_distribution<double> coordinate(-3, 3);
    for (int trial = 0; trial < 200; ++trial) {
        zq_Point3D n(coordinate(engine), coordinate(engine), coordinate(engine));
        // A vector near zero has no dependable direction to normalize, so such draws are left out.
        if (n.magnitude() < 0.1)
            continue;
        n.normalize();
        const Circle3D circle(zq_Point3D(coordinate(engine), coordinate(engine), coordinate(engine)), 1.5, n);
        const zq_Point3D q(coordinate(engine), coordinate(engine), coordinate(engine));
        zq_Point3D closest;
        const double distance = circle.distanceToPoint(q, closest);
        // Being 1.5 from the centre and in the plane through it together put the closest point on
        // the circle. The third check ties the returned distance to that point.
        EXPECT_NEAR(closest.distance(circle.centre), 1.5, 1e-12);
        EXPECT_NEAR(dotProduct(closest - circle.centre, n), 0.0, 1e-12);
        EXPECT_NEAR(closest.distance(q), distance, 1e-12);

        // u and v span the circle's plane. The helper axis must not be nearly parallel to n, or
        // the cross product shrinks towards zero; when |n.x| is 0.9 or more, |n.y| is below 0.44,
        // so the y axis serves. v needs no scaling, as n and u are perpendicular unit vectors.
        const zq_Point3D u = crossProduct(n, std::fabs(n.x) < 0.9 ? zq_Point3D(1, 0, 0) : zq_Point3D(0, 1, 0)).getUnitVector();
        const zq_Point3D v = crossProduct(n, u);
        double sampled = 1e300;
        const int samples = 20000;
        for (int k = 0; k < samples; ++k) {
            const double phi = 2 * PI * k / samples;
            const zq_Point3D p = circle.centre + 1.5 * (std::cos(phi) * u + std::sin(phi) * v);
            sampled = std::min(sampled, p.distance(q));
        }
        // No sampled point can be nearer than the true minimum, so only rounding is allowed for
        // here. In the other direction the nearest sample is at most half a step, about 1.6e-4
        // radians, from the closest point, and the excess grows with the square of that angle
        // unless q is almost on the circle.
        EXPECT_LE(distance, sampled + 1e-12);
        EXPECT_GT(distance, sampled - 1e-6);
    }
}

TEST(CircleProjectedSegment, CrossingsTable)
{
    const Circle3D circle(zq_Point3D(0, 0, 0), 1.0, zq_Point3D(0, 0, 1));
    // From x = -2 to 2 the unit circle is met at x = -1 and 1, hence t = 0.25 and 0.75 in
    // ascending order. A tangent line counts as two equal crossings, a start lying on the circle
    // counts with t = 0, and a segment wholly inside or of zero length has none.
    struct Case {
        zq_Point3D start, end;
        int count;
        double t0, t1;
    } cases[] = {
        {{-2, 0, 0}, {2, 0, 0}, 2, 0.25, 0.75},
        {{0, 0, 0}, {2, 0, 0}, 1, 0.5, 0},
        {{-2, 0, 0}, {0, 0, 0}, 1, 0.5, 0},
        {{-2, 1, 0}, {2, 1, 0}, 2, 0.5, 0.5},
        {{-2, 1.5, 0}, {2, 1.5, 0}, 0, 0, 0},
        {{0, 0, 0}, {0.5, 0, 0}, 0, 0, 0},
        {{1, 0, 0}, {3, 0, 0}, 1, 0, 0},
        {{0, 0, 0}, {0, 0, 0}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        zq_Point3D points[2];
        double params[2];
        const LineSegment3D segment(c.start, c.end);
        const int count = circle.intersectProjectedSegment(segment, points, params);
        ASSERT_EQ(count, c.count) << c.start.x << "," << c.start.y << " -> " << c.end.x;
        // Only the first count entries are read; t0 and t1 are fillers in rows with fewer
        // crossings.
        if (count >= 1) {
            EXPECT_NEAR(params[0], c.t0, 1e-9);
            EXPECT_NEAR(points[0].magnitude(), 1.0, 1e-9);
        }
        if (count == 2) {
            EXPECT_NEAR(params[1], c.t1, 1e-9);
            EXPECT_NEAR(points[1].magnitude(), 1.0, 1e-9);
        }
    }
}
