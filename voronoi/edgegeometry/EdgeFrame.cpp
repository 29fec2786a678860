// The frame of a Voronoi edge of three balls: conic type, centre point, edge plane and its
// orientation, and the angular questions answered about the centre point.
#include "voronoi/edgegeometry/EdgeFrame.h"

#include <algorithm>
#include <cmath>

#include "foundation/SpheresTangentTo3Spheres.h"
#include "voronoi/edgegeometry/EdgeRunningDirection.h"
#include "voronoi/edgegeometry/OneSidedConicCentre.h"

namespace Q {
namespace GeometryTier {

namespace {

// Points within this share of the balls' spread (at least 1) of an arc's end, along the edge, count
// as on the arc: a length, so that a long edge far from its centre point gets no more slack than a
// short tight one.
const double ARC_END_RELATIVE_TOLERANCE = 1e-6;
const double TWO_PI = 6.283185307179586;
// Directions shorter than this share of the balls' spread are no directions.
const double RELATIVE_LENGTH_TOLERANCE = 1e-12;


Plane3D planeThrough(const zq_Point3D& normal, const zq_Point3D& point)
{
    Plane3D plane;
    plane.a = normal.x;
    plane.b = normal.y;
    plane.c = normal.z;
    plane.d = dotProduct(normal, point);
    return plane;
}

// The counter-clockwise angle about the edge plane's normal from a to b seen from the centre point,
// in [0, 2 pi], from its sine and cosine together: the cosine alone resolves no angle below about
// 1e-8, which on an edge far from its centre point is a long way along it.
double angleOnEdgePlane(const EdgeFrame& frame, const zq_Point3D& a, const zq_Point3D& b)
{
    const zq_Point3D u = frame.edgePlane.projectPoint(a) - frame.centrePoint;
    const zq_Point3D v = frame.edgePlane.projectPoint(b) - frame.centrePoint;
    const double angle = std::atan2(dotProduct(crossProduct(u, v), frame.edgePlane.getNormal()), dotProduct(u, v));
    return angle < 0 ? angle + TWO_PI : angle;
}

// The angle about the centre point that a step of the given length along the edge at its point p
// sweeps: the step's share across the direction from the centre point, over the distance from it.
// A step from the centre point itself, or from a point without tangent, sweeps half a turn.
double angleOfStepAlongEdge(const EdgeFrame& frame, const zq_Point3D& p, double length)
{
    const zq_Point3D radial = frame.edgePlane.projectPoint(p) - frame.centrePoint;
    const double distance = radial.magnitude();
    const zq_Point3D tangent = frame.tangentDirectionAt(p);
    if (!(distance > length) || tangent.magnitude() == 0.0)
        return TWO_PI / 2;
    const double across = crossProduct(radial / distance, tangent).magnitude();
    return length * across / distance;
}

} // namespace

EdgeFrame::EdgeFrame() : type(NO_TANGENT_SPHERE) {}

EdgeFrame::EdgeFrame(const Sphere& b0, const Sphere& b1, const Sphere& b2) : balls{b0, b1, b2}, type(NO_TANGENT_SPHERE)
{
    compute();
}

bool EdgeFrame::compute()
{
    centrePlane.setFromThreePoints(balls[0].centre, balls[1].centre, balls[2].centre);
    tangentSpheres = computeSpheresTangentTo3Spheres(balls[0], balls[1], balls[2]);
    edgePlane = Plane3D();
    centrePoint = zq_Point3D();
    type = NO_TANGENT_SPHERE;
    if (!std::all_of(tangentSpheres.begin(), tangentSpheres.end(), [](const Sphere& s) { return isFinite(s); }))
        tangentSpheres.clear();

    if (tangentSpheres.size() == 1) {
        if (haveEqualRadii(balls[0], balls[1], balls[2])) {
            type = STRAIGHT;
            centrePoint = balls[0].centre;
        } else {
            type = ONE_SIDED;
            if (!findOneSidedConicCentre(balls, tangentSpheres[0], centrePlane, centrePoint)) {
                tangentSpheres.clear();
                type = NO_TANGENT_SPHERE;
                return false;
            }
        }
    } else if (tangentSpheres.size() == 2) {
        const bool collinear =
            arePointsCollinear(balls[0].centre, balls[1].centre, balls[2].centre, CENTRE_COLLINEARITY_TOLERANCE);
        type = collinear ? CIRCLE : ELLIPSE;
        centrePoint = (tangentSpheres[0].centre + tangentSpheres[1].centre) / 2;
    } else {
        tangentSpheres.clear();
        return false;
    }

    const double minimumLength = RELATIVE_LENGTH_TOLERANCE * std::max(1.0, spreadOfCentres(balls));
    const zq_Point3D u = tangentSpheres[0].centre - centrePoint;
    const zq_Point3D normal = crossProduct(u, centrePlane.getNormal());
    if (!(u.magnitude() > minimumLength) || !(normal.magnitude() > minimumLength * u.magnitude())) {
        tangentSpheres.clear();
        type = NO_TANGENT_SPHERE;
        centrePoint = zq_Point3D();
        return false;
    }
    edgePlane = planeThrough(normal.getUnitVector(), centrePoint);
    return true;
}

bool EdgeFrame::orientAtVertex(const zq_Point3D& vertex, const Sphere& fourthBall, bool vertexIsStart)
{
    if (type == NO_TANGENT_SPHERE)
        return false;
    zq_Point3D direction;
    if (!computeEdgeRunningDirection(balls, vertex, fourthBall, vertexIsStart, direction))
        return false;
    return orientPlaneAlongEdge(edgePlane, centrePoint, edgePlane.projectPoint(vertex), direction);
}

double EdgeFrame::angleFromTo(const zq_Point3D& a, const zq_Point3D& b) const
{
    return edgePlane.angleAroundNormal(edgePlane.projectPoint(a), centrePoint, edgePlane.projectPoint(b));
}

double EdgeFrame::angularDistance(const zq_Point3D& a, const zq_Point3D& b) const
{
    return std::min(angleFromTo(b, a), angleFromTo(a, b));
}

bool EdgeFrame::isOnArc(const zq_Point3D& start, const zq_Point3D& end, const zq_Point3D& q) const
{
    const double arc = angleOnEdgePlane(*this, start, end);
    const double toQ = angleOnEdgePlane(*this, start, q);
    if (toQ <= arc)
        return true;
    const double length = ARC_END_RELATIVE_TOLERANCE * std::max(1.0, spreadOfCentres(balls));
    const double atStart = angleOfStepAlongEdge(*this, start, length);
    return toQ <= atStart || TWO_PI - toQ <= atStart || toQ <= arc + angleOfStepAlongEdge(*this, end, length);
}

zq_Point3D EdgeFrame::tangentDirectionAt(const zq_Point3D& p) const { return computeEdgeTangent(balls, p); }

} // namespace GeometryTier
} // namespace Q
