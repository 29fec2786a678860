#include "foundation/CirclesTangentTo3Circles.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {
using Solver = int (*)(const zq_Point3D&, const zq_Point3D&, const zq_Point3D&, zq_Point3D[2]);
const Solver SOLVERS[2] = {computeCirclesTangentTo3Circles, computeCirclesTangentTo3Circles2};

// | |p - c| - (R + r) | relative to the lengths involved, evaluated in long double.
long double tangencyResidual(const zq_Point3D& solution, const zq_Point3D& circle)
{
    const long double dx = (long double)solution.x - circle.x;
    const long double dy = (long double)solution.y - circle.y;
    const long double distance = std::sqrt(dx * dx + dy * dy);
    const long double sum = (long double)solution.z + circle.z;
    const long double scale = std::max({1.0L, distance, std::fabs(sum)});
    return std::fabs(distance - sum) / scale;
}

void expectTangentToAll(const zq_Point3D solutions[], int count, const zq_Point3D circles[3])
{
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(isFinite(solutions[i]));
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(tangencyResidual(solutions[i], circles[k]), 1e-9L) << "solution " << i << " circle " << k;
        }
    }
}

// Independent long-double solve: subtract the first circle's equation from the others, solve the two
// linear equations for the centre in terms of the radius rho and substitute into the first equation.
// Keeps the radii with rho + (smallest input radius) > 0, the side on which the solvers report circles.
// Needs non-collinear centres. Returns false when a root lies too close to a decision boundary.
bool oracleRadii(const zq_Point3D c[3], std::vector<long double>& radii)
{
    typedef long double R;
    R A[2][3], k[2];
    for (int i = 1; i <= 2; ++i) {
        A[i - 1][0] = 2.0L * ((R)c[i].x - c[0].x);
        A[i - 1][1] = 2.0L * ((R)c[i].y - c[0].y);
        A[i - 1][2] = 2.0L * ((R)c[i].z - c[0].z);
        k[i - 1] = ((R)c[i].x * c[i].x + (R)c[i].y * c[i].y - (R)c[i].z * c[i].z) -
                   ((R)c[0].x * c[0].x + (R)c[0].y * c[0].y - (R)c[0].z * c[0].z);
    }
    const R det = A[0][0] * A[1][1] - A[0][1] * A[1][0];
    // x = x0 + x1 rho, y = y0 + y1 rho
    const R x0 = (k[0] * A[1][1] - A[0][1] * k[1]) / det, x1 = (-A[0][2] * A[1][1] + A[0][1] * A[1][2]) / det;
    const R y0 = (A[0][0] * k[1] - A[1][0] * k[0]) / det, y1 = (-A[0][0] * A[1][2] + A[1][0] * A[0][2]) / det;
    const R ex = x0 - c[0].x, ey = y0 - c[0].y;
    const R a = x1 * x1 + y1 * y1 - 1.0L;
    const R b = 2.0L * (ex * x1 + ey * y1) - 2.0L * c[0].z;
    const R cc = ex * ex + ey * ey - (R)c[0].z * c[0].z;
    const R D = b * b - 4.0L * a * cc;
    const R scale = b * b + std::fabs(4.0L * a * cc);
    if (std::fabs(D) <= 1e-9L * scale || std::fabs(a) <= 1e-9L)
        return false;
    radii.clear();
    if (D < 0)
        return true;
    const R smallest = std::min({(R)c[0].z, (R)c[1].z, (R)c[2].z});
    for (R sign : {1.0L, -1.0L}) {
        const R rho = (-b + sign * std::sqrt(D)) / (2.0L * a);
        if (std::fabs(rho + smallest) <= 1e-9L * (1.0L + std::fabs(rho)))
            return false;
        if (rho + smallest > 0)
            radii.push_back(rho);
    }
    std::sort(radii.begin(), radii.end());
    return true;
}
}

TEST(CirclesTangentTo3Circles, WorkedExamples)
{
    struct Case {
        zq_Point3D circles[3];
        int count;
        zq_Point3D expected[2];
        double tolerance;
    } cases[] = {
        {{{0, 0, 1}, {4, 0, 1}, {0, 4, 1}}, 1, {{2, 2, 2 * std::sqrt(2.0) - 1}}, 1e-14},
        // Collinear centres along x: the y coordinate is the free variable.
        {{{0, 0, 1}, {3, 0, 0.2}, {6, 0, 1}}, 2, {{3, 5.225, 5.025}, {3, -5.225, 5.025}}, 1e-12},
        {{{0, 0, 0.5}, {3, 0, 0.2}, {7, 0, 1}}, 2, {{2.65, 11.3446022, 11.15}, {2.65, -11.3446022, 11.15}}, 1e-7},
        // Collinear centres along y: x is the free variable.
        {{{0, 0, 0.2}, {0, 3, 0.1}, {0, 7, 0.2}}, 2, {{59.9479149, 3.5, 59.85}, {-59.9479149, 3.5, 59.85}}, 1e-7},
        {{{0, 0, 0.5}, {3, 1, 0.5}, {1, 4, 1}}, 1, {{1.144964, 1.565109, 1.439203}}, 1e-6},
    };
    for (const Case& c : cases)
        for (Solver solve : SOLVERS) {
            zq_Point3D out[2];
            const int count = solve(c.circles[0], c.circles[1], c.circles[2], out);
            ASSERT_EQ(count, c.count);
            for (int i = 0; i < count; ++i) {
                EXPECT_NEAR(out[i].x, c.expected[i].x, c.tolerance);
                EXPECT_NEAR(out[i].y, c.expected[i].y, c.tolerance);
                EXPECT_NEAR(out[i].z, c.expected[i].z, c.tolerance);
            }
            expectTangentToAll(out, count, c.circles);
        }
}

