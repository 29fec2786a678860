// The size of a point's largest coordinate: the scale the rounding of sums and products of its
// coordinates goes with.
#pragma once

#include "foundation/zq_Point3D.h"

#include <algorithm>
#include <cmath>

inline double largestCoordinate(const zq_Point3D& p)
{
    return std::max(std::fabs(p.x), std::max(std::fabs(p.y), std::fabs(p.z)));
}
