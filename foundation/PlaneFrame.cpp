/*
 * Builds both maps step by step, each call acting after the earlier ones, so back undoes toPlane's
 * steps in reverse order.
 */
#include "foundation/PlaneFrame.h"

#include <cmath>

namespace {
const double DOWNWARD_NORMAL_TOLERANCE = 1e-6;
}

void makePlaneFrame(const zq_Point3D& origin, const zq_Point3D& unitNormal, TransformMatrix3D& toPlane,
                    TransformMatrix3D& back)
{
    const double pi = 4.0 * std::atan(1.0);
    const zq_Point3D zAxis(0, 0, 1);
    toPlane.makeIdentity();
    back.makeIdentity();
    toPlane.translate(-1.0 * origin);
    if (std::fabs(unitNormal.z + 1.0) <= DOWNWARD_NORMAL_TOLERANCE) {
        toPlane.rotateY(pi);
        back.rotateY(-pi);
    } else {
        toPlane.rotateVectorOntoVector(unitNormal, zAxis);
        back.rotateVectorOntoVector(zAxis, unitNormal);
    }
    // Must follow the turn, which is about the coordinate origin: shifted first, origin itself
    // would be swung away.
    back.translate(origin);
}
