// Bezier and rational Bezier curves against closed forms: end points, de Casteljau, circular arcs,
// the Bernstein partition of unity, and independence of copies.
#include "foundation/zq_BzCurve3D.h"
#include "foundation/zq_RBzCurve3D.h"

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {
// An absolute bound that suits coordinates of a few units; the random curves, with coordinates up
// to 10 and degrees up to 6, pass a looser one.
const double CLOSED_FORM_TOLERANCE = 1e-12;

void expectNear(const zq_Point3D& a, const zq_Point3D& b, double tolerance = CLOSED_FORM_TOLERANCE)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The point at t by repeated linear interpolation of the control points.
zq_Point3D deCasteljau(std::vector<zq_Point3D> points, double t)
{
    // Each pass overwrites the front of the array with one point fewer. Since i rises, points[i +
    // 1] still belongs to the previous level when it is read. The arch at t = 0.5 goes from (0,0),
    // (1,2), (2,0) to (0.5,1), (1.5,1) and then (1,1).
    for (std::size_t level = points.size(); level > 1; --level) {
        for (std::size_t i = 0; i + 1 < level; ++i) {
            points[i] = (1.0 - t) * points[i] + t * points[i + 1];
        }
    }
    return points.empty() ? zq_Point3D() : points[0];
}

// Its point at t is (2t, 4t(1 - t), 0), so the top is (1, 1, 0), half as high as the middle
// control point.
zq_BzCurve3D quadraticArch()
{
    zq_BzCurve3D curve(2);
    curve.controlPoints = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    return curve;
}
}

TEST(BezierCurve, QuadraticArchAtTheEndsAndTheMiddle)
{
    const zq_BzCurve3D curve = quadraticArch();
    expectNear(curve.evaluatePoint(0.0), zq_Point3D(0, 0, 0));
    expectNear(curve.evaluatePoint(0.5), zq_Point3D(1, 1, 0));
    expectNear(curve.evaluatePoint(1.0), zq_Point3D(2, 0, 0));
}

TEST(BezierCurve, ConstructionAndDegreeChanges)
{
    const zq_BzCurve3D cubic(3);
    EXPECT_EQ(cubic.getDegree(), 3);
    ASSERT_EQ(cubic.controlPoints.size(), 4u);
    for (const zq_Point3D& p : cubic.controlPoints) {
        EXPECT_EQ(p.x, 0.0);
    }
    EXPECT_EQ(cubic.kind, 0);
    EXPECT_EQ(cubic.flags, 0);
    zq_BzCurve3D curve = quadraticArch();
    // Degree -1 stands for the empty curve: degree n goes with n + 1 control points, here none,
    // and evaluation must give the default point without reading any.
    curve.setDegree(-1);
    EXPECT_EQ(curve.getDegree(), -1);
    EXPECT_TRUE(curve.controlPoints.empty());
    expectNear(curve.evaluatePoint(0.3), zq_Point3D());
    curve.setDegree(1);
    EXPECT_EQ(curve.controlPoints.size(), 2u);
    curve.kind = 4;
    curve.flags = 9;
    curve.reset();
    EXPECT_EQ(curve.kind, 0);
    EXPECT_EQ(curve.flags, 0);
}

