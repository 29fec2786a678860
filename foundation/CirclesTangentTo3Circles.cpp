// Circles tangent to three circles: two linear equations and one quadratic relative to a base circle.
// The free variable is the first whose eliminating determinant is safely away from zero.
#include "foundation/CirclesTangentTo3Circles.h"

#include "foundation/QuadraticRoots.h"
#include "foundation/TangencyRefinement.h"

#include <cmath>

namespace {
// Radii closer than this count as equal when the base circle is chosen.
const double RADIUS_ORDER_TOLERANCE = 1e-6;
// A 2 x 2 determinant of the linear system within this of 0 cannot eliminate its two variables.
const double DETERMINANT_TOLERANCE = 1e-6;

// An unknown as a linear function constant + slope * u of the free variable u.
struct LinearInFree {
    double constant;
    double slope;
    double at(double u) const { return constant + slope * u; }
};

// Solves relative to the base circle; P and S are the other two.
int solveAgainstBase(const zq_Point3D& base, const zq_Point3D& P, const zq_Point3D& S, zq_Point3D out[2])
{
    const double t = P.x - base.x, w = P.y - base.y, dP = P.z - base.z;
    const double l = S.x - base.x, m = S.y - base.y, dS = S.z - base.z;
    const double KP = 0.5 * (t * t + w * w - dP * dP);
    const double KS = 0.5 * (l * l + m * m - dS * dS);
    // Wanted: centre base + (X, Y), radius T - r_base, with t X + w Y + dP T = KP,
    // l X + m Y + dS T = KS and X^2 + Y^2 = T^2.
    LinearInFree X{0, 0}, Y{0, 0}, T{0, 0};
    const double detXY = t * m - w * l;
    const double detXT = t * dS - dP * l;
    const double detYT = w * dS - dP * m;
    if (std::fabs(detXY) > DETERMINANT_TOLERANCE) {
        X = {(KP * m - w * KS) / detXY, (w * dS - dP * m) / detXY};
        Y = {(t * KS - l * KP) / detXY, (l * dP - t * dS) / detXY};
        T = {0.0, 1.0};
    } else if (std::fabs(detXT) > DETERMINANT_TOLERANCE) {
        X = {(KP * dS - dP * KS) / detXT, (dP * m - w * dS) / detXT};
        Y = {0.0, 1.0};
        T = {(t * KS - l * KP) / detXT, (l * w - t * m) / detXT};
    } else if (std::fabs(detYT) > DETERMINANT_TOLERANCE) {
        X = {0.0, 1.0};
        Y = {(KP * dS - dP * KS) / detYT, (dP * l - t * dS) / detYT};
        T = {(w * KS - m * KP) / detYT, (m * t - w * l) / detYT};
    } else {
        return 0;
    }
    const double a = X.slope * X.slope + Y.slope * Y.slope - T.slope * T.slope;
    const double b = 2.0 * (X.constant * X.slope + Y.constant * Y.slope - T.constant * T.slope);
    const double c = X.constant * X.constant + Y.constant * Y.constant - T.constant * T.constant;
    const double leadingScale = X.slope * X.slope + Y.slope * Y.slope + T.slope * T.slope;
    double roots[2];
    const int rootCount = solveQuadraticInFixedOrder(a, b, c, leadingScale, roots);
    const zq_Point3D centres[3] = {{base.x, base.y, 0.0}, {P.x, P.y, 0.0}, {S.x, S.y, 0.0}};
    const double radii[3] = {base.z, P.z, S.z};
    int count = 0;
    for (int i = 0; i < rootCount; ++i) {
        const double u = roots[i];
        const double toBase = T.at(u);
        const zq_Point3D circle(base.x + X.at(u), base.y + Y.at(u), toBase - base.z);
        // External tangency: the distances toBase + delta to all three centres must be positive. (With
        // the smallest circle as base this is toBase > 0 alone.)
        const bool external = toBase > 0.0 && toBase + dP > 0.0 && toBase + dS > 0.0;
        if (!external || !std::isfinite(circle.x) || !std::isfinite(circle.y) || !std::isfinite(circle.z))
            continue;
        zq_Point3D centre(circle.x, circle.y, 0.0);
        double radius = circle.z;
        refineTangentSphere(centre, radius, centres, radii, TangencyUnknowns::CentreInPlaneAndRadius);
        out[count++] = zq_Point3D(centre.x, centre.y, radius);
    }
    return count;
}

bool clearlySmaller(double r, double than) { return r < than - RADIUS_ORDER_TOLERANCE; }
}

int computeCirclesTangentTo3Circles(const zq_Point3D& c0, const zq_Point3D& c1, const zq_Point3D& c2, zq_Point3D out[2])
{
    if (clearlySmaller(c0.z, c1.z)) {
        if (clearlySmaller(c0.z, c2.z))
            return solveAgainstBase(c0, c1, c2, out);
        return solveAgainstBase(c2, c0, c1, out);
    }
    if (clearlySmaller(c1.z, c2.z))
        return solveAgainstBase(c1, c0, c2, out);
    return solveAgainstBase(c2, c0, c1, out);
}

int computeCirclesTangentTo3Circles2(const zq_Point3D& c0, const zq_Point3D& c1, const zq_Point3D& c2, zq_Point3D out[2])
{
    if (clearlySmaller(c0.z, c1.z) && clearlySmaller(c0.z, c2.z))
        return solveAgainstBase(c0, c1, c2, out);
    if (clearlySmaller(c1.z, c0.z) && clearlySmaller(c1.z, c2.z))
        return solveAgainstBase(c1, c0, c2, out);
    return solveAgainstBase(c2, c0, c1, out);
}
