// Sectors of a ball over three points.
#include "quasitriangulation/volumearea/SphericalSector.h"

#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// The point where the ray from the centre through x meets the sphere; false when x is the centre.
bool pointOnSphereTowards(const Sphere& ball, const zq_Point3D& x, zq_Point3D& out)
{
    const zq_Point3D direction = x - ball.centre;
    const double length = direction.magnitude();
    if (!(length > 0.0))
        return false;
    out = ball.centre + (ball.radius / length) * direction;
    return true;
}

}  // namespace

SectorMeasure computeSectorOverPoints(const Sphere& ball, const zq_Point3D& x1, const zq_Point3D& x2,
                                      const zq_Point3D& x3)
{
    SectorMeasure sector;
    zq_Point3D q1;
    zq_Point3D q2;
    zq_Point3D q3;
    if (!pointOnSphereTowards(ball, x1, q1) || !pointOnSphereTowards(ball, x2, q2) ||
        !pointOnSphereTowards(ball, x3, q3))
        return sector;
    // Coinciding corners leave the angles at them undefined; the triangle is empty.
    if ((q1 - q2).magnitude() == 0.0 || (q2 - q3).magnitude() == 0.0 || (q3 - q1).magnitude() == 0.0)
        return sector;
    const double area = ball.sphericalTriangleArea(q1, q2, q3);
    // Antipodal corners leave it undefined as well.
    if (!std::isfinite(area))
        return sector;
    sector.area = area;
    sector.volume = sector.area * ball.radius / 3.0;
    return sector;
}

}  // namespace GeometryTier
}  // namespace Q