TEST(BezierCurve, BernsteinBasisValues)
{
    // An index outside 0..n must give exactly 0.
    EXPECT_EQ(zq_BzCurve3D::bernsteinBasis(3, 2, 0.4), 0.0);
    EXPECT_EQ(zq_BzCurve3D::bernsteinBasis(-1, 2, 0.4), 0.0);
    EXPECT_NEAR(zq_BzCurve3D::bernsteinBasis(1, 3, 0.25), 3 * 0.25 * 0.75 * 0.75, CLOSED_FORM_TOLERANCE);
    EXPECT_NEAR(zq_BzCurve3D::bernsteinBasis(2, 4, 0.5), 6.0 / 16.0, CLOSED_FORM_TOLERANCE);
    EXPECT_EQ(zq_BzCurve3D::bernsteinBasis(0, 0, 0.7), 1.0);
    EXPECT_EQ(factorial(0), 1.0);
    EXPECT_EQ(factorial(5), 120.0);
    EXPECT_EQ(factorial(-3), 1.0);
    // The basis values are the terms of (t + (1 - t))^n, hence the sum 1. The ends t = 0 and t = 1
    // matter because there a single term carries the whole sum, with a zero base raised to the
    // power 0.
    for (int n = 0; n <= 8; ++n) {
        for (double t : {0.0, 0.1, 0.37, 0.5, 0.99, 1.0}) {
            double sum = 0.0;
            for (int i = 0; i <= n; ++i) {
                sum += zq_BzCurve3D::bernsteinBasis(i, n, t);
            }
            EXPECT_NEAR(sum, 1.0, CLOSED_FORM_TOLERANCE) << "n " << n << " t " << t;
        }
    }
}

TEST(BezierCurve, BernsteinEvaluationAgreesWithDeCasteljauOnRandomCurves)
{
    std::mt19937 engine(20240611);
    std::uniform_real_distribution<double> coordinate(-10.0, 10.0);
    for (int trial = 0; trial < 50; ++trial) {
        // Degrees run from 0 to 6; at degree 0 the first and last control points are the same one.
        const short degree = static_cast<short>(trial % 7);
        zq_BzCurve3D curve(degree);
        for (zq_Point3D& p : curve.controlPoints) {
            p = zq_Point3D(coordinate(engine), coordinate(engine), coordinate(engine));
        }
        expectNear(curve.evaluatePoint(0.0), curve.controlPoints.front());
        expectNear(curve.evaluatePoint(1.0), curve.controlPoints.back());
        // The step 0.125 is exact in binary, so the loop does reach t = 1.
        for (double t = 0.0; t <= 1.0; t += 0.125) {
            expectNear(curve.evaluatePoint(t), deCasteljau(curve.controlPoints, t), 1e-10);
        }
    }
}

TEST(RationalBezierCurve, WeightedArchAndItsVirtualEvaluation)
{
    zq_RBzCurve3D curve(2);
    curve.controlPoints = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    curve.weights = {1, 0.5, 1};
    // Even through the base type the plain evaluation ignores the weights and gives (1, 1, 0). The
    // rational one at 0.5 weighs the points 0.25, 0.5 * 0.5 and 0.25, sum 0.75, so y = 0.25 * 2 /
    // 0.75 = 2/3.
    const zq_BzCurve3D& asBezier = curve;
    expectNear(asBezier.evaluatePoint(0.5), zq_Point3D(1, 1, 0));
    expectNear(curve.evaluateRationalPoint(0.5), zq_Point3D(1, 2.0 / 3.0, 0));
    expectNear(curve.evaluateRationalPoint(0.0), zq_Point3D(0, 0, 0));
    expectNear(curve.evaluateRationalPoint(1.0), zq_Point3D(2, 0, 0));
}

TEST(RationalBezierCurve, QuarterCircleLiesOnTheCircle)
{
    zq_RBzCurve3D arc(2);
    arc.controlPoints = {{2, 0, 1}, {2, 2, 1}, {0, 2, 1}};
    // The middle weight is the cosine of half the arc's 90 degrees, which makes the curve an exact
    // circular arc; with weight 1 it would be a parabola.
    arc.weights = {1, std::sqrt(0.5), 1};
    for (double t = 0.0; t <= 1.0; t += 0.05) {
        const zq_Point3D p = arc.evaluateRationalPoint(t);
        EXPECT_NEAR(std::hypot(p.x, p.y), 2.0, CLOSED_FORM_TOLERANCE) << t;
        EXPECT_NEAR(p.z, 1.0, CLOSED_FORM_TOLERANCE);
    }
    expectNear(arc.evaluateRationalPoint(0.5), zq_Point3D(std::sqrt(2.0), std::sqrt(2.0), 1));
}

