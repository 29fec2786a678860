// Whether a Voronoi edge or face lies on the boundary of the beta-complex at a probe radius: its dual
// triangle or dual edge is singular or regular there. A missing dual or an empty span is never on the
// boundary.
#pragma once

namespace Q {
namespace CoreTier {
class VEdgeCore;
class VFaceCore;
}  // namespace CoreTier

namespace GeometryTier {

bool isEdgeOnBoundaryAt(const CoreTier::VEdgeCore* e, const double& beta);
bool isFaceOnBoundaryAt(const CoreTier::VFaceCore* f, const double& beta);

}  // namespace GeometryTier
}  // namespace Q
