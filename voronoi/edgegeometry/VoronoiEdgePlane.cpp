// Edge plane of a bounded Voronoi edge from the circles tangent to its three balls in the plane of
// their centres (or, for collinear centres, the plane through their line and the start vertex).
#include "voronoi/edgegeometry/VoronoiEdgePlane.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Sphere.h"
#include "foundation/SpheresTangentTo3Spheres.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeRunningDirection.h"
#include "voronoi/edgegeometry/EdgeVerticesWithFourthBall.h"
#include "voronoi/edgegeometry/OneSidedConicCentre.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

namespace {

// Directions shorter than this share of the balls' spread are no directions.
const double RELATIVE_LENGTH_TOLERANCE = 1e-12;

} // namespace

// Finds a reference point inside the conic and a direction w along its axis in the centres' plane,
// spans the edge plane by w and the centres' normal, and last fixes the sign of the normal from a
// vertex that has a fourth ball.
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
    // The floor of 1 keeps the limit from vanishing for close centres: a spread of 0.01 gives
    // 1e-12, a spread of 500 gives 5e-10.
    const double minimumLength = RELATIVE_LENGTH_TOLERANCE * std::max(1.0, spreadOfCentres(balls));

    Plane3D centrePlane;
    zq_Point3D reference;
    zq_Point3D w;
    if (haveEqualRadii(balls[0], balls[1], balls[2])) {
        centrePlane.setFromThreePoints(balls[0].centre, balls[1].centre, balls[2].centre);
        // The straight edge meets the centres' plane at S's projection, so the reference must lie
        // off the edge for angles about it to change; the first centre does.
        reference = balls[0].centre;
        w = centrePlane.projectPoint(S) - reference;
    } else {
        // Collinear centres leave the plane through them open, so S serves as the third point.
        if (arePointsCollinear(balls[0].centre, balls[1].centre, balls[2].centre, CENTRE_COLLINEARITY_TOLERANCE))
            centrePlane.setFromThreePoints(balls[0].centre, balls[1].centre, S);
        else
            centrePlane.setFromThreePoints(balls[0].centre, balls[1].centre, balls[2].centre);
        const std::vector<Sphere> circles = computeSpheresTangentTo3SpheresInPlane(balls[0], balls[1], balls[2], centrePlane);
        if (circles.size() == 1) {
            const Sphere& vertexSphere = circles[0];
            // S projected would be S itself here and w would be zero, so the foot of a larger
            // tangent sphere is used instead.
            if (vertexSphere.centre == S) {
                if (!findOneSidedConicCentre(balls, vertexSphere, centrePlane, reference))
                    return false;
            } else {
                reference = centrePlane.projectPoint(S);
            }
            w = vertexSphere.centre - reference;
        } else if (circles.size() == 2) {
            // The two centres are opposite ends of the closed conic's axis, so their midpoint is
            // its centre.
            reference = (circles[0].centre + circles[1].centre) / 2;
            w = circles[0].centre - reference;
        } else {
            return false;
        }
    }
    // The edge is its own mirror image in the centres' plane, so its plane holds that plane's
    // normal too. With w = (2, 0, 0) and normal (0, 0, 1) this gives (0, -2, 0); the sign is still
    // arbitrary.
    const zq_Point3D normal = crossProduct(w, centrePlane.getNormal());
    // The negated comparisons also reject NaN lengths.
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
        // The call flips result in place when the edge would run clockwise; the end vertex is
        // tried only if the start settles nothing.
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
