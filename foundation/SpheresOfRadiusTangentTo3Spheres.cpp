// Spheres of a radius tangent to three balls: the line where two radical planes meet, cut with a
// sphere about the third ball. The line is parameterised by z, else y, else x, whichever is safe.
#include "foundation/SpheresOfRadiusTangentTo3Spheres.h"

#include "foundation/QuadraticRoots.h"
#include "foundation/TangencyRefinement.h"

#include <cmath>

namespace {
// Components of the line direction, coefficients and discriminant roots within this of 0 are 0: a
// coordinate with a smaller direction component cannot parameterise the line, and a line meeting the
// sphere with a root gap below this touches it once.
const double ZERO_TOLERANCE = 1e-6;

enum { X = 0, Y = 1, Z = 2 };

// The line p[first] = firstConstant + firstSlope * u, p[second] = secondConstant + secondSlope * u,
// p[free] = u, where u runs along the free coordinate.
struct LineAlongCoordinate {
    int freeCoordinate, first, second;
    double firstConstant, firstSlope, secondConstant, secondSlope;
};

// The points of the line at squared distance t from the origin. Returns their count, or -1 when the
// line misses the sphere (the caller then tries another parameterisation).
int cutLineWithSphere(const LineAlongCoordinate& line, double t, zq_Point3D points[2])
{
    const double a = 1.0 + line.firstSlope * line.firstSlope + line.secondSlope * line.secondSlope;
    const double b = 2.0 * (line.firstConstant * line.firstSlope + line.secondConstant * line.secondSlope);
    const double c = line.firstConstant * line.firstConstant + line.secondConstant * line.secondConstant - t;
    const double D = b * b - 4.0 * a * c;
    if (!(D >= 0.0))
        return -1;
    double roots[2];
    int count = 0;
    if (std::sqrt(D) <= ZERO_TOLERANCE) {
        roots[0] = -b / (2.0 * a);
        count = 1;
    } else {
        count = solveQuadraticInFixedOrder(a, b, c, a, roots);
    }
    for (int i = 0; i < count; ++i) {
        double coordinates[3];
        coordinates[line.freeCoordinate] = roots[i];
        coordinates[line.first] = line.firstConstant + line.firstSlope * roots[i];
        coordinates[line.second] = line.secondConstant + line.secondSlope * roots[i];
        points[i] = zq_Point3D(coordinates[X], coordinates[Y], coordinates[Z]);
    }
    return count;
}

// A line parallel to the free coordinate axis through (first, second) = (u, v): its two points at
// squared distance t from the origin, or -1 when it does not cross the sphere.
int cutAxisParallelLineWithSphere(int freeCoordinate, int first, int second, double u, double v, double t,
                                  zq_Point3D points[2])
{
    const double q = t - u * u - v * v;
    if (!(q > ZERO_TOLERANCE))
        return -1;
    for (int i = 0; i < 2; ++i) {
        double coordinates[3];
        coordinates[freeCoordinate] = i == 0 ? -std::sqrt(q) : std::sqrt(q);
        coordinates[first] = u;
        coordinates[second] = v;
        points[i] = zq_Point3D(coordinates[X], coordinates[Y], coordinates[Z]);
    }
    return 2;
}

}

int computeSpheresOfRadiusTangentTo3Spheres(const double& R, const Sphere balls[3], Sphere out[2])
{
    const zq_Point3D& base = balls[2].centre;
    const zq_Point3D a0 = balls[0].centre - base;
    const zq_Point3D a1 = balls[1].centre - base;
    // Wanted: base + p with a0.p = k0, a1.p = k1 and |p|^2 = t.
    const double t = (balls[2].radius + R) * (balls[2].radius + R);
    const double k0 = 0.5 * (dotProduct(a0, a0) + t - (balls[0].radius + R) * (balls[0].radius + R));
    const double k1 = 0.5 * (dotProduct(a1, a1) + t - (balls[1].radius + R) * (balls[1].radius + R));
    const zq_Point3D n = crossProduct(a0, a1);
    const bool small0[3] = {std::fabs(a0.x) <= ZERO_TOLERANCE, std::fabs(a0.y) <= ZERO_TOLERANCE,
                            std::fabs(a0.z) <= ZERO_TOLERANCE};
    const bool small1[3] = {std::fabs(a1.x) <= ZERO_TOLERANCE, std::fabs(a1.y) <= ZERO_TOLERANCE,
                            std::fabs(a1.z) <= ZERO_TOLERANCE};

    zq_Point3D p[2];
    int count = -1;
    if (std::fabs(n.z) > ZERO_TOLERANCE) {
        const double X0 = (k0 * a1.y - k1 * a0.y) / n.z;
        const double Y0 = (k1 * a0.x - k0 * a1.x) / n.z;
        if (small0[Z] && small1[Z])
            count = cutAxisParallelLineWithSphere(Z, X, Y, X0, Y0, t, p);
        else
            count = cutLineWithSphere({Z, X, Y, X0, n.x / n.z, Y0, n.y / n.z}, t, p);
    }
    // The y parameterisation divides by -ny: only a safely non-zero ny may take it.
    if (count < 0 && std::fabs(n.y) > ZERO_TOLERANCE) {
        const double e = -n.y;
        const double X0 = (k0 * a1.z - k1 * a0.z) / e;
        const double Z0 = (k1 * a0.x - k0 * a1.x) / e;
        if (small0[Y] && small1[Y])
            count = cutAxisParallelLineWithSphere(Y, X, Z, X0, Z0, t, p);
        else
            count = cutLineWithSphere({Y, X, Z, X0, (a1.y * a0.z - a1.z * a0.y) / e, Z0, (a1.x * a0.y - a1.y * a0.x) / e},
                                      t, p);
    }
    if (count < 0 && std::fabs(n.x) > ZERO_TOLERANCE) {
        const double Y0 = (k0 * a1.z - k1 * a0.z) / n.x;
        const double Z0 = (k1 * a0.y - k0 * a1.y) / n.x;
        if (small0[X] && small1[X])
            count = cutAxisParallelLineWithSphere(X, Y, Z, Y0, Z0, t, p);
        else
            count = cutLineWithSphere({X, Y, Z, Y0, n.y / n.x, Z0, n.z / n.x}, t, p);
    }
    const zq_Point3D centres[3] = {balls[0].centre, balls[1].centre, balls[2].centre};
    const double radii[3] = {balls[0].radius, balls[1].radius, balls[2].radius};
    int written = 0;
    for (int i = 0; i < count; ++i) {
        Sphere sphere(base + p[i], R);
        if (!isFinite(sphere.centre) || !std::isfinite(R))
            continue;
        refineTangentSphere(sphere.centre, sphere.radius, centres, radii, TangencyUnknowns::Centre);
        out[written++] = sphere;
    }
    return written;
}
