// Invariants of the sphere measures on generated balls: the intersection circle lies on both
// spheres, caps and lenses match their closed forms, Girard areas match the solid-angle formula,
// the eight octant triangles cover the sphere and the three-sphere points match trilateration.
#include "foundation/Sphere.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

namespace {
const double PI = 3.141592653589793;

// Source of random balls and directions. The engine is the only state, so each value depends on
// the calls before it, and adding or moving a call changes the later trials of that test. Each
// test seeds its own instance, which keeps the tests independent of their running order.
class RandomGeometry {
public:
    explicit RandomGeometry(unsigned seed) : engine_(seed) {}
    double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
    zq_Point3D point(double extent) { return zq_Point3D(uniform(-extent, extent), uniform(-extent, extent), uniform(-extent, extent)); }
    zq_Point3D unitVector()
    {
        // Draws from the cube until the point falls inside the unit ball, which makes the
        // directions uniform; normalising points of the whole cube would favour its corners. About
        // half the draws pass. The lower bound 0.1 avoids dividing by a tiny length.
        for (;;) {
            const zq_Point3D p = point(1.0);
            const double m = p.magnitude();
            if (m > 0.1 && m < 1.0)
                return p / m;
        }
    }

private:
    std::mt19937 engine_;
};

// Two unit vectors completing n to an orthonormal frame.
void frameAround(const zq_Point3D& n, zq_Point3D& u, zq_Point3D& v)
{
    // The helper axis must not be nearly parallel to n, or the cross product would shrink towards
    // zero. With |n.x| below 0.9 its length is at least sqrt(1 - 0.81), about 0.44; otherwise
    // |n.y| is at most 0.44 and the y axis serves.
    const zq_Point3D helper = std::fabs(n.x) < 0.9 ? zq_Point3D(1, 0, 0) : zq_Point3D(0, 1, 0);
    u = crossProduct(n, helper).getUnitVector();
    // n and u are perpendicular unit vectors, so v has unit length without normalising.
    v = crossProduct(n, u);
}

// Solid angle of the triangle of unit vectors a, b, c (Van Oosterom and Strackee).
double solidAngle(const zq_Point3D& a, const zq_Point3D& b, const zq_Point3D& c)
{
    // The absolute value makes the result independent of the order of the corners. For the octant
    // both numerator and denominator are 1, so the angle is 2 atan2(1, 1) = PI / 2. With a
    // negative denominator atan2 still picks the right quadrant, giving angles above PI.
    const double numerator = std::fabs(dotProduct(a, crossProduct(b, c)));
    const double denominator = 1.0 + dotProduct(a, b) + dotProduct(b, c) + dotProduct(c, a);
    double omega = 2.0 * std::atan2(numerator, denominator);
    return omega < 0 ? omega + 4.0 * PI : omega;
}

// Holds only for spheres that cross, |r1 - r2| < d < r1 + r2; callers handle separate and nested
// balls themselves. For r1 = r2 = d = 1 the overlap is 1 and the bracket is 5, giving 5 PI / 12.
double textbookLensVolume(double r1, double r2, double d)
{
    const double overlap = r1 + r2 - d;
    return PI * overlap * overlap * (d * d + 2 * d * r2 - 3 * r2 * r2 + 2 * d * r1 + 6 * r1 * r2 - 3 * r1 * r1) / (12 * d);
}
} // namespace

