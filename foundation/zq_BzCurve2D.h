// A Bezier curve in the plane of degree n with n + 1 control points. The control points are held by
// value: copies are deep and independent.
#pragma once

#include "foundation/zq_Curve.h"
#include "foundation/zq_Point2D.h"

#include <vector>

class zq_BzCurve2D : public zq_Curve {
public:
    // n + 1 control points at the origin; a negative degree gives no points.
    explicit zq_BzCurve2D(short degree = 0);

    // n, the number of control points minus one (-1 when there are none).
    short getDegree() const { return static_cast<short>(controlPoints.size()) - 1; }
    // Replaces the control points by copies of points[0] to points[n]; the degree stays.
    void setControlPoints(const zq_Point2D points[]);

    std::vector<zq_Point2D> controlPoints;
};
