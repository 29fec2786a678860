// Tolerant equality, lengths, angles and the collinearity test of points.
#include "foundation/zq_Point3D.h"

#include <algorithm>
#include <cmath>

namespace {
// Coordinates closer than this count as equal.
const double POINT_EQUALITY_TOLERANCE = 1e-6;
}

bool zq_Point3D::operator==(const zq_Point3D& q) const
{
    return std::fabs(x - q.x) <= POINT_EQUALITY_TOLERANCE && std::fabs(y - q.y) <= POINT_EQUALITY_TOLERANCE &&
           std::fabs(z - q.z) <= POINT_EQUALITY_TOLERANCE;
}

zq_Point3D zq_Point3D::getUnitVector() const { return *this / magnitude(); }

void zq_Point3D::normalize()
{
    const double length = magnitude();
    x /= length;
    y /= length;
    z /= length;
}

double zq_Point3D::angle(const zq_Point3D& q) const
{
    const double cosine = dotProduct(getUnitVector(), q.getUnitVector());
    if (cosine > 1.0)
        return 0.0;
    if (cosine < -1.0)
        return 4.0 * std::atan(1.0);
    return std::acos(cosine);
}

bool arePointsCollinear(const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3, const double& tolerance)
{
    const double longest = std::max(p1.distance(p2), std::max(p1.distance(p3), p2.distance(p3)));
    if (!(longest > tolerance))
        return true;
    // Twice the triangle's area over its longest side: the distance of the third point from that side.
    const double offLine = crossProduct(p2 - p1, p3 - p1).magnitude() / longest;
    return !(offLine > tolerance);
}
