// A Voronoi edge of a diagram drawn as a chain of spheres tangent to its three balls, between two
// points of it or, for a closed edge, all around.
#pragma once

#include <vector>

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"

namespace Q {
namespace CoreTier {
class VEdgeCore;
}

namespace GeometryTier {

// Appends the samples of the edge's own arc from p0 to p2, two points of the edge in either order
// (its vertices, or points where it was cut), in order from p0 to p2 (EdgeFrame::sampleEdge). The
// frame of the edge's balls is oriented by the diagram, so that the arc is the one the edge covers
// and not the rest of its conic. Nothing for an edge without three ball generators.
void sampleVoronoiEdgeArc(const Q::CoreTier::VEdgeCore& edge, const zq_Point3D& p0, const zq_Point3D& p2,
                          std::vector<Sphere>& out);
// Appends the samples of a closed edge all around (EdgeFrame::sampleClosedEdge). Nothing for an edge
// without three ball generators.
void sampleClosedVoronoiEdge(const Q::CoreTier::VEdgeCore& edge, std::vector<Sphere>& out);

} // namespace GeometryTier
} // namespace Q
