// Where a Voronoi edge crosses a probe radius: the spheres of that radius tangent to the edge's three
// balls, in the order in which the edge meets them when it runs from its start vertex.
#pragma once

#include <vector>

#include "foundation/Sphere.h"

namespace Q {
namespace CoreTier {
class VEdgeCore;
}  // namespace CoreTier

namespace GeometryTier {

// The solver's spheres of radius beta tangent to the balls of the edge's three cells (0, 1 or 2 of them;
// none when the edge has not three balls), the one with the smaller angle from the start vertex about the
// edge plane first. Where the edge plane cannot be set up, the sphere nearer the start vertex comes first.
std::vector<Sphere> computeEdgeCutSpheres(const CoreTier::VEdgeCore& edge, double beta);

}  // namespace GeometryTier
}  // namespace Q