TEST(SphereIntersectProperties, CirclePointsLieOnBothSpheres)
{
    RandomGeometry random(11);
    int circles = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const Sphere a(random.point(10), random.uniform(0.5, 3));
        const Sphere b(a.centre + random.uniform(0, 6) * random.unitVector(), random.uniform(0.5, 3));
        Circle3D circle;
        if (a.intersect(b, circle) != Sphere::CIRCLE)
            continue;
        ++circles;
        ASSERT_NEAR(circle.normal.magnitude(), 1.0, 1e-12);
        // Two unit vectors with dot product 1 are equal, so this fixes the direction of the
        // normal, from a to b, and not only its axis.
        ASSERT_NEAR(dotProduct(circle.normal, (b.centre - a.centre).getUnitVector()), 1.0, 1e-12);
        zq_Point3D u, v;
        frameAround(circle.normal, u, v);
        for (int k = 0; k < 8; ++k) {
            // Eight points in steps of 45 degrees around the circle, built from the frame (u, v)
            // in its plane.
            const double phi = k * PI / 4;
            const zq_Point3D p = circle.centre + circle.radius * (std::cos(phi) * u + std::sin(phi) * v);
            ASSERT_NEAR(a.distanceToPoint(p), 0.0, 1e-9 * a.radius) << "trial " << trial;
            ASSERT_NEAR(b.distanceToPoint(p), 0.0, 1e-9 * b.radius) << "trial " << trial;
        }
    }
    // Trials without a circle are skipped, so this makes sure that enough of them reached the
    // checks above.
    EXPECT_GT(circles, 500);
}

TEST(SphereIntersectProperties, TangentPairsGiveAFiniteCircleOrNone)
{
    RandomGeometry random(12);
    for (int trial = 0; trial < 4000; ++trial) {
        const double r1 = random.uniform(0.5, 3), r2 = random.uniform(0.5, 3);
        // Even trials touch from outside, odd ones from inside. Rounding in d and in the centres
        // decides which code comes back, so only trials that report a circle are checked further.
        const bool outside = trial % 2 == 0;
        const double d = outside ? r1 + r2 : std::fabs(r1 - r2);
        const Sphere a(random.point(10), r1);
        const Sphere b(a.centre + d * random.unitVector(), r2);
        Circle3D circle;
        const int code = a.intersect(b, circle);
        if (code != Sphere::CIRCLE)
            continue;
        ASSERT_TRUE(std::isfinite(circle.radius)) << "trial " << trial;
        // The radius is the square root of a rounding residue: small, not necessarily tiny.
        ASSERT_LE(circle.radius, 1e-4 * (r1 + r2)) << "trial " << trial;
        ASSERT_NEAR(a.distanceToPoint(circle.centre), 0.0, 1e-9) << "trial " << trial;
        const double cap = a.capAreaInsideSphere(b);
        ASSERT_TRUE(std::isfinite(cap));
        // At outside contact, or when a is the larger ball, b covers just the touching point of a.
        // When a is the smaller one it lies wholly inside b, and its full surface counts.
        const double expected = (outside || r1 > r2) ? 0.0 : 4 * PI * r1 * r1;
        ASSERT_NEAR(cap, expected, 1e-6 * r1 * r1) << "trial " << trial;
    }
}

TEST(SphereCapProperties, CapAreaMatchesTheClosedForm)
{
    RandomGeometry random(13);
    for (int trial = 0; trial < 2000; ++trial) {
        const double r1 = random.uniform(0.5, 3), r2 = random.uniform(0.5, 3), d = random.uniform(0.01, 7);
        const Sphere a(random.point(10), r1);
        const Sphere b(a.centre + d * random.unitVector(), r2);
        double expected;
        if (d >= r1 + r2 || r1 >= r2 + d)
            expected = 0.0;
        else if (r2 >= r1 + d)
            expected = 4 * PI * r1 * r1;
        else {
            // Signed distance from the centre of a to the cutting plane, towards b. It goes
            // negative when b covers more than half of a: r1 = 1, r2 = 1.5, d = 1 gives h = -0.125
            // and a cap of height 1.125.
            const double h = (d * d + r1 * r1 - r2 * r2) / (2 * d);
            expected = 2 * PI * r1 * (r1 - h);
        }
        ASSERT_NEAR(a.capAreaInsideSphere(b), expected, 1e-9 * r1 * r1) << "trial " << trial;
    }
}

