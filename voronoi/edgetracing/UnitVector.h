// Turning a vector into its unit direction, where it has one.
#pragma once

#include "foundation/zq_Point3D.h"

#include <cmath>

namespace Q {
namespace GeometryTier {

// Normalises v in place; false (v unchanged) for a zero or non-finite vector.
inline bool makeUnit(zq_Point3D& v)
{
    const double length = v.magnitude();
    if (!(length > 0.0) || !std::isfinite(length))
        return false;
    v = v / length;
    return true;
}

} // namespace GeometryTier
} // namespace Q
