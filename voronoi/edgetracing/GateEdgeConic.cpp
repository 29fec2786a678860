// The conic of a gate's edge: its type, the direction in which it leaves the start vertex, its
// crossing spheres in the plane of the three centres, its centre point, axis and start direction.
#include "voronoi/edgetracing/Gate.h"

#include "foundation/CirclesTangentTo3Circles.h"
#include "foundation/SpheresOfRadiusTangentTo3Spheres.h"
#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/PlanarFrame.h"
#include "voronoi/edgetracing/PseudoAngle.h"
#include "voronoi/edgetracing/UnitVector.h"
#include "voronoi/edgetracing/VDVertex.h"

#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// Radii equal within this make a straight edge; points equal within it coincide.
const double conicTolerance = 1e-6;
const double twoPi = 6.283185307179586;

// Counter-clockwise angle in [0, 2 pi) about +Z from direction (a - apex) to (b - apex), in the
// frame's plane z = 0.
double counterClockwiseAngle(const zq_Point3D& apex, const zq_Point3D& a, const zq_Point3D& b)
{
    zq_Point3D u(a.x - apex.x, a.y - apex.y, 0.0), w(b.x - apex.x, b.y - apex.y, 0.0);
    if (!makeUnit(u) || !makeUnit(w))
        return 0.0;
    double angle = std::acos(std::fmax(-1.0, std::fmin(1.0, dotProduct(u, w))));
    return u.x * w.y - u.y * w.x > 0.0 ? angle : twoPi - angle;
}

zq_Point3D projectOntoPlane(const zq_Point3D& p, const zq_Point3D& pointOnPlane, const zq_Point3D& unitNormal)
{
    return p - dotProduct(unitNormal, p - pointOnPlane) * unitNormal;
}

} // namespace

void Gate::computeEdgeConic()
{
    edgeType = EdgeType::none;
    const Sphere& s0 = balls[0]->ball;
    const Sphere& s1 = balls[1]->ball;
    const Sphere& s2 = balls[2]->ball;
    const zq_Point3D& c0 = s0.centre;
    const zq_Point3D& c1 = s1.centre;
    const zq_Point3D& c2 = s2.centre;
    if (startVertex == nullptr)
        return;
    const zq_Point3D cv = startVertex->sphere.centre;

    if (haveEqualRadii(s0, s1, s2, conicTolerance)) {
        direction = crossProduct(c1 - c0, c2 - c0);
        // Equal balls on a line have no points equidistant from all three in their plane.
        if (!makeUnit(direction))
            return;
        zq_Point3D p = cv - dotProduct(direction, cv - c0) * direction;
        zq_Point3D towardsP = p - c0;
        zq_Point3D straightAxis;
        if (!makeUnit(towardsP) || !makeUnit(straightAxis = crossProduct(towardsP, direction)))
            return;
        crossingSpheres[0] = Sphere(p, p.distance(c0) - s0.radius);
        centre = c0;
        axis = straightAxis;
        edgeType = EdgeType::straight;
        return;
    }

    if (!arePointsCollinear(c0, c1, c2, CENTRE_COLLINEARITY_TOLERANCE)) {
        direction = crossProduct(c1 - c0, c2 - c0);
        if (!makeUnit(direction))
            return;
    } else {
        // Centres on a line: the edge is a circle about that line; the opposite ball picks the
        // plane and the side in which the edge leaves the start vertex.
        zq_Point3D line = c1 - c0;
        if (!makeUnit(line) && !makeUnit(line = c2 - c0))
            return;
        const zq_Point3D& co = oppositeBall->ball.centre;
        direction = crossProduct(c1 - c0, co - c0);
        if (!makeUnit(direction))
            direction = perpendicularUnitVector(line);
        zq_Point3D u = c0 - co, w1 = c1 - co, w2 = c2 - co;
        if (makeUnit(u) && makeUnit(w1) && makeUnit(w2) &&
            computePseudoAngle(u, w2, direction) < computePseudoAngle(u, w1, direction))
            direction = -1.0 * direction;
    }

    PlanarFrame frame(c0, direction);
    zq_Point3D circles[3];
    const Sphere* gateBalls[3] = {&s0, &s1, &s2};
    for (int i = 0; i < 3; ++i) {
        zq_Point3D p = frame.toFrame(gateBalls[i]->centre);
        circles[i] = zq_Point3D(p.x, p.y, gateBalls[i]->radius);
    }
    zq_Point3D tangent[2];
    int count = computeCirclesTangentTo3Circles2(circles[0], circles[1], circles[2], tangent);
    Sphere found[2];
    for (int i = 0; i < count; ++i)
        found[i] = Sphere(frame.fromFrame(zq_Point3D(tangent[i].x, tangent[i].y, 0.0)), tangent[i].z);

    if (count == 1) {
        const zq_Point3D& p = found[0].centre;
        zq_Point3D onConic = cv;
        // The conic leaves its apex at right angles to the plane of the centres, so a start vertex a
        // distance t from the apex lies over a point only about t * t from it: near the apex that
        // point is lost in the rounding and fixes no plane. How near is measured against the apex's
        // distance from a centre, so that scaled balls make the same choice.
        if (p.distance(projectOntoPlane(cv, p, direction)) <= conicTolerance * p.distance(c0)) {
            // The start vertex is at the conic's apex: another point of the conic fixes its plane. The
            // apex has the smallest radius on the conic; above a radius of zero or less (balls reaching
            // into each other) doubling it would not rise, so the step is at least the largest ball's.
            Sphere larger[2];
            Sphere three[3] = {s0, s1, s2};
            const double largestRadius = std::fmax(s0.radius, std::fmax(s1.radius, s2.radius));
            const double radius = found[0].radius + std::fmax(std::fabs(found[0].radius), largestRadius);
            if (computeSpheresOfRadiusTangentTo3Spheres(radius, three, larger) == 0)
                return;
            onConic = larger[0].centre;
        }
        zq_Point3D conicCentre = projectOntoPlane(onConic, p, direction);
        zq_Point3D towardsApex = p - conicCentre;
        zq_Point3D conicAxis;
        zq_Point3D start = cv - conicCentre;
        zq_Point3D fromApex = conicCentre - p;
        if (!makeUnit(towardsApex) || !makeUnit(conicAxis = crossProduct(towardsApex, direction)) ||
            !makeUnit(start) || !makeUnit(fromApex))
            return;
        crossingSpheres[0] = found[0];
        centre = conicCentre;
        axis = conicAxis;
        startDirection = start;
        startKey = computePseudoAngle(startDirection, fromApex, axis);
        edgeType = EdgeType::parabolic;
        return;
    }

    if (count == 2) {
        zq_Point3D t1 = zq_Point3D(tangent[0].x, tangent[0].y, 0.0);
        double alpha = counterClockwiseAngle(t1, circles[0], circles[1]);
        double beta = counterClockwiseAngle(t1, circles[0], circles[2]);
        bool swap = beta - conicTolerance <= alpha;
        const Sphere& first = swap ? found[1] : found[0];
        const Sphere& second = swap ? found[0] : found[1];
        zq_Point3D conicCentre = 0.5 * (first.centre + second.centre);
        zq_Point3D conicAxis = crossProduct(first.centre - conicCentre, direction);
        zq_Point3D start = cv - conicCentre;
        if (!makeUnit(conicAxis) || !makeUnit(start))
            return;
        crossingSpheres[0] = first;
        crossingSpheres[1] = second;
        centre = conicCentre;
        axis = conicAxis;
        startDirection = start;
        edgeType = EdgeType::elliptic;
    }
}

} // namespace GeometryTier
} // namespace Q
