// Planar rational quadratic curves built from end tangents and a passing point, against conics in
// closed form: every point of the curve satisfies the conic's equation, the quarter circle has the
// middle weight sqrt(0.5), and degenerate input falls back to the straight segment. Line crossings
// and the independence of copies.
#include "foundation/LineIntersection2D.h"
#include "foundation/zq_RQBzCurve2D.h"

#include <cmath>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace {

const double CLOSED_FORM_TOLERANCE = 1e-12;
// Conics evaluated at curve points: the residual of the implicit equation, relative to its terms.
const double ON_CONIC_TOLERANCE = 1e-9;

// The point of the rational curve at t, from its definition.
zq_Point2D rationalPoint(const zq_RBzCurve2D& curve, double t)
{
    const double basis[3] = {(1 - t) * (1 - t), 2 * t * (1 - t), t * t};
    double x = 0, y = 0, sum = 0;
    for (int i = 0; i < 3; ++i) {
        const double w = curve.weights[i] * basis[i];
        x += w * curve.controlPoints[i].x;
        y += w * curve.controlPoints[i].y;
        sum += w;
    }
    return zq_Point2D(x / sum, y / sum);
}

void expectNear(const zq_Point2D& a, const zq_Point2D& b, double tolerance = CLOSED_FORM_TOLERANCE)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
}

void expectStraightSegment(const zq_RQBzCurve2D& curve, const zq_Point2D& a0, const zq_Point2D& a2)
{
    ASSERT_EQ(curve.controlPoints.size(), 3u);
    expectNear(curve.controlPoints[0], a0);
    expectNear(curve.controlPoints[1], zq_Point2D((a0.x + a2.x) / 2, (a0.y + a2.y) / 2));
    expectNear(curve.controlPoints[2], a2);
    EXPECT_EQ(curve.weights, std::vector<double>({1.0, 1.0, 1.0}));
}

// A conic by parameter: its point, its tangent and its implicit equation (0 on the conic, scaled to
// about 1 near it).
struct ParametrisedConic {
    const char* name;
    std::function<zq_Point2D(double)> point;
    std::function<zq_Point2D(double)> tangent;
    std::function<double(const zq_Point2D&)> equation;
    // Arcs (from, to, a parameter between) to build.
    std::vector<std::vector<double>> arcs;
};

std::vector<ParametrisedConic> conics()
{
    const double a = 3.0, b = 1.2, cx = 0.5, cy = -2.0;
    return {
        {"ellipse",
         [=](double s) { return zq_Point2D(cx + a * std::cos(s), cy + b * std::sin(s)); },
         [=](double s) { return zq_Point2D(-a * std::sin(s), b * std::cos(s)); },
         [=](const zq_Point2D& p) { return std::pow((p.x - cx) / a, 2) + std::pow((p.y - cy) / b, 2) - 1; },
         {{0.1, 1.0, 0.4}, {-0.5, 2.5, 1.9}, {2.0, 4.0, 3.9}, {1.0, 1.01, 1.005}}},
        {"hyperbola branch",
         [=](double s) { return zq_Point2D(cx + a * std::cosh(s), cy + b * std::sinh(s)); },
         [=](double s) { return zq_Point2D(a * std::sinh(s), b * std::cosh(s)); },
         [=](const zq_Point2D& p) { return std::pow((p.x - cx) / a, 2) - std::pow((p.y - cy) / b, 2) - 1; },
         {{-1.0, 1.5, 0.2}, {0.3, 2.0, 1.9}, {-2.0, -0.1, -1.0}}},
        {"parabola",
         [](double s) { return zq_Point2D(s, 0.25 * s * s + 1); },
         [](double s) { return zq_Point2D(1, 0.5 * s); },
         [](const zq_Point2D& p) { return p.y - 0.25 * p.x * p.x - 1; },
         {{-3.0, 2.0, 1.0}, {0.5, 4.0, 3.5}}},
    };
}

} // namespace

