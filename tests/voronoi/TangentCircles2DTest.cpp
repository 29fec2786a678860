// Tests of the planar tangent-circle numerics: tangency residuals on generated circles, agreement
// with the kernel's Apollonius solver, degenerate inversions, and tangent spheres of three balls.
#include "voronoi/edgetracing/TangentCircles2D.h"

#include "foundation/CirclesTangentTo3Circles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Q::GeometryTier;

namespace {

// A circle is stored as a point with its radius in z. The residual is zero when the circles touch
// from outside, that is when the centre distance equals the sum of the radii.
double tangencyResidual(const zq_Point3D& solution, const zq_Point3D& circle)
{
    double d = std::hypot(solution.x - circle.x, solution.y - circle.y);
    return std::fabs(d - (solution.z + circle.z));
}

// The same external tangency measure for spheres.
double sphereResidual(const Sphere& solution, const Sphere& ball)
{
    return std::fabs(solution.centre.distance(ball.centre) - (solution.radius + ball.radius));
}

} // namespace

TEST(TangentCircles2D, ThreeEqualCirclesOnARightAngle)
{
    zq_Point3D out1, out2;
    // The centre (2, 2) is 2*sqrt(2) from each given centre, so the radius is that less 1, about
    // 1.828. The larger circle around all three touches them from inside and is not counted.
    ASSERT_EQ(computeTangentCircles2D(zq_Point3D(0, 0, 1), zq_Point3D(4, 0, 1), zq_Point3D(0, 4, 1), out1, out2), 1);
    EXPECT_NEAR(out1.x, 2.0, 1e-12);
    EXPECT_NEAR(out1.y, 2.0, 1e-12);
    EXPECT_NEAR(out1.z, 2 * std::sqrt(2.0) - 1, 1e-12);
}

TEST(TangentCircles2D, GeneratedCirclesGiveTangentSolutionsAgreeingWithTheKernelSolver)
{
    std::mt19937 engine(11);
    std::uniform_real_distribution<double> position(-10.0, 10.0);
    std::uniform_real_distribution<double> radius(0.0, 3.0);
    int solved[3] = {0, 0, 0};
    for (int trial = 0; trial < 2000; ++trial) {
        zq_Point3D c[3];
        for (zq_Point3D& circle : c)
            circle = zq_Point3D(position(engine), position(engine), radius(engine));
        zq_Point3D out[2];
        int count = computeTangentCircles2D(c[0], c[1], c[2], out[0], out[1]);
        // These two checks must abort the test, since count is used as an index into solved and as
        // the bound for out.
        ASSERT_GE(count, 0);
        ASSERT_LE(count, 2);
        ++solved[count];
        for (int i = 0; i < count; ++i) {
            ASSERT_TRUE(std::isfinite(out[i].x) && std::isfinite(out[i].y) && std::isfinite(out[i].z));
            // The absolute rounding error grows with the size of the solution, so the tolerance
            // grows with its radius.
            double scale = 1.0 + std::fabs(out[i].z);
            for (const zq_Point3D& circle : c)
                EXPECT_LT(tangencyResidual(out[i], circle), 1e-8 * scale) << trial;
        }
        zq_Point3D kernel[2];
        int kernelCount = computeCirclesTangentTo3Circles2(c[0], c[1], c[2], kernel);
        // The two solvers agree on every solution of moderate size (huge circles are ill-conditioned).
        for (int k = 0; k < kernelCount; ++k) {
            // Solutions with a radius of zero or less are skipped as well. The comparison runs one
            // way: each remaining kernel solution must appear among the computed ones, while an
            // extra computed one is checked only by its residuals.
            if (std::fabs(kernel[k].z) > 1e3 || kernel[k].z <= 0.0)
                continue;
            bool matched = false;
            for (int i = 0; i < count; ++i)
                matched = matched || (std::hypot(kernel[k].x - out[i].x, kernel[k].y - out[i].y) < 1e-6 &&
                                      std::fabs(kernel[k].z - out[i].z) < 1e-6);
            EXPECT_TRUE(matched) << trial;
        }
    }
    // Makes sure the random circles reached both the one-solution and the two-solution outcome, so
    // the loops above were not empty.
    EXPECT_GT(solved[1], 0);
    EXPECT_GT(solved[2], 0);
}

TEST(TangentCircles2D, DegenerateInversionsGiveNoSolution)
{
    zq_Point3D base, inverted1, inverted2;
    // A circle that touches the inversion centre after the base radius is taken off: zero divisor.
    EXPECT_FALSE(invertAboutSmallestCircle(zq_Point3D(0, 0, 1), zq_Point3D(2, 0, 3), zq_Point3D(0, 9, 2), base,
                                           inverted1, inverted2));
    // The same circles through the full solver: the smallest has radius 1, which reduces the
    // second to radius 2 at distance 2, and 2^2 - 2^2 = 0. The count must be 0.
    zq_Point3D out1(7, 7, 7), out2(7, 7, 7);
    EXPECT_EQ(computeTangentCircles2D(zq_Point3D(0, 0, 1), zq_Point3D(2, 0, 3), zq_Point3D(0, 9, 2), out1, out2), 0);
    // One circle inside another: no common tangent lines.
    PlanarLine line1, line2;
    // The centres are 1 apart while the radii differ by 4; an outer tangent line needs a distance
    // of at least the difference.
    EXPECT_FALSE(computeCommonTangentLines(zq_Point3D(0, 0, 5), zq_Point3D(1, 0, 1), line1, line2));
    // Coincident equal circles have no centre line to fix a direction.
    EXPECT_FALSE(computeCommonTangentLines(zq_Point3D(0, 0, 1), zq_Point3D(0, 0, 1), line1, line2));
    // A ball that swallows the other two: nothing is tangent to all three from outside.
    EXPECT_EQ(computeTangentCircles2D(zq_Point3D(0, 0, 10), zq_Point3D(1, 0, 1), zq_Point3D(0, 1, 1), out1, out2), 0);
}

