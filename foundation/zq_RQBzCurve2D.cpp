// Planar conic arcs from their end tangents and one further point.
#include "foundation/zq_RQBzCurve2D.h"

#include <cmath>

#include "foundation/DenseMatrix.h"
#include "foundation/LineIntersection2D.h"

namespace {

// Unit tangents whose cross product is at most this count as parallel.
const double PARALLEL_TANGENTS_TOLERANCE = 1e-6;

// Determinant of the matrix with columns (p.x, p.y, 1) for the three points.
double homogeneousDeterminant(const zq_Point2D& p, const zq_Point2D& q, const zq_Point2D& r)
{
    // The determinant is twice the signed area of the triangle: (0,0), (1,0), (0,1) give 1,
    // swapping two points flips the sign, and collinear points give 0.
    DenseMatrix matrix(3, 3);
    const zq_Point2D* columns[3] = {&p, &q, &r};
    for (int j = 0; j < 3; ++j) {
        matrix(0, j) = columns[j]->x;
        matrix(1, j) = columns[j]->y;
        matrix(2, j) = 1.0;
    }
    return matrix.determinant();
}

} // namespace

zq_RQBzCurve2D::zq_RQBzCurve2D() : zq_RBzCurve2D(2) {}

bool zq_RQBzCurve2D::setFromEndsTangentsAndPoint(const zq_Point2D& a0, const zq_Point2D& t0, const zq_Point2D& a2,
                                                 const zq_Point2D& t2, const zq_Point2D& m)
{
    // For unit tangents this is the sine of the angle between them. The negated comparison also
    // sends NaN to the straight segment.
    if (!(std::fabs(t0.x * t2.y - t2.x * t0.y) > PARALLEL_TANGENTS_TOLERANCE)) {
        setStraightSegment(a0, a2);
        return false;
    }
    const zq_Point2D p1 =
        intersectLines2D(a0, zq_Point2D(a0.x + t0.x, a0.y + t0.y), a2, zq_Point2D(a2.x + t2.x, a2.y + t2.y));
    setMiddleWeightFromPassingPoint(a0, p1, a2, m);
    return true;
}

bool zq_RQBzCurve2D::setMiddleWeightFromPassingPoint(const zq_Point2D& a0, const zq_Point2D& p1,
                                                     const zq_Point2D& a2, const zq_Point2D& m)
{
    // Each lambda replaces one corner by m and keeps the argument order, so the sign of D cancels.
    // For a0 (1,0), p1 (1,1), a2 (0,1) and m (0.7071,0.7071) the lambdas are 0.2929, 0.4142,
    // 0.2929 and the weight is 0.4142 / 0.5858 = 0.7071, a quarter circle.
    const double D = homogeneousDeterminant(a0, p1, a2);
    const double lambda0 = homogeneousDeterminant(m, p1, a2) / D;
    const double lambda1 = homogeneousDeterminant(a0, m, a2) / D;
    const double lambda2 = homogeneousDeterminant(a0, p1, m) / D;
    const double middleWeight = lambda1 / (2.0 * std::sqrt(std::fabs(lambda0 * lambda2)));
    if (!std::isfinite(middleWeight)) {
        setStraightSegment(a0, a2);
        return false;
    }
    const zq_Point2D points[3] = {a0, p1, a2};
    // setControlPoints copies as many points as the current degree asks for, so the size must be 3
    // before the call.
    controlPoints.resize(3);
    setControlPoints(points);
    weights.assign({1.0, middleWeight, 1.0});
    return true;
}

void zq_RQBzCurve2D::setStraightSegment(const zq_Point2D& a0, const zq_Point2D& a2)
{
    // With the midpoint in the middle and equal weights the curve reduces to (1 - t) a0 + t a2, so
    // it runs evenly along the segment.
    const zq_Point2D points[3] = {a0, zq_Point2D((a0.x + a2.x) / 2, (a0.y + a2.y) / 2), a2};
    controlPoints.resize(3);
    setControlPoints(points);
    weights.assign({1.0, 1.0, 1.0});
}