TEST(LineIntersection2D, KnownCrossings)
{
    struct Case {
        const char* name;
        zq_Point2D p, q, p2, q2;
        zq_Point2D expected;
    };
    const Case cases[] = {
        {"diagonals", {0, 0}, {1, 1}, {0, 2}, {1, 1}, {1, 1}},
        {"two vertical lines", {1, 0}, {1, 5}, {3, 0}, {3, 1}, {0, 0}},
        {"two parallel slopes", {0, 0}, {1, 2}, {0, 1}, {1, 3}, {0, 0}},
        {"vertical and slanted", {2, -1}, {2, 4}, {0, 1}, {1, 2}, {2, 3}},
        {"horizontal within 1e-10 and vertical", {0, 5}, {4, 5 + 1e-11}, {-1, 0}, {-1, 1}, {-1, 5}},
        {"vertical within 1e-10 and horizontal", {7, 0}, {7 + 1e-11, 1}, {0, -2}, {1, -2}, {7, -2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectNear(intersectLines2D(c.p, c.q, c.p2, c.q2), c.expected);
    }
}

TEST(PlanarConicArc, QuarterCircleHasMiddleWeightSqrtHalf)
{
    zq_RQBzCurve2D curve;
    const double h = std::sqrt(0.5);
    EXPECT_TRUE(curve.setMiddleWeightFromPassingPoint({1, 0}, {1, 1}, {0, 1}, {h, h}));
    EXPECT_NEAR(curve.weights[1], h, CLOSED_FORM_TOLERANCE);
    EXPECT_EQ(curve.weights[0], 1.0);
    EXPECT_EQ(curve.weights[2], 1.0);
    for (int i = 0; i <= 16; ++i) {
        const zq_Point2D p = rationalPoint(curve, i / 16.0);
        EXPECT_NEAR(p.x * p.x + p.y * p.y, 1.0, CLOSED_FORM_TOLERANCE);
    }
}

TEST(PlanarConicArc, ArcsFromEndTangentsAndAPointLieOnTheirConic)
{
    for (const ParametrisedConic& conic : conics()) {
        for (const std::vector<double>& arc : conic.arcs) {
            SCOPED_TRACE(std::string(conic.name) + " from " + std::to_string(arc[0]) + " to " + std::to_string(arc[1]));
            zq_RQBzCurve2D curve;
            const zq_Point2D a0 = conic.point(arc[0]), a2 = conic.point(arc[1]), m = conic.point(arc[2]);
            ASSERT_TRUE(curve.setFromEndsTangentsAndPoint(a0, conic.tangent(arc[0]), a2, conic.tangent(arc[1]), m));
            EXPECT_GT(curve.weights[1], 0.0);
            expectNear(rationalPoint(curve, 0), a0);
            expectNear(rationalPoint(curve, 1), a2);
            double closestToM = 1e300;
            for (int i = 0; i <= 40; ++i) {
                const zq_Point2D p = rationalPoint(curve, i / 40.0);
                EXPECT_NEAR(conic.equation(p), 0.0, ON_CONIC_TOLERANCE) << "t = " << i / 40.0;
                closestToM = std::min(closestToM, std::hypot(p.x - m.x, p.y - m.y));
            }
            // The curve passes m: it is the arc through m, not the rest of the conic.
            EXPECT_LT(closestToM, 0.1 * std::hypot(a2.x - a0.x, a2.y - a0.y));
        }
    }
}

TEST(PlanarConicArc, DegenerateInputGivesTheStraightSegment)
{
    // Parallel tangents (the two ends of a diameter of a circle): no single arc with a finite middle
    // control point; the curve is the chord, not a segment to a0 / 2.
    {
        zq_RQBzCurve2D curve;
        EXPECT_FALSE(curve.setFromEndsTangentsAndPoint({4, 2}, {0, 1}, {6, 2}, {0, -1}, {5, 3}));
        expectStraightSegment(curve, {4, 2}, {6, 2});
    }
    struct Case {
        const char* name;
        zq_Point2D a0, p1, a2, m;
    };
    const Case cases[] = {
        {"passing point on the start", {1, 0}, {1, 1}, {0, 1}, {1, 0}},
        {"passing point on the end", {1, 0}, {1, 1}, {0, 1}, {0, 1}},
        {"passing point on a tangent line", {1, 0}, {1, 1}, {0, 1}, {1, 0.5}},
        {"flat triangle", {0, 0}, {1, 0}, {2, 0}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zq_RQBzCurve2D curve;
        EXPECT_FALSE(curve.setMiddleWeightFromPassingPoint(c.a0, c.p1, c.a2, c.m));
        expectStraightSegment(curve, c.a0, c.a2);
    }
}

TEST(PlanarConicArc, CopiesAreIndependent)
{
    zq_RQBzCurve2D curve;
    zq_Point2D points[3] = {{1, 2}, {3, 4}, {5, 6}};
    curve.setControlPoints(points);
    points[1] = zq_Point2D(-1, -1);
    expectNear(curve.controlPoints[1], zq_Point2D(3, 4));

    zq_RQBzCurve2D copy = curve;
    curve.controlPoints[0] = zq_Point2D(9, 9);
    curve.weights[1] = 0.25;
    expectNear(copy.controlPoints[0], zq_Point2D(1, 2));
    EXPECT_EQ(copy.weights[1], 1.0);

    copy = copy;
    expectNear(copy.controlPoints[2], zq_Point2D(5, 6));
    const zq_RBzCurve2D cubic(3);
    EXPECT_EQ(cubic.getDegree(), 3);
    EXPECT_EQ(cubic.weights, std::vector<double>(4, 1.0));
}
