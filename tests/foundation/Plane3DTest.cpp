/*
 * Checks planes kept as a unit normal (a, b, c) and an offset d, where a point p lies on the plane
 * when dot(normal, p) equals d. Two helpers build planes from three points, so the projection,
 * angle and crossing tests all rest on setFromThreePoints. The order of the points fixes the side
 * the normal points to, and with it the sign of the angles. The tables then cover input with no
 * unique answer, such as collinear points, equal directions and segments parallel to the plane.
 */
#include "foundation/Plane3D.h"

#include <cmath>

#include <gtest/gtest.h>

namespace {
const double PI = 4.0 * std::atan(1.0);

Plane3D planeThrough(const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3)
{
    Plane3D plane;
    plane.setFromThreePoints(p1, p2, p3);
    return plane;
}

// The normal is (p2 - p1) x (p3 - p1), here x cross y = +z. Swapping the last two points would
// turn it to -z and reverse the expected angles.
Plane3D planeZ0()
{
    return planeThrough(zq_Point3D(0, 0, 0), zq_Point3D(1, 0, 0), zq_Point3D(0, 1, 0));
}
}

TEST(Plane3D, ThroughThreePoints)
{
    const Plane3D z0 = planeZ0();
    EXPECT_EQ(z0.a, 0.0);
    EXPECT_EQ(z0.b, 0.0);
    EXPECT_EQ(z0.c, 1.0);
    EXPECT_EQ(z0.d, 0.0);

    // Points on the z axis have a zero cross product, so the normal comes from a fallback. This
    // pins its direction to -x, not only its length.
    const Plane3D down = planeThrough(zq_Point3D(0, 0, 0), zq_Point3D(0, 0, -1), zq_Point3D(0, 0, -2));
    EXPECT_NEAR(down.a, -1.0, 1e-15);
    EXPECT_NEAR(down.b, 0.0, 1e-15);
    EXPECT_NEAR(down.c, 0.0, 1e-15);

    // The edges (-1, 1, 0) and (-1, 0, 1) cross to (1, 1, 1), of length sqrt(3). Then d = n . (1,
    // 0, 0) = 1 / sqrt(3).
    const Plane3D tilted = planeThrough(zq_Point3D(1, 0, 0), zq_Point3D(0, 1, 0), zq_Point3D(0, 0, 1));
    EXPECT_NEAR(tilted.a, 1.0 / std::sqrt(3.0), 1e-15);
    EXPECT_NEAR(tilted.d, 1.0 / std::sqrt(3.0), 1e-15);
}

TEST(Plane3D, CollinearAndCoincidingPointsGiveAUnitNormalAcrossTheLine)
{
    struct Case {
        zq_Point3D p1, p2, p3;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
        {{0, 0, 0}, {0, 3, 0}, {0, -1, 0}},
        {{1, 1, 1}, {1, 1, 5}, {1, 1, 2}},
        {{1, 2, 3}, {1, 2, 3}, {4, 5, 6}},
        {{1, 2, 3}, {4, 5, 6}, {1, 2, 3}},
        {{4, 5, 6}, {1, 2, 3}, {1, 2, 3}},
        {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, -2}},
    };
    for (const Case& c : cases) {
        const Plane3D plane = planeThrough(c.p1, c.p2, c.p3);
        const zq_Point3D n = plane.getNormal();
        // Normalising a zero cross product would give NaN in the normal and in d.
        ASSERT_TRUE(std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z) && std::isfinite(plane.d));
        EXPECT_NEAR(n.magnitude(), 1.0, 1e-12);
        for (const zq_Point3D& p : {c.p1, c.p2, c.p3})
            EXPECT_NEAR(dotProduct(n, p), plane.d, 1e-5);
    }
}

TEST(Plane3D, ProjectionAndFlip)
{
    Plane3D plane = planeThrough(zq_Point3D(0, 0, 2), zq_Point3D(1, 0, 2), zq_Point3D(0, 1, 2));
    const zq_Point3D q = plane.projectPoint(zq_Point3D(3, -4, 7));
    EXPECT_EQ(q.x, 3.0);
    EXPECT_EQ(q.y, -4.0);
    EXPECT_EQ(q.z, 2.0);
    // Flipping negates the normal and d together, so the same points satisfy the equation and the
    // projection still lands on z = 2.
    plane.flip();
    EXPECT_EQ(plane.c, -1.0);
    EXPECT_EQ(plane.d, -2.0);
    EXPECT_EQ(plane.projectPoint(zq_Point3D(3, -4, 7)).z, 2.0);
}

