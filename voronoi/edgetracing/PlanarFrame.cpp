// A right-handed orthonormal frame around a unit normal, used to solve tangency problems of three
// balls in the plane of their centres.
#include "voronoi/edgetracing/PlanarFrame.h"

#include <cmath>

namespace Q {
namespace GeometryTier {

zq_Point3D perpendicularUnitVector(const zq_Point3D& direction)
{
    // Crossing with the coordinate axis least aligned with the direction keeps the result long.
    double ax = std::fabs(direction.x), ay = std::fabs(direction.y), az = std::fabs(direction.z);
    zq_Point3D helper = (ax <= ay && ax <= az) ? zq_Point3D(1, 0, 0)
                                               : (ay <= az ? zq_Point3D(0, 1, 0) : zq_Point3D(0, 0, 1));
    return crossProduct(direction, helper).getUnitVector();
}

PlanarFrame::PlanarFrame(const zq_Point3D& frameOrigin, const zq_Point3D& normal)
    : origin(frameOrigin), xAxis(perpendicularUnitVector(normal)), zAxis(normal)
{
    yAxis = crossProduct(zAxis, xAxis);
}

zq_Point3D PlanarFrame::toFrame(const zq_Point3D& p) const
{
    zq_Point3D d = p - origin;
    return zq_Point3D(dotProduct(d, xAxis), dotProduct(d, yAxis), dotProduct(d, zAxis));
}

zq_Point3D PlanarFrame::fromFrame(const zq_Point3D& p) const
{
    return origin + p.x * xAxis + p.y * yAxis + p.z * zAxis;
}

} // namespace GeometryTier
} // namespace Q
