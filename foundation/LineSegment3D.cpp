// Closest point of a segment to a point.
#include "foundation/LineSegment3D.h"

namespace {
// Segment parameters this close to 0 or 1 are taken as the end point itself.
const double END_PARAMETER_TOLERANCE = 1e-6;
}

double LineSegment3D::closestPointTo(const zq_Point3D& q, zq_Point3D& point, double& t, int& endCode) const
{
    const double lengthSquared = dotProduct(direction, direction);
    t = lengthSquared > 0.0 ? dotProduct(q - origin, direction) / lengthSquared : 0.0;
    if (t > END_PARAMETER_TOLERANCE && t < 1.0 - END_PARAMETER_TOLERANCE) {
        point = origin + t * direction;
        endCode = INSIDE;
    } else if (t >= 1.0 - END_PARAMETER_TOLERANCE) {
        t = 1.0;
        point = end;
        endCode = AT_END;
    } else {
        t = 0.0;
        point = start;
        endCode = AT_START;
    }
    return point.distance(q);
}
