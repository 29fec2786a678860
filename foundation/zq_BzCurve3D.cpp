// Bernstein evaluation of spatial Bezier curves.
#include "foundation/zq_BzCurve3D.h"

#include "foundation/powerOf.h"

double factorial(double x)
{
    double result = 1.0;
    // Counts down in doubles: an x of 4 multiplies 4, 3, 2 and 1 to 24, while 0 skips the loop and
    // leaves 1.
    for (double k = x; k >= 1.0; k -= 1.0) {
        result *= k;
    }
    return result;
}

zq_BzCurve3D::zq_BzCurve3D(short degree)
    : controlPoints(degree < 0 ? 0 : static_cast<std::size_t>(degree) + 1, zq_Point3D())
{
}

void zq_BzCurve3D::setDegree(short degree)
{
    controlPoints.assign(degree < 0 ? 0 : static_cast<std::size_t>(degree) + 1, zq_Point3D());
}

double zq_BzCurve3D::bernsteinBasis(int i, int n, const double& t)
{
    // factorial gives 1 for a negative argument, so without this test an index outside 0..n would
    // yield a nonzero value.
    if (i < 0 || i > n) {
        return 0.0;
    }
    const double binomial = factorial(n) / (factorial(i) * factorial(n - i));
    return binomial * powerOf(t, i) * powerOf(1.0 - t, n - i);
}

zq_Point3D zq_BzCurve3D::evaluatePoint(const double& t) const
{
    const int n = getDegree();
    zq_Point3D point;
    // With no control points n is -1 and the loop never runs.
    for (int i = 0; i <= n; ++i) {
        point = point + bernsteinBasis(i, n, t) * controlPoints[i];
    }
    return point;
}