TEST(SphereLensProperties, LensVolumeMatchesTheTextbookFormula)
{
    RandomGeometry random(14);
    int lenses = 0;
    for (int trial = 0; trial < 2000; ++trial) {
        const double r1 = random.uniform(0.5, 3), r2 = random.uniform(0.5, 3), d = random.uniform(0.01, 7);
        const Sphere a(random.point(10), r1);
        const Sphere b(a.centre + d * random.unitVector(), r2);
        // Measured again from the stored centres, because rounding in placing b shifts the
        // distance slightly from d. The case below is chosen by the distance that
        // computeLensVolume can see.
        const double actualD = a.centre.distance(b.centre);
        double expected;
        if (actualD >= r1 + r2)
            expected = 0.0;
        else if (actualD <= std::fabs(r1 - r2))
            expected = 4 * PI / 3 * std::pow(std::min(r1, r2), 3);
        else {
            expected = textbookLensVolume(r1, r2, actualD);
            ++lenses;
        }
        const double volume = computeLensVolume(a, b);
        ASSERT_NEAR(volume, expected, 1e-9 * std::pow(r1 + r2, 3)) << "trial " << trial;
        // Swapping the balls must not change the volume, with a tighter tolerance than against the
        // formula.
        ASSERT_NEAR(volume, computeLensVolume(b, a), 1e-12 * std::pow(r1 + r2, 3)) << "trial " << trial;
    }
    EXPECT_GT(lenses, 300);
}

TEST(SphereTriangleProperties, EightOctantTrianglesCoverTheSphere)
{
    RandomGeometry random(15);
    for (int trial = 0; trial < 100; ++trial) {
        const Sphere s(random.point(10), random.uniform(0.5, 3));
        zq_Point3D axes[3];
        axes[0] = random.unitVector();
        frameAround(axes[0], axes[1], axes[2]);
        double area = 0, volume = 0;
        for (int octant = 0; octant < 8; ++octant) {
            // Bit k of the octant number picks the negative end of axis k, so octant 5 (binary
            // 101) flips axes 0 and 2. The eight combinations tile the sphere once, without gaps
            // or overlaps.
            zq_Point3D p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = s.centre + ((octant >> k) & 1 ? -s.radius : s.radius) * axes[k];
            area += s.sphericalTriangleArea(p[0], p[1], p[2]);
            volume += s.sphericalTriangleSectorVolume(p[0], p[1], p[2]);
        }
        EXPECT_NEAR(area, 4 * PI * s.radius * s.radius, 1e-9) << "trial " << trial;
        EXPECT_NEAR(volume, 4 * PI / 3 * std::pow(s.radius, 3), 1e-9) << "trial " << trial;
    }
}

TEST(SphereTriangleProperties, GirardAreaMatchesTheSolidAngle)
{
    RandomGeometry random(16);
    for (int trial = 0; trial < 1000; ++trial) {
        const Sphere s(random.point(10), random.uniform(0.5, 3));
        const zq_Point3D a = random.unitVector(), b = random.unitVector(), c = random.unitVector();
        // Corners nearly in one plane with the centre give degenerate triangles, where the angles
        // are poorly determined, so they are left out.
        if (dotProduct(a, crossProduct(b, c)) == 0.0 || std::fabs(dotProduct(a, crossProduct(b, c))) < 1e-3)
            continue;
        // Girard's triangle is the small one: the solid angle below 2 pi.
        const double expected = solidAngle(a, b, c) * s.radius * s.radius;
        // The corners are passed as points on the sphere, not as unit directions.
        const double area = s.sphericalTriangleArea(s.centre + s.radius * a, s.centre + s.radius * b, s.centre + s.radius * c);
        ASSERT_NEAR(area, expected, 1e-9 * s.radius * s.radius) << "trial " << trial;
    }
}

