// Direction of the common line of three collinear points.
// Two coinciding points give no direction, so the longest difference of the three is used instead.
#include "foundation/LineDirectionOfPoints.h"

namespace {
// Points closer than this are the same point for the purpose of a direction (the collinearity tolerance).
const double COINCIDENCE_TOLERANCE = 1e-6;
}

zq_Point3D lineDirectionOfPoints(const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3)
{
    const zq_Point3D first = p2 - p1;
    if (first.magnitude() > COINCIDENCE_TOLERANCE)
        return first.getUnitVector();
    const zq_Point3D others[2] = {p3 - p1, p3 - p2};
    const zq_Point3D longest = others[0].magnitude() >= others[1].magnitude() ? others[0] : others[1];
    if (longest.magnitude() > 0.0)
        return longest.getUnitVector();
    return zq_Point3D(0, 0, 1);
}
