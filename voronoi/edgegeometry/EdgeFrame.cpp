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

// Angles within this of the arc's ends count as on the arc.
const double ARC_ANGLE_TOLERANCE = 1e-6;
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
    const double arc = angleFromTo(start, end);
    const double toQ = angleFromTo(start, q);
    return std::fabs(toQ) <= ARC_ANGLE_TOLERANCE || std::fabs(toQ - TWO_PI) <= ARC_ANGLE_TOLERANCE ||
           toQ <= arc + ARC_ANGLE_TOLERANCE;
}

zq_Point3D EdgeFrame::tangentDirectionAt(const zq_Point3D& p) const { return computeEdgeTangent(balls, p); }

} // namespace GeometryTier
} // namespace Q
