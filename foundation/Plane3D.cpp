// Construction, projections and angles of planes.
// Collinear points get a normal perpendicular to their line through a rotation of (1, 0, 0).
#include "foundation/Plane3D.h"

#include "foundation/LineDirectionOfPoints.h"
#include "foundation/TransformMatrix3D.h"

#include <cmath>

namespace {
// A line direction whose z is within this of -1 points down the z axis and is handled by a half turn.
const double DIRECTION_TOLERANCE = 1e-6;
// The two points of an angle closer than this give the angle 0.
const double ANGLE_COINCIDENCE_TOLERANCE = 1e-10;
// The turn from A to B counts as counter-clockwise when the unit cross product has more than this along n.
const double TURN_SIDE_TOLERANCE = 1e-6;
const double TWO_PI = 6.283185307179586;
// A segment whose direction has at most this along the normal runs parallel to the plane; parameters
// within this of 0 or 1 count as the segment's ends.
const double SEGMENT_TOLERANCE = 1e-6;
}

void Plane3D::flip()
{
    a = -a;
    b = -b;
    c = -c;
    d = -d;
}

void Plane3D::setFromThreePoints(const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3)
{
    zq_Point3D n;
    if (arePointsCollinear(p1, p2, p3, CENTRE_COLLINEARITY_TOLERANCE)) {
        const zq_Point3D e = lineDirectionOfPoints(p1, p2, p3);
        TransformMatrix3D rotation;
        if (std::fabs(e.z + 1.0) <= DIRECTION_TOLERANCE)
            rotation.rotateY(-4.0 * std::atan(1.0));
        else
            rotation.rotateVectorOntoVector(zq_Point3D(0, 0, 1), e);
        n = rotation.transformPoint(zq_Point3D(1, 0, 0));
    } else {
        n = crossProduct(p2 - p1, p3 - p1).getUnitVector();
    }
    a = n.x;
    b = n.y;
    c = n.z;
    d = dotProduct(n, p1);
}

zq_Point3D Plane3D::projectPoint(const zq_Point3D& p) const
{
    const zq_Point3D n = getNormal();
    return p - (dotProduct(n, p) - d) * n;
}

void Plane3D::projectSegment(const LineSegment3D& s, LineSegment3D& out) const
{
    out.start = projectPoint(s.start);
    out.origin = out.start;
    out.end = projectPoint(s.end);
    out.direction = out.end - out.start;
}

short Plane3D::intersectSegment(const LineSegment3D& s, zq_Point3D& point, double& t, int& endCode) const
{
    const zq_Point3D n = getNormal();
    const double along = dotProduct(n, s.direction);
    if (std::fabs(along) <= SEGMENT_TOLERANCE)
        return 0;
    const double crossing = (d - dotProduct(n, s.start)) / along;
    if (crossing < -SEGMENT_TOLERANCE || crossing > 1.0 + SEGMENT_TOLERANCE)
        return 0;
    t = crossing;
    point = s.start + t * s.direction;
    if (std::fabs(t) <= SEGMENT_TOLERANCE)
        endCode = LineSegment3D::AT_START;
    else if (std::fabs(t - 1.0) <= SEGMENT_TOLERANCE)
        endCode = LineSegment3D::AT_END;
    else
        endCode = LineSegment3D::INSIDE;
    return 1;
}

double Plane3D::angleAroundNormal(const zq_Point3D& A, const zq_Point3D& apex, const zq_Point3D& B) const
{
    if ((A - B).magnitude() <= ANGLE_COINCIDENCE_TOLERANCE)
        return 0.0;
    const zq_Point3D toA = A - apex;
    const zq_Point3D toB = B - apex;
    if (toA.magnitude() == 0.0 || toB.magnitude() == 0.0)
        return 0.0;
    const zq_Point3D u = toA.getUnitVector();
    const zq_Point3D v = toB.getUnitVector();
    const double F = u.angle(v);
    const zq_Point3D turn = crossProduct(u, v);
    if (turn.magnitude() == 0.0)
        return TWO_PI - F;  // same direction: 2 pi; opposite directions: pi
    if (dotProduct(turn.getUnitVector(), getNormal()) > TURN_SIDE_TOLERANCE)
        return F;
    return TWO_PI - F;
}