TEST(ThreeSpherePointsProperties, AgreeWithTrilaterationInALocalFrame)
{
    RandomGeometry random(17);
    int withPoints = 0, without = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        // Local frame: c0 at the origin, c1 on the x axis, c2 in the xy plane.
        const double d = random.uniform(0.5, 4), i = random.uniform(-3, 3), j = random.uniform(0.5, 4);
        const double r[3] = {random.uniform(0.5, 3), random.uniform(0.5, 3), random.uniform(0.5, 3)};
        // Subtracting the equations of the first two spheres leaves x alone, and the third then
        // gives y. With unit radii, d = 1, i = 0 and j = 1 this yields x = y = 0.5 and zSquared =
        // 0.5. Both d and j are at least 0.5, so the divisions are well behaved and the centres
        // are never collinear.
        const double x = (r[0] * r[0] - r[1] * r[1] + d * d) / (2 * d);
        const double y = (r[0] * r[0] - r[2] * r[2] + i * i + j * j - 2 * i * x) / (2 * j);
        const double zSquared = r[0] * r[0] - x * x - y * y;
        // Close to zero, rounding alone could decide between no points and two.
        if (std::fabs(zSquared) < 1e-6)
            continue;

        const zq_Point3D origin = random.point(10);
        zq_Point3D e[3];
        e[0] = random.unitVector();
        frameAround(e[0], e[1], e[2]);
        // Carries local coordinates into the randomly placed and turned frame, so the function
        // under test gets no axis-aligned input.
        auto place = [&](double px, double py, double pz) { return origin + px * e[0] + py * e[1] + pz * e[2]; };
        const Sphere s0(origin, r[0]), s1(place(d, 0, 0), r[1]), s2(place(i, j, 0), r[2]);

        zq_Point3D points[2];
        const int count = computeIntersectionPointsOf3Spheres(s0, s1, s2, points);
        // A negative square means that the three spheres share no point.
        if (zSquared < 0) {
            EXPECT_EQ(count, 0) << "trial " << trial;
            ++without;
            continue;
        }
        ASSERT_EQ(count, 2) << "trial " << trial;
        ++withPoints;
        const zq_Point3D above = place(x, y, std::sqrt(zSquared)), below = place(x, y, -std::sqrt(zSquared));
        // The order of the two points isn't assumed. The second is compared with the opposite
        // candidate, so returning the same point twice would fail.
        const bool firstAbove = points[0].distance(above) < points[0].distance(below);
        EXPECT_LT(points[0].distance(firstAbove ? above : below), 1e-8) << "trial " << trial;
        EXPECT_LT(points[1].distance(firstAbove ? below : above), 1e-8) << "trial " << trial;
        for (const zq_Point3D& p : points)
            for (const Sphere* s : {&s0, &s1, &s2})
                EXPECT_NEAR(s->distanceToPoint(p), 0.0, 1e-8) << "trial " << trial;
    }
    // Both outcomes must occur often enough, or one branch could go untested.
    EXPECT_GT(withPoints, 300);
    EXPECT_GT(without, 300);
}

TEST(ThreeSpherePointsProperties, TouchingTriplesGiveTwoEqualPoints)
{
    // Unit spheres at the corners of an equilateral triangle of side 2 meet only at its centre.
    const double h = std::sqrt(3.0);
    zq_Point3D points[2];
    // The radius 2 / h, about 1.155, is the distance from each corner to the centre (1, 1 / h, 0),
    // as 1 + 1/3 = 4/3. The squared height over the plane is therefore zero up to rounding, and a
    // slightly negative value must still give two points.
    ASSERT_EQ(computeIntersectionPointsOf3Spheres(Sphere(0, 0, 0, 2 / h), Sphere(2, 0, 0, 2 / h), Sphere(1, h, 0, 2 / h), points), 2);
    EXPECT_TRUE(points[0] == zq_Point3D(1, 1 / h, 0));
    EXPECT_TRUE(points[1] == zq_Point3D(1, 1 / h, 0));
}

TEST(ThreeSpherePointsProperties, CollinearCentresAlongEachAxisGiveNoPoints)
{
    for (int axis = 0; axis < 3; ++axis) {
        zq_Point3D step;
        (axis == 0 ? step.x : axis == 1 ? step.y : step.z) = 1.0;
        zq_Point3D points[2];
        // The first centre is at the end of the row here and in the middle in the next call. The
        // spheres overlap pairwise, since the largest distance 2 is below 1.5 + 1.5, so a test of
        // pairs alone would not rule out a common point.
        EXPECT_EQ(computeIntersectionPointsOf3Spheres(Sphere(zq_Point3D(), 1.5), Sphere(step, 1.5), Sphere(2.0 * step, 1.5), points), 0);
        EXPECT_EQ(computeIntersectionPointsOf3Spheres(Sphere(zq_Point3D(), 1.5), Sphere(step, 1.5), Sphere(-1.0 * step, 1.5), points), 0);
    }
}
