// Minimum distance between a circle and a segment: the known cases and a bound from dense
// sampling of the segment (the result is never below the true minimum over the segment).
#include "foundation/Circle3D.h"
#include "foundation/LineSegment3D.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

TEST(CircleSegmentDistance, PerpendicularSegmentThroughTheCentreIsOneRadiusAway)
{
    // The segment runs along the axis, where a point at height z is sqrt(4 + z * z) from the whole
    // circle, so the minimum of 2 is at z = 0, a quarter of the way along. onCircle is not checked
    // because all circle points are equally near.
    const Circle3D circle(zq_Point3D(0, 0, 0), 2.0, zq_Point3D(0, 0, 1));
    zq_Point3D onCircle, onSegment;
    int endCode = -1;
    const double distance = circle.minDistanceToSegment(LineSegment3D(zq_Point3D(0, 0, -1), zq_Point3D(0, 0, 3)),
                                                        onCircle, onSegment, endCode);
    EXPECT_DOUBLE_EQ(distance, 2.0);
    EXPECT_TRUE(onSegment == zq_Point3D(0, 0, 0));
    EXPECT_EQ(endCode, LineSegment3D::INSIDE);
}

TEST(CircleSegmentDistance, PerpendicularSegmentAboveThePlaneUsesItsNearestPoint)
{
    // The same axis, but the segment stops at z = 1 before reaching the plane. The best height is
    // then its lower end, giving sqrt(4 + 1), and the end code must say so.
    const Circle3D circle(zq_Point3D(0, 0, 0), 2.0, zq_Point3D(0, 0, 1));
    zq_Point3D onCircle, onSegment;
    int endCode = -1;
    const double distance = circle.minDistanceToSegment(LineSegment3D(zq_Point3D(0, 0, 3), zq_Point3D(0, 0, 1)),
                                                        onCircle, onSegment, endCode);
    EXPECT_DOUBLE_EQ(distance, std::sqrt(5.0));
    EXPECT_TRUE(onSegment == zq_Point3D(0, 0, 1));
    EXPECT_EQ(endCode, LineSegment3D::AT_END);
}

TEST(CircleSegmentDistance, SegmentInThePlaneCrossingTheCircleTouchesIt)
{
    // The line x = 1.5 passes 0.5 from the centre of a unit circle and crosses it at y = 1 +
    // sqrt(0.75) and y = 1 - sqrt(0.75). Both crossings have distance zero, so the check on y
    // accepts either one.
    const Circle3D circle(zq_Point3D(1, 1, 1), 1.0, zq_Point3D(0, 0, 1));
    zq_Point3D onCircle, onSegment;
    int endCode = -1;
    const double distance = circle.minDistanceToSegment(LineSegment3D(zq_Point3D(1.5, -1, 1), zq_Point3D(1.5, 3, 1)),
                                                        onCircle, onSegment, endCode);
    EXPECT_NEAR(distance, 0.0, 1e-12);
    EXPECT_EQ(endCode, LineSegment3D::INSIDE);
    EXPECT_NEAR(onSegment.x, 1.5, 1e-12);
    EXPECT_NEAR(std::fabs(onSegment.y - 1.0), std::sqrt(0.75), 1e-12);
    EXPECT_TRUE(onCircle == onSegment);
}

TEST(CircleSegmentDistance, EndPointsWinWhenNearest)
{
    // The segment lies outside the circle and leads straight away from it, so its start is
    // nearest: 1.5 - 1 = 0.5.
    const Circle3D circle(zq_Point3D(0, 0, 0), 1.0, zq_Point3D(0, 0, 1));
    zq_Point3D onCircle, onSegment;
    int endCode = -1;
    const double distance = circle.minDistanceToSegment(LineSegment3D(zq_Point3D(1.5, 0, 0), zq_Point3D(4, 0, 0)),
                                                        onCircle, onSegment, endCode);
    EXPECT_DOUBLE_EQ(distance, 0.5);
    EXPECT_EQ(endCode, LineSegment3D::AT_START);
    EXPECT_TRUE(onCircle == zq_Point3D(1, 0, 0));
}

TEST(CircleSegmentDistance, NeverBelowTheSampledMinimumAndConsistent)
{
    // The fixed seed repeats the same trials on each run, so the trial number in a message is
    // enough to find a failing case again.
    std::mt19937 engine(31);
    std::uniform_real_distribution<double> coordinate(-3, 3);
    for (int trial = 0; trial < 300; ++trial) {
        zq_Point3D n(coordinate(engine), coordinate(engine), coordinate(engine));
        if (n.magnitude() < 0.1)
            continue;
        n.normalize();
        const Circle3D circle(zq_Point3D(coordinate(engine), coordinate(engine), coordinate(engine)), 1.2, n);
        const LineSegment3D segment(zq_Point3D(coordinate(engine), coordinate(engine), coordinate(engine)),
                                    zq_Point3D(coordinate(engine), coordinate(engine), coordinate(engine)));
        zq_Point3D onCircle, onSegment;
        int endCode = -1;
        const double distance = circle.minDistanceToSegment(segment, onCircle, onSegment, endCode);
        ASSERT_TRUE(std::isfinite(distance)) << "trial " << trial;
        // The two returned points must agree with the returned distance, and onCircle must keep
        // the radius of 1.2 from the centre.
        EXPECT_NEAR(onCircle.distance(onSegment), distance, 1e-9) << "trial " << trial;
        EXPECT_NEAR(onCircle.distance(circle.centre), 1.2, 1e-9) << "trial " << trial;
        zq_Point3D foot;
        double t;
        int code;
        // The distance from onSegment to its own closest point on the segment is zero only if it
        // lies on the segment, so this catches a point beyond either end.
        EXPECT_LT(segment.closestPointTo(onSegment, foot, t, code), 1e-9) << "trial " << trial;

        double sampled = 1e300;
        // k / 2000 scales the direction from 0 to 1. Only the segment is sampled: distanceToPoint
        // covers the whole circle for each sample, so a single loop is enough.
        for (int k = 0; k <= 2000; ++k) {
            zq_Point3D closest;
            sampled = std::min(sampled, circle.distanceToPoint(segment.start + (k / 2000.0) * segment.direction, closest));
        }
        // The samples can miss the best position by a fraction of a step, which puts their minimum
        // slightly above the true one; the 1e-3 allows for that. The bound is one-sided, so a
        // returned distance above the sampled minimum passes as well.
        EXPECT_GE(distance, sampled - 1e-3) << "trial " << trial;
    }
}
