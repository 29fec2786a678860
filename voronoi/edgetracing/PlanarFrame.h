// A right-handed orthonormal frame whose z axis is a given unit normal: maps points of space into
// it (the plane through the origin perpendicular to the normal becomes z = 0) and back.
#pragma once

#include "foundation/zq_Point3D.h"

namespace Q {
namespace GeometryTier {

class PlanarFrame {
public:
    // origin: the point that becomes (0, 0, 0); normal: a unit vector that becomes +Z.
    PlanarFrame(const zq_Point3D& origin, const zq_Point3D& normal);

    zq_Point3D toFrame(const zq_Point3D& p) const;
    zq_Point3D fromFrame(const zq_Point3D& p) const;

private:
    zq_Point3D origin;
    zq_Point3D xAxis;
    zq_Point3D yAxis;
    zq_Point3D zAxis;
};

// A unit vector perpendicular to the unit vector direction.
zq_Point3D perpendicularUnitVector(const zq_Point3D& direction);

} // namespace GeometryTier
} // namespace Q
