// Sectors of a ball over three points. The area of the spherical triangle of the unit directions u1, u2,
// u3 is r^2 times its solid angle, taken as 2 atan2(|u1 . (u2 x u3)|, 1 + u1.u2 + u2.u3 + u3.u1): the same
// value as the sum of its angles less pi, without the cancellation of that difference for small triangles
// and without an angle at a corner that coincides with another one.
#include "quasitriangulation/volumearea/SphericalSector.h"

#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// The unit direction from the centre towards x; false when x is the centre.
bool directionFromCentre(const Sphere& ball, const zq_Point3D& x, zq_Point3D& out)
{
    const zq_Point3D direction = x - ball.centre;
    const double length = direction.magnitude();
    if (!(length > 0.0))
        return false;
    out = direction / length;
    return true;
}

}  // namespace

SectorMeasure computeSectorOverPoints(const Sphere& ball, const zq_Point3D& x1, const zq_Point3D& x2,
                                      const zq_Point3D& x3)
{
    SectorMeasure sector;
    zq_Point3D u1;
    zq_Point3D u2;
    zq_Point3D u3;
    if (!directionFromCentre(ball, x1, u1) || !directionFromCentre(ball, x2, u2) || !directionFromCentre(ball, x3, u3))
        return sector;
    const double spread = std::fabs(dotProduct(u1, crossProduct(u2, u3)));
    const double closeness = 1.0 + dotProduct(u1, u2) + dotProduct(u2, u3) + dotProduct(u3, u1);
    const double solidAngle = 2.0 * std::atan2(spread, closeness);
    sector.area = solidAngle * ball.radius * ball.radius;
    sector.volume = sector.area * ball.radius / 3.0;
    return sector;
}

}  // namespace GeometryTier
}  // namespace Q