TEST(Plane3D, AngleAroundNormalTable)
{
    const Plane3D z0 = planeZ0();
    Plane3D flipped = z0;
    flipped.flip();
    const zq_Point3D origin(0, 0, 0);
    struct Case {
        Plane3D plane;
        zq_Point3D A, apex, B;
        // Counterclockwise angle from A to B seen against the normal, so flipping the plane turns
        // PI / 2 into 3 PI / 2. Equal directions give a full turn when the points differ, as for
        // (1, 0, 0) and (2, 0, 0), but 0 when A and B coincide.
        double angle;
    } cases[] = {
        {z0, {1, 0, 0}, origin, {0, 1, 0}, PI / 2},
        {z0, {0, 1, 0}, origin, {1, 0, 0}, 3 * PI / 2},
        {z0, {1, 0, 0}, origin, {2, 0, 0}, 2 * PI},
        {z0, {1, 0, 0}, origin, {-3, 0, 0}, PI},
        {z0, {1, 0, 0}, origin, {1, 0, 0}, 0.0},
        {z0, {1, 0, 0}, origin, {-1, -1, 0}, 5 * PI / 4},
        {flipped, {1, 0, 0}, origin, {0, 1, 0}, 3 * PI / 2},
        {z0, {2, 1, 0}, {1, 1, 0}, {1, 2, 0}, PI / 2},
        // A point on the apex has no direction.
        {z0, {0, 0, 0}, origin, {1, 0, 0}, 0.0},
    };
    for (const Case& c : cases) {
        const double angle = c.plane.angleAroundNormal(c.A, c.apex, c.B);
        EXPECT_NEAR(angle, c.angle, 1e-12);
    }
}

TEST(Plane3D, SegmentCrossingTable)
{
    const Plane3D z0 = planeZ0();
    struct Case {
        zq_Point3D from, to;
        short crossed;
        zq_Point3D point;
        // Fraction of the way from start to end. From z = -1 to z = 1e-7 it is 1 / (1 + 1e-7),
        // just short of 1, yet the end code is already AT_END.
        double t;
        int endCode;
    } cases[] = {
        {{0, 0, -1}, {0, 0, 1}, 1, {0, 0, 0}, 0.5, LineSegment3D::INSIDE},
        {{0, 0, -1}, {0, 0, 1e-7}, 1, {0, 0, 0}, 1.0 / (1.0 + 1e-7), LineSegment3D::AT_END},
        {{1, 2, 0}, {1, 2, 5}, 1, {1, 2, 0}, 0.0, LineSegment3D::AT_START},
        {{0, 0, 1}, {0, 0, 2}, 0, {}, 0, 0},
        {{0, 0, 1}, {5, 0, 1}, 0, {}, 0, 0},
        {{0, 0, 1}, {1, 0, 1 + 1e-7}, 0, {}, 0, 0},
    };
    for (const Case& c : cases) {
        zq_Point3D point;
        // No row expects -7, so a reported crossing that leaves t unset fails.
        double t = -7.0;
        int endCode = -7;
        ASSERT_EQ(z0.intersectSegment(LineSegment3D(c.from, c.to), point, t, endCode), c.crossed);
        if (!c.crossed)
            continue;
        EXPECT_NEAR(point.x, c.point.x, 1e-15);
        EXPECT_NEAR(point.y, c.point.y, 1e-15);
        EXPECT_NEAR(point.z, c.point.z, 1e-15);
        EXPECT_NEAR(t, c.t, 1e-15);
        EXPECT_EQ(endCode, c.endCode);
    }
}

TEST(Plane3D, ProjectedSegmentLiesInThePlane)
{
    const Plane3D plane = planeThrough(zq_Point3D(1, 0, 0), zq_Point3D(0, 1, 0), zq_Point3D(0, 0, 1));
    LineSegment3D projected;
    plane.projectSegment(LineSegment3D(zq_Point3D(3, -1, 2), zq_Point3D(-2, 4, 0.5)), projected);
    for (const zq_Point3D& p : {projected.start, projected.end, projected.origin})
        EXPECT_NEAR(dotProduct(plane.getNormal(), p), plane.d, 1e-14);
    // Point equality allows a millionth per coordinate, while the direction below is compared
    // exactly: it is end minus start, not normalised.
    EXPECT_EQ(projected.origin, projected.start);
    const zq_Point3D difference = projected.end - projected.start;
    EXPECT_EQ(projected.direction.x, difference.x);
    EXPECT_EQ(projected.direction.y, difference.y);
    EXPECT_EQ(projected.direction.z, difference.z);
}
