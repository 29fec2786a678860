// The pseudo-angle of the edge tracer: a cheap stand-in for the angle from one unit vector to
// another about an axis, growing monotonically with the true angle over [0, 4).
#pragma once

#include "foundation/zq_Point3D.h"

namespace Q {
namespace GeometryTier {

// G = 1 - u.w (0 when u.w > 1, 2 when u.w < -1); G when the turn from u to w is counter-clockwise
// about axis (axis . unit(u x w) above 1e-6), else 4 - G.
double computePseudoAngle(const zq_Point3D& u, const zq_Point3D& w, const zq_Point3D& axis);

} // namespace GeometryTier
} // namespace Q
