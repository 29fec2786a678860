// Construction, projections and angles of planes.
// Collinear points get a normal perpendicular to their line through a rotation of (1, 0, 0).
#include "foundation/Plane3D.h"

#include "foundation/TransformMatrix3D.h"

#include <cmath>

namespace {
// Points closer than this (in the triangle inequalities) count as collinear.
const double COLLINEARITY_TOLERANCE = 1e-6;
// A line direction whose z is within this of -1 points down the z axis and is handled by a half turn.
const double DIRECTION_TOLERANCE = 1e-6;
// The two points of an angle closer than this give the angle 0.
const double ANGLE_COINCIDENCE_TOLERANCE = 1e-10;
// The turn from A to B counts as counter-clockwise when the unit cross product has more than this along n.
const double TURN_SIDE_TOLERANCE = 1e-6;
const double TWO_PI = 6.283185307179586;

// The longest of the three differences of the points: the direction of their common line, which stays
// defined when two of the points coincide.
zq_Point3D lineDirectionOf(const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3)
{
    const zq_Point3D candidates[3] = {p2 - p1, p3 - p1, p3 - p2};
    zq_Point3D longest = candidates[0];
    for (const zq_Point3D& candidate : candidates)
        if (candidate.magnitude() > longest.magnitude())
            longest = candidate;
    return longest;
}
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
    if (arePointsCollinear(p1, p2, p3, COLLINEARITY_TOLERANCE)) {
        const zq_Point3D direction = lineDirectionOf(p1, p2, p3);
        const zq_Point3D e = direction.magnitude() > 0.0 ? direction.getUnitVector() : zq_Point3D(0, 0, 1);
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
