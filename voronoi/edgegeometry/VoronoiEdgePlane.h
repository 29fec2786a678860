// The plane that holds a bounded Voronoi edge and a reference point inside its conic, oriented so
// that the edge runs counter-clockwise about the normal from its start vertex.
#pragma once

#include "foundation/Plane3D.h"
#include "foundation/zq_Point3D.h"

namespace Q {
namespace CoreTier {
class VEdgeCore;
}

namespace GeometryTier {

// Angles about `point` in `plane` (Plane3D::angleAroundNormal) grow along the edge from its start
// vertex to its end vertex. False, with plane and point untouched, for an edge that borders the
// unbounded region, has no start vertex or not three ball generators, has no tangent sphere in
// its centres' plane, or whose vertices have no fourth ball that tells its direction.
bool computeVoronoiEdgePlane(const Q::CoreTier::VEdgeCore& edge, Plane3D& plane, zq_Point3D& point);

} // namespace GeometryTier
} // namespace Q
