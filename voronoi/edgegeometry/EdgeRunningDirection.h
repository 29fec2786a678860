// Which way a Voronoi edge of three balls runs: its tangent at a point, its direction at a vertex
// told by the vertex's fourth ball, and the orientation of a plane that holds the edge.
#pragma once

#include "foundation/Plane3D.h"
#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"

namespace Q {
namespace GeometryTier {

// Unit tangent at p of the edge of the three balls: perpendicular to e0 - e1 and e0 - e2, where
// ei is the unit vector from p to centre i, with a positive component sum (the first non-zero
// component positive when the sum vanishes). The zero vector where no direction is defined.
zq_Point3D computeEdgeTangent(const Sphere balls[3], const zq_Point3D& p);

// The unit direction in which the edge runs, from its start to its end, at one of its vertices.
// Moving from the start vertex along the edge, the fourth ball's surface falls behind the three
// balls' (its distance grows faster); moving past the end vertex it would come closer. False when
// the fourth ball does not tell the direction (it is tangent to the edge's direction as well).
bool computeEdgeRunningDirection(const Sphere balls[3], const zq_Point3D& vertex, const Sphere& fourthBall,
                                 bool vertexIsStart, zq_Point3D& direction);

// Flips `plane` unless the edge, passing `vertex` in `direction`, turns counter-clockwise about
// its normal as seen from `centre`. False (nothing changed) when that turn is undefined.
bool orientPlaneAlongEdge(Plane3D& plane, const zq_Point3D& centre, const zq_Point3D& vertex,
                          const zq_Point3D& direction);

} // namespace GeometryTier
} // namespace Q
