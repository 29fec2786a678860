// The planes of the ends at infinity (see the header).
#include "voronoi/edgetracing/EndPlane.h"

#include "foundation/Sphere.h"
#include "foundation/TangentPlaneOf3Spheres.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

// Looks for a plane that touches three balls and has the whole set on its inner side. The search
// offers every triple in two opposite orders to the plane construction, which accepts a plane only
// when its normal agrees with the cross product of the centres in that order. The order in which a
// triple is handed back therefore tells the side of the plane as well.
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
    // Centres on one line have a zero cross product and fail the strict comparison. The outputs
    // are already overwritten when this returns false.
    return isFinite(normal) && std::isfinite(offset) && dotProduct(normal, orientationNormal(three)) > 0.0;
}

bool hasEmptyTangentPlaneOfThree(const std::vector<BallGenerator*>& balls)
{
    BallGenerator* three[3];
    return findEmptyTangentPlaneOfThree(balls, three);
}

bool findEmptyTangentPlaneOfThree(const std::vector<BallGenerator*>& balls, BallGenerator* three[3])
{
    const std::size_t n = balls.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            for (std::size_t k = j + 1; k < n; ++k) {
                // Swapping the first and last ball reverses the cross product, so the second order
                // asks for the plane on the other side.
                BallGenerator* const orders[2][3] = {{balls[i], balls[j], balls[k]}, {balls[k], balls[j], balls[i]}};
                for (const auto& order : orders) {
                    zq_Point3D normal;
                    double offset;
                    if (!endPlane(order, normal, offset))
                        continue;
                    bool empty = true;
                    for (std::size_t m = 0; m < n && empty; ++m) {
                        const Sphere& ball = balls[m]->ball;
                        // This is how far the ball's outermost point lies beyond the plane: with
                        // normal (0,0,1) and offset -1, a ball at the origin of radius 1 gives 0
                        // and passes, radius 1.5 gives 0.5 and fails.
                        empty = dotProduct(normal, ball.centre) + offset + ball.radius <= endSupportTolerances[0];
                    }
                    if (empty) {
                        std::copy(order, order + 3, three);
                        return true;
                    }
                }
            }
    return false;
}

} // namespace GeometryTier
} // namespace Q
