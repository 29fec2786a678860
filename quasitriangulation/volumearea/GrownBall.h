// The grown ball of a quasi-triangulation vertex: its atom's ball with the radius increased by the probe
// radius beta. The Lee-Richards model at beta is the union of the grown balls.
#pragma once

#include "foundation/Sphere.h"

namespace Q {
namespace CoreTier {
class QTVertexCore;
}  // namespace CoreTier

namespace GeometryTier {

// False (out untouched) for the virtual vertex or a vertex whose generator is not a ball.
bool grownBallOfVertex(const CoreTier::QTVertexCore* vertex, double beta, Sphere& out);

}  // namespace GeometryTier
}  // namespace Q
