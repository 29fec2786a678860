// The sector of a grown ball over three points: the points are sent along their rays from the centre
// onto the sphere, and the sector is the cone from the centre over the spherical triangle they span,
// measured as its volume and the area of its triangle.
#pragma once

#include "foundation/Sphere.h"

namespace Q {
namespace GeometryTier {

struct SectorMeasure {
    double volume = 0.0;
    double area = 0.0;
};

// A point at the centre spans no triangle: the sector is empty.
SectorMeasure computeSectorOverPoints(const Sphere& ball, const zq_Point3D& x1, const zq_Point3D& x2,
                                      const zq_Point3D& x3);

}  // namespace GeometryTier
}  // namespace Q
