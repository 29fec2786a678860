// The flatness test of tangent spheres (see the header).
#include "voronoi/edgetracing/FlatTangentSphere.h"

#include <algorithm>

namespace Q {
namespace GeometryTier {

bool isFlatTangentSphere(const Sphere& sphere, const std::vector<const BallGenerator*>& balls)
{
    double span = 0.0;
    for (std::size_t i = 0; i < balls.size(); ++i)
        for (std::size_t j = i + 1; j < balls.size(); ++j)
            span = std::max(span, balls[i]->ball.centre.distance(balls[j]->ball.centre));
    return span * span < 2.0 * sphere.radius * flatSagitta;
}

} // namespace GeometryTier
} // namespace Q
