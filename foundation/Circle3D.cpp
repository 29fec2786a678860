// Distances from a circle in space to points and segment crossings with it.
#include "foundation/Circle3D.h"

#include <cmath>

namespace {
// A discriminant above -DOUBLE_ROOT_TOLERANCE is a touching segment (one double root).
// Parameters within PARAMETER_TOLERANCE outside [0, 1] still count as on the segment.
const double DOUBLE_ROOT_TOLERANCE = 1e-6;
const double PARAMETER_TOLERANCE = 1e-6;
}

double Circle3D::distanceToPoint(const zq_Point3D& q, zq_Point3D& closest) const
{
    const zq_Point3D n = normal.getUnitVector();
    const zq_Point3D projected = q - (dotProduct(n, q) - dotProduct(n, centre)) * n;
    // Tolerant point equality: a projection within 1e-6 of the centre counts as on the axis.
    if (projected == centre) {
        closest = centre;
        const zq_Point3D height = projected - q;
        return std::sqrt(dotProduct(height, height) + radius * radius);
    }
    closest = centre + radius * (projected - centre).getUnitVector();
    return closest.distance(q);
}

int Circle3D::intersectProjectedSegment(const LineSegment3D& s, zq_Point3D pts[2], double params[2]) const
{
    const double a = dotProduct(s.direction, s.direction);
    if (a == 0.0)
        return 0;
    const double b = 2.0 * (dotProduct(s.direction, s.start) - dotProduct(s.direction, centre));
    const double c = dotProduct(centre, centre) + dotProduct(s.start, s.start) - 2.0 * dotProduct(centre, s.start) -
                     radius * radius;
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant < -DOUBLE_ROOT_TOLERANCE)
        return 0;
    const double root = discriminant > 0.0 ? std::sqrt(discriminant) : 0.0;
    const double roots[2] = {(-b - root) / (2.0 * a), (root - b) / (2.0 * a)};
    int count = 0;
    for (double t : roots) {
        if (t < -PARAMETER_TOLERANCE || t > 1.0 + PARAMETER_TOLERANCE)
            continue;
        pts[count] = s.start + t * s.direction;
        params[count] = t;
        ++count;
    }
    return count;
}
