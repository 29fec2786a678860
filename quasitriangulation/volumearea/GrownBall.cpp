// Grown balls of vertices.
#include "quasitriangulation/volumearea/GrownBall.h"

#include "quasitriangulation/triangulation/RealSimplex.h"

namespace Q {
namespace GeometryTier {

bool grownBallOfVertex(const CoreTier::QTVertexCore* vertex, double beta, Sphere& out)
{
    const Sphere* ball = CoreTier::ballOfVertex(vertex);
    if (ball == nullptr)
        return false;
    out = Sphere(ball->centre, ball->radius + beta);
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
