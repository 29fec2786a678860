// The common tangent plane of three balls, solved in the frame of the centres' own plane: the normal's
// part within that plane follows from the radius differences, its part along N from |n| = 1.
// Of the two planes (mirror images in the centres' plane) the one with N.n >= 0 is taken.
#include "foundation/TangentPlaneOf3Spheres.h"

#include <cmath>

namespace {
void rotateSmallestFirst(Sphere balls[3])
{
    const double r0 = balls[0].radius, r1 = balls[1].radius, r2 = balls[2].radius;
    const Sphere original[3] = {balls[0], balls[1], balls[2]};
    int first = 0;
    if (r1 <= r2 && r1 <= r0)
        first = 1;
    else if (r1 >= r2 && r2 <= r0)
        first = 2;
    for (int i = 0; i < 3; ++i)
        balls[i] = original[(first + i) % 3];
}
}

bool computeTangentPlaneOf3Spheres(Sphere balls[3], double plane[4])
{
    rotateSmallestFirst(balls);
    const zq_Point3D& c0 = balls[0].centre;
    if (arePointsCollinear(c0, balls[1].centre, balls[2].centre, CENTRE_COLLINEARITY_TOLERANCE))
        return false;
    const zq_Point3D e1 = balls[1].centre - c0;
    const zq_Point3D e2 = balls[2].centre - c0;
    // (c1 - c0) x (c2 - c1) = e1 x e2.
    const zq_Point3D N = crossProduct(e1, e2).getUnitVector();
    // n.c_i + d = -r_i for all three means e_i.n = r0 - r_i. Orthonormal in-plane frame u1, u2.
    const zq_Point3D u1 = e1.getUnitVector();
    const zq_Point3D u2 = crossProduct(N, u1);
    const double along1 = (balls[0].radius - balls[1].radius) / e1.magnitude();
    const double along2 = (balls[0].radius - balls[2].radius - dotProduct(e2, u1) * along1) / dotProduct(e2, u2);
    const double acrossSquared = 1.0 - along1 * along1 - along2 * along2;
    if (!(acrossSquared >= 0.0))
        return false;
    const zq_Point3D n = along1 * u1 + along2 * u2 + std::sqrt(acrossSquared) * N;
    const double d = -balls[0].radius - dotProduct(n, c0);
    const double result[4] = {n.x, n.y, n.z, d};
    for (double value : result)
        if (!std::isfinite(value))
            return false;
    for (int i = 0; i < 4; ++i)
        plane[i] = result[i];
    return true;
}
