// The planes of the ends at infinity (see the header).
#include "voronoi/edgetracing/EndPlane.h"

#include "foundation/Sphere.h"
#include "foundation/TangentPlaneOf3Spheres.h"

#include <cmath>

namespace Q {
namespace GeometryTier {

zq_Point3D orientationNormal(BallGenerator* const three[3])
{
    const zq_Point3D& c0 = three[0]->ball.centre;
    return crossProduct(three[1]->ball.centre - c0, three[2]->ball.centre - c0);
}

bool endPlane(BallGenerator* const three[3], zq_Point3D& normal, double& offset)
{
    Sphere spheres[3] = {three[0]->ball, three[1]->ball, three[2]->ball};
    double plane[4];
    if (!computeTangentPlaneOf3Spheres(spheres, plane))
        return false;
    normal = zq_Point3D(plane[0], plane[1], plane[2]);
    offset = plane[3];
    return isFinite(normal) && std::isfinite(offset) && dotProduct(normal, orientationNormal(three)) > 0.0;
}

} // namespace GeometryTier
} // namespace Q