TEST(CirclesTangentTo3Circles, DegenerateInputsGiveNoCircle)
{
    const zq_Point3D cases[][3] = {
        // Equal circles on a line: the two linear equations are dependent.
        {{0, 0, 1}, {2, 0, 1}, {5, 0, 1}},
        // Concentric circles.
        {{1, 1, 1}, {1, 1, 2}, {1, 1, 3}},
        // Three copies of one circle.
        {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}},
    };
    for (const auto& circles : cases)
        for (Solver solve : SOLVERS) {
            zq_Point3D out[2];
            EXPECT_EQ(solve(circles[0], circles[1], circles[2], out), 0);
        }
}

TEST(CirclesTangentTo3Circles, CommonTangentLineLeavesOnlyTheFiniteCircle)
{
    // Each triple touches the line y = 0 from above: the second solution degenerates into that line.
    const zq_Point3D cases[][3] = {
        {{0, 0.5, 0.5}, {3, 0.5, 0.5}, {6, 1.5, 1.5}},
        {{-2, 1, 1}, {2, 1, 1}, {0, 0.25, 0.25}},
        {{0, 1.2, 1.2}, {1, 0.3, 0.3}, {5, 2, 2}},
    };
    for (const auto& circles : cases)
        for (Solver solve : SOLVERS) {
            zq_Point3D out[2];
            const int count = solve(circles[0], circles[1], circles[2], out);
            EXPECT_EQ(count, 1);
            expectTangentToAll(out, count, circles);
        }
}

TEST(CirclesTangentTo3Circles, BaseRuleTable)
{
    // The variants differ only when r0 and r1 are equal and below r2.
    const zq_Point3D circles[3] = {{0, 0, 0.5}, {3, 1, 0.5}, {1, 4, 1}};
    zq_Point3D first[2], second[2];
    ASSERT_EQ(computeCirclesTangentTo3Circles(circles[0], circles[1], circles[2], first), 1);
    ASSERT_EQ(computeCirclesTangentTo3Circles2(circles[0], circles[1], circles[2], second), 1);
    EXPECT_NEAR(first[0].x, second[0].x, 1e-12);
    EXPECT_NEAR(first[0].y, second[0].y, 1e-12);
    EXPECT_NEAR(first[0].z, second[0].z, 1e-12);
}

TEST(CirclesTangentTo3Circles, RandomTriplesAgreeWithTheLongDoubleOracle)
{
    std::mt19937 engine(2024);
    std::uniform_real_distribution<double> coordinate(-10.0, 10.0);
    std::uniform_real_distribution<double> radius(0.1, 3.0);
    int compared = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        zq_Point3D circles[3];
        for (zq_Point3D& c : circles)
            c = zq_Point3D(coordinate(engine), coordinate(engine), radius(engine));
        const double area = (circles[1].x - circles[0].x) * (circles[2].y - circles[0].y) -
                            (circles[2].x - circles[0].x) * (circles[1].y - circles[0].y);
        for (Solver solve : SOLVERS) {
            zq_Point3D out[2];
            const int count = solve(circles[0], circles[1], circles[2], out);
            ASSERT_GE(count, 0);
            ASSERT_LE(count, 2);
            expectTangentToAll(out, count, circles);
            std::vector<long double> expected;
            if (std::fabs(area) < 1e-3 || !oracleRadii(circles, expected))
                continue;
            ++compared;
            ASSERT_EQ(count, (int)expected.size()) << "trial " << trial;
            std::vector<long double> radii;
            for (int i = 0; i < count; ++i)
                radii.push_back(out[i].z);
            std::sort(radii.begin(), radii.end());
            for (int i = 0; i < count; ++i)
                EXPECT_NEAR((double)radii[i], (double)expected[i], 1e-8 * (1.0 + std::fabs((double)expected[i])));
        }
    }
    EXPECT_GT(compared, 30000);
}

TEST(CirclesTangentTo3Circles, EqualSmallRadiiBelowTheThirdStayExternallyTangent)
{
    // Here the second variant takes the largest circle as base, so a root with a positive distance to
    // the base centre may still be internally tangent to the others; such roots are not circles.
    std::mt19937 engine(99);
    std::uniform_real_distribution<double> coordinate(-5.0, 5.0);
    std::uniform_real_distribution<double> radius(0.1, 1.0);
    std::uniform_real_distribution<double> extra(0.5, 3.0);
    int found = 0;
    for (int trial = 0; trial < 5000; ++trial) {
        const double small = radius(engine);
        const zq_Point3D circles[3] = {{coordinate(engine), coordinate(engine), small},
                                       {coordinate(engine), coordinate(engine), small},
                                       {coordinate(engine), coordinate(engine), small + extra(engine)}};
        for (Solver solve : SOLVERS) {
            zq_Point3D out[2];
            const int count = solve(circles[0], circles[1], circles[2], out);
            found += count;
            expectTangentToAll(out, count, circles);
        }
    }
    EXPECT_GT(found, 1000);
}
