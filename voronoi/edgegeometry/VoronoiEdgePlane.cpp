// Edge plane of a bounded Voronoi edge from the circles tangent to its three balls in the plane of
// their centres (or, for collinear centres, the plane through their line and the start vertex).
#include "voronoi/edgegeometry/VoronoiEdgePlane.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/CirclesTangentTo3Circles.h"
#include "foundation/Sphere.h"
#include "foundation/TransformMatrix3D.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeRunningDirection.h"
#include "voronoi/edgegeometry/EdgeVerticesWithFourthBall.h"
#include "voronoi/edgegeometry/OneSidedConicCentre.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

namespace {

// Radii within this count as equal; centres within it as collinear; points within it per
// coordinate as the same point (zq_Point3D::operator==).
const double EQUAL_RADII_TOLERANCE = 1e-6;
const double COLLINEARITY_TOLERANCE = 1e-6;
// A normal within this of -Z is turned onto +Z by a half turn about Y.
const double DOWNWARD_NORMAL_TOLERANCE = 1e-6;
// Directions shorter than this share of the balls' spread are no directions.
const double RELATIVE_LENGTH_TOLERANCE = 1e-12;

bool isFinite(const zq_Point3D& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

bool haveEqualRadii(const Sphere balls[3])
{
    return std::fabs(balls[0].radius - balls[1].radius) <= EQUAL_RADII_TOLERANCE &&
           std::fabs(balls[0].radius - balls[2].radius) <= EQUAL_RADII_TOLERANCE &&
           std::fabs(balls[1].radius - balls[2].radius) <= EQUAL_RADII_TOLERANCE;
}

// Circles tangent to the three balls in `plane` (which holds the three centres), as spheres with
// centres in that plane: the centres are moved into z = 0, solved there and moved back.
std::vector<Sphere> tangentCirclesInPlane(const Sphere balls[3], const Plane3D& plane)
{
    const double pi = 4 * std::atan(1.0);
    const zq_Point3D n = plane.getNormal();
    const zq_Point3D up(0, 0, 1);
    TransformMatrix3D into;
    TransformMatrix3D back;
    into.translate(-1.0 * balls[0].centre);
    if (std::fabs(n.z + 1) <= DOWNWARD_NORMAL_TOLERANCE) {
        into.rotateY(pi);
        back.rotateY(-pi);
    } else {
        into.rotateVectorOntoVector(n, up);
        back.rotateVectorOntoVector(up, n);
    }
    back.translate(balls[0].centre);
    zq_Point3D circles[3];
    for (int i = 0; i < 3; ++i) {
        const zq_Point3D c = into.transformPoint(balls[i].centre);
        circles[i] = zq_Point3D(c.x, c.y, balls[i].radius);
    }
    zq_Point3D solutions[2];
    const int count = computeCirclesTangentTo3Circles(circles[0], circles[1], circles[2], solutions);
    std::vector<Sphere> result;
    for (int k = 0; k < count; ++k)
        result.push_back(Sphere(back.transformPoint(zq_Point3D(solutions[k].x, solutions[k].y, 0)), solutions[k].z));
    return result;
}

} // namespace

bool computeVoronoiEdgePlane(const Q::CoreTier::VEdgeCore& edge, Plane3D& plane, zq_Point3D& point)
{
    const auto* start = dynamic_cast<const Q::CoreTier::VVertexCore*>(edge.getStartVertex());
    if (edge.isUnbounded() || start == nullptr)
        return false;
    const std::vector<Q::CoreTier::BallGeneratorCore*> generators = Q::CoreTier::getBallGeneratorsOfEdge(&edge);
    if (generators.size() != 3)
        return false;
    Sphere balls[3];
    for (int i = 0; i < 3; ++i)
        balls[i] = generators[i]->getBall();
    const zq_Point3D S = start->getTangentSphere().centre;
    const double minimumLength = RELATIVE_LENGTH_TOLERANCE * std::max(1.0, spreadOfCentres(balls));

    Plane3D centrePlane;
    zq_Point3D reference;
    zq_Point3D w;
    if (haveEqualRadii(balls)) {
        centrePlane.setFromThreePoints(balls[0].centre, balls[1].centre, balls[2].centre);
        reference = balls[0].centre;
        w = centrePlane.projectPoint(S) - reference;
    } else {
        if (arePointsCollinear(balls[0].centre, balls[1].centre, balls[2].centre, COLLINEARITY_TOLERANCE))
            centrePlane.setFromThreePoints(balls[0].centre, balls[1].centre, S);
        else
            centrePlane.setFromThreePoints(balls[0].centre, balls[1].centre, balls[2].centre);
        const std::vector<Sphere> circles = tangentCirclesInPlane(balls, centrePlane);
        if (circles.size() == 1) {
            const Sphere& vertexSphere = circles[0];
            if (vertexSphere.centre == S) {
                if (!findOneSidedConicCentre(balls, vertexSphere, centrePlane, reference))
                    return false;
            } else {
                reference = centrePlane.projectPoint(S);
            }
            w = vertexSphere.centre - reference;
        } else if (circles.size() == 2) {
            reference = (circles[0].centre + circles[1].centre) / 2;
            w = circles[0].centre - reference;
        } else {
            return false;
        }
    }
    const zq_Point3D normal = crossProduct(w, centrePlane.getNormal());
    if (!isFinite(normal) || !isFinite(reference) || !(w.magnitude() > minimumLength) ||
        !(normal.magnitude() > minimumLength * w.magnitude()))
        return false;
    const zq_Point3D unitNormal = normal.getUnitVector();
    Plane3D result;
    result.a = unitNormal.x;
    result.b = unitNormal.y;
    result.c = unitNormal.z;
    result.d = dotProduct(unitNormal, reference);

    EdgeVertexWithFourthBall vertices[2];
    const int count = collectEdgeVerticesWithFourthBall(edge, vertices);
    for (int k = 0; k < count; ++k) {
        zq_Point3D direction;
        if (!computeEdgeRunningDirection(balls, vertices[k].position, vertices[k].fourthBall, vertices[k].isStart,
                                         direction))
            continue;
        if (!orientPlaneAlongEdge(result, reference, result.projectPoint(vertices[k].position), direction))
            continue;
        plane = result;
        point = reference;
        return true;
    }
    return false;
}

} // namespace GeometryTier
} // namespace Q
