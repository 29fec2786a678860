// Signed tetrahedron volume.
#include "quasitriangulation/volumearea/TetrahedronVolume.h"

namespace Q {
namespace GeometryTier {

double computeTetrahedronVolume(const zq_Point3D& p0, const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3)
{
    return dotProduct(crossProduct(p1 - p0, p2 - p0), p3 - p0) / 6.0;
}

}  // namespace GeometryTier
}  // namespace Q
