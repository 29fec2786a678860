// Drawing an unbounded edge of the traced diagram: its points, by the radius of its tangent spheres,
// out towards its end at infinity on the side that clipping gives that end.
#pragma once

#include "foundation/zq_Point3D.h"
#include "voronoi/edgetracing/VDEdge.h"

#include <functional>
#include <vector>

namespace Q {
namespace GeometryTier {

// The points of an edge with a vertex at infinity, from its start to its end: a finite vertex is the
// first or last point, and towards a vertex at infinity the points go out along the edge (on the side
// of the centres' plane that clipping gives that end) until the first for which farEnough holds.
// False, with out unchanged, when the edge has no vertex at infinity, no ring of three real balls, no
// open conic, or never gets far enough.
bool sampleEdgeOutToInfinity(const VDEdge& edge, const std::function<bool(const zq_Point3D&)>& farEnough,
                             std::vector<zq_Point3D>& out);

} // namespace GeometryTier
} // namespace Q