TEST(TangentCircles2D, CommonTangentLinesTouchBothCirclesFromTheirPositiveSide)
{
    // Unequal radii, equal radii, which make the two lines parallel, and a circle of radius zero,
    // which the lines must pass through.
    const zq_Point3D cases[][2] = {{{0, 0, 1}, {5, 0, 2}}, {{1, 2, 0.5}, {-3, 4, 0.5}}, {{0, 0, 0}, {3, 3, 1}}};
    for (const auto& pair : cases) {
        PlanarLine line1, line2;
        ASSERT_TRUE(computeCommonTangentLines(pair[0], pair[1], line1, line2));
        for (const PlanarLine* line : {&line1, &line2}) {
            // A unit normal lets the line's value at a centre be compared with a radius as a
            // distance.
            EXPECT_NEAR(std::hypot(line->a, line->b), 1.0, 1e-12);
            // The value has to be plus the radius at both centres, so the two circles lie on the
            // same side of the line.
            for (const zq_Point3D& circle : pair)
                EXPECT_NEAR(line->evaluate(circle.x, circle.y), circle.z, 1e-12);
        }
    }
}

TEST(TangentCircles2D, BaseIsTheSmallestCircleAndTheLaterOfEqualOnes)
{
    // The base is the expected index. For radii 1, 2, 1 it is 2, and for 1, 1, 3 it is 1, so a tie
    // goes to the later circle. The centres all differ, so the position alone identifies the
    // circle chosen.
    const struct {
        zq_Point3D c[3];
        int base;
    } cases[] = {
        {{{0, 0, 1}, {5, 0, 2}, {0, 5, 3}}, 0},
        {{{0, 0, 2}, {5, 0, 1}, {0, 5, 3}}, 1},
        {{{0, 0, 1}, {5, 0, 1}, {0, 5, 3}}, 1},
        {{{0, 0, 1}, {5, 0, 2}, {0, 5, 1}}, 2},
        {{{0, 0, 1}, {5, 0, 1}, {0, 5, 1}}, 2},
    };
    for (const auto& c : cases) {
        zq_Point3D base, inverted1, inverted2;
        ASSERT_TRUE(invertAboutSmallestCircle(c.c[0], c.c[1], c.c[2], base, inverted1, inverted2));
        EXPECT_EQ(base.x, c.c[c.base].x);
        EXPECT_EQ(base.y, c.c[c.base].y);
    }
}

TEST(TangentSphereOf3Balls, SolutionsAreTangentAndInTheCentresPlane)
{
    std::mt19937 engine(5);
    std::uniform_real_distribution<double> position(-6.0, 6.0);
    std::uniform_real_distribution<double> radius(0.5, 2.5);
    int found = 0;
    for (int trial = 0; trial < 500; ++trial) {
        Sphere s[3];
        for (Sphere& ball : s)
            ball = Sphere(zq_Point3D(position(engine), position(engine), position(engine)), radius(engine));
        Sphere out[2];
        int count = computeTangentSphereOf3Balls(s[0], s[1], s[2], out[0], out[1]);
        // Normal of the plane through the three centres, which random positions leave practically
        // never collinear.
        zq_Point3D normal = crossProduct(s[1].centre - s[0].centre, s[2].centre - s[0].centre).getUnitVector();
        for (int i = 0; i < count; ++i) {
            ++found;
            double scale = 1.0 + std::fabs(out[i].radius);
            for (const Sphere& ball : s)
                EXPECT_LT(sphereResidual(out[i], ball), 1e-8 * scale);
            // The distance of the solution's centre from that plane. Spheres tangent to three
            // balls form a whole family, and the solver has to return the members centred in the
            // plane.
            EXPECT_LT(std::fabs(dotProduct(normal, out[i].centre - s[0].centre)), 1e-8 * scale);
        }
    }
    // Guards against a solver that finds almost nothing, in which case the checks in the loop
    // would hardly run.
    EXPECT_GT(found, 100);
}

// Collinear centres span no unique plane and their cross product is zero, so the solver has to
// settle on some plane through the line. Trying each axis and a diagonal catches a choice that
// works only for some directions.
TEST(TangentSphereOf3Balls, CollinearCentresAlongAnyAxisStillGiveTwoTangentSpheres)
{
    const zq_Point3D directions[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    for (const zq_Point3D& d : directions) {
        zq_Point3D u = d.getUnitVector();
        Sphere s[3] = {Sphere(zq_Point3D(1, 2, 3), 0.5), Sphere(zq_Point3D(1, 2, 3) + 3.0 * u, 0.2),
                       Sphere(zq_Point3D(1, 2, 3) + 7.0 * u, 1.0)};
        Sphere out[2];
        ASSERT_EQ(computeTangentSphereOf3Balls(s[0], s[1], s[2], out[0], out[1]), 2);
        for (const Sphere& solution : out) {
            // With x measured along the line, subtracting the tangency equations gives 6x = 0.6R +
            // 9.21 and 14x = 48.25 - R, hence R = 11.15 and x = 2.65. The squared distance from
            // the line is 11.65^2 - 2.65^2 = 128.7, which is positive, so two mirrored spheres
            // share this radius.
            EXPECT_NEAR(solution.radius, 11.15, 1e-8);
            for (const Sphere& ball : s)
                EXPECT_LT(sphereResidual(solution, ball), 1e-8);
        }
    }
}
