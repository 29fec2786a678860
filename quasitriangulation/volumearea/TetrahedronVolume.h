// The signed volume of the tetrahedron of four points (the determinant of its edge vectors over 6).
#pragma once

#include "foundation/zq_Point3D.h"

namespace Q {
namespace GeometryTier {

double computeTetrahedronVolume(const zq_Point3D& p0, const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3);

}  // namespace GeometryTier
}  // namespace Q
