// Edge tangents from the three ball directions, edge directions from the fourth ball at a vertex,
// and plane orientation from a point and direction of the edge.
#include "voronoi/edgegeometry/EdgeRunningDirection.h"

#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// Cross products of unit vectors shorter than this give no direction (parallel or coinciding).
const double DIRECTION_LENGTH_TOLERANCE = 1e-12;
// When the fourth ball's distance changes along the edge by less than this share of the step, it
// changes as fast as the three balls' distance: the vertex is degenerate and tells no direction.
const double FOURTH_BALL_RATE_TOLERANCE = 1e-9;


} // namespace

zq_Point3D computeEdgeTangent(const Sphere balls[3], const zq_Point3D& p)
{
    zq_Point3D e[3];
    for (int i = 0; i < 3; ++i) {
        const zq_Point3D toCentre = balls[i].centre - p;
        if (toCentre.magnitude() <= DIRECTION_LENGTH_TOLERANCE)
            return zq_Point3D();
        e[i] = toCentre.getUnitVector();
    }
    zq_Point3D d = crossProduct(e[0] - e[1], e[0] - e[2]);
    const double length = d.magnitude();
    if (!(length > DIRECTION_LENGTH_TOLERANCE) || !isFinite(d))
        return zq_Point3D();
    d = d / length;
    double sum = d.x + d.y + d.z;
    if (sum == 0.0)
        sum = d.x != 0.0 ? d.x : (d.y != 0.0 ? d.y : d.z);
    return sum < 0 ? -1.0 * d : d;
}

bool computeEdgeRunningDirection(const Sphere balls[3], const zq_Point3D& vertex, const Sphere& fourthBall,
                                 bool vertexIsStart, zq_Point3D& direction)
{
    const zq_Point3D t = computeEdgeTangent(balls, vertex);
    const zq_Point3D toFourth = fourthBall.centre - vertex;
    const zq_Point3D toFirst = balls[0].centre - vertex;
    if (t.magnitude() == 0.0 || toFourth.magnitude() <= DIRECTION_LENGTH_TOLERANCE ||
        toFirst.magnitude() <= DIRECTION_LENGTH_TOLERANCE)
        return false;
    // Rate at which, moving along t, the fourth ball's surface distance grows beyond the three's.
    const double fallingBehind = dotProduct(t, toFirst.getUnitVector() - toFourth.getUnitVector());
    if (!(std::fabs(fallingBehind) > FOURTH_BALL_RATE_TOLERANCE))
        return false;
    const bool forward = vertexIsStart ? fallingBehind > 0 : fallingBehind < 0;
    direction = forward ? t : -1.0 * t;
    return true;
}

bool orientPlaneAlongEdge(Plane3D& plane, const zq_Point3D& centre, const zq_Point3D& vertex,
                          const zq_Point3D& direction)
{
    const double turn = dotProduct(crossProduct(vertex - centre, direction), plane.getNormal());
    if (!std::isfinite(turn) || turn == 0.0)
        return false;
    if (turn < 0)
        plane.flip();
    return true;
}

} // namespace GeometryTier
} // namespace Q