TEST(RationalBezierCurve, DegreeChangesKeepOneWeightPerControlPoint)
{
    zq_RBzCurve3D curve(1);
    EXPECT_EQ(curve.weights, (std::vector<double>{1, 1}));
    // A weight other than 1 shows that the next call resets the old weights as well as adding new
    // ones.
    curve.weights[0] = 3.0;
    curve.setDegreeWithUnitWeights(3);
    EXPECT_EQ(curve.weights, (std::vector<double>(4, 1.0)));
    zq_BzCurve3D& asBezier = curve;
    // A degree change through the base type must resize the weights too, or they would no longer
    // pair up with the control points.
    asBezier.setDegree(2);
    EXPECT_EQ(curve.controlPoints.size(), 3u);
    EXPECT_EQ(curve.weights.size(), 3u);
    curve.setDegree(-2);
    EXPECT_TRUE(curve.weights.empty());
    expectNear(curve.evaluateRationalPoint(0.5), zq_Point3D());
}

TEST(RationalBezierCurve, CancellingWeightsGiveTheOriginNotNaN)
{
    zq_RBzCurve3D curve(1);
    curve.controlPoints = {{1, 1, 1}, {2, 2, 2}};
    // At 0.5 the weighted sum of the basis is 0.5 - 0.5 = 0 while the numerator is -0.5 in each
    // coordinate, so a plain division would not be finite.
    curve.weights = {1, -1};
    const zq_Point3D p = curve.evaluateRationalPoint(0.5);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.z, 0.0);
}

TEST(BezierCurveCopies, CopiesAndAssignmentsAreIndependent)
{
    zq_RBzCurve3D original(2);
    original.controlPoints = {{0, 0, 0}, {1, 2, 0}, {2, 0, 0}};
    original.weights = {1, 0.5, 1};
    original.kind = 7;

    zq_RBzCurve3D copy(original);
    copy.controlPoints[1] = zq_Point3D(5, 5, 5);
    copy.weights[1] = 9.0;
    EXPECT_EQ(copy.kind, 7);
    EXPECT_EQ(original.controlPoints[1].x, 1.0);
    EXPECT_EQ(original.weights[1], 0.5);

    // The target starts with five control points and weights, so the assignment has to shrink both
    // arrays to three.
    zq_RBzCurve3D assigned(4);
    assigned = original;
    // Cutting the source down to one point afterwards would show in the target if the two shared
    // storage.
    original.setDegreeWithUnitWeights(0);
    ASSERT_EQ(assigned.getDegree(), 2);
    expectNear(assigned.evaluateRationalPoint(0.5), zq_Point3D(1, 2.0 / 3.0, 0));

    // Self-assignment must keep the points and weights; clearing the target before copying would
    // lose them.
    zq_RBzCurve3D& alias = assigned;
    assigned = alias;
    expectNear(assigned.evaluateRationalPoint(0.5), zq_Point3D(1, 2.0 / 3.0, 0));

    zq_BzCurve3D plainCopy(quadraticArch());
    zq_BzCurve3D plainAssigned;
    plainAssigned = plainCopy;
    // With shared points the middle of the assigned curve would move to (1, -1, 0).
    plainCopy.controlPoints[1].y = -2;
    expectNear(plainAssigned.evaluatePoint(0.5), zq_Point3D(1, 1, 0));
}

TEST(BezierCurveCopies, ArraysOfCurvesAreDestroyedWhole)
{
    std::unique_ptr<zq_RBzCurve3D[]> curves(new zq_RBzCurve3D[3]);
    // Different degrees give each element arrays of its own size to free when the array is
    // destroyed.
    for (int i = 0; i < 3; ++i) {
        curves[i].setDegreeWithUnitWeights(static_cast<short>(i + 1));
    }
    EXPECT_EQ(curves[2].controlPoints.size(), 4u);
    // Deleting through the base pointer is only defined if zq_Curve has a virtual destructor.
    std::unique_ptr<zq_Curve> polymorphic(new zq_RBzCurve3D(2));
    polymorphic->reset();
}
