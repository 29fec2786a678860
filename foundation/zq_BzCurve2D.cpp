// Control points of planar Bezier curves.
#include "foundation/zq_BzCurve2D.h"

// Stores degree + 1 control points, or none for a negative degree.
zq_BzCurve2D::zq_BzCurve2D(short degree)
    : controlPoints(degree < 0 ? 0 : static_cast<std::size_t>(degree) + 1, zq_Point2D())
{
}

void zq_BzCurve2D::setControlPoints(const zq_Point2D points[])
{
    // The array must hold at least controlPoints.size() points.
    controlPoints.assign(points, points + controlPoints.size());
}
