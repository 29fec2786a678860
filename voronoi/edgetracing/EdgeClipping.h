// Clipping of the unbounded edges of the traced diagram: each vertex at infinity is moved to the
// point where its edge leaves a box around the finite diagram, so every vertex ends up finite.
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"
#include "foundation/zq_dList.h"
#include "voronoi/edgetracing/VDEdge.h"
#include "voronoi/edgetracing/VDVertex.h"

namespace Q {
namespace GeometryTier {

// The box of the balls extended by the centre of every finite vertex, widened on every side by
// half its diagonal.
void computeClipBox(const zq_Point3D& ballsMin, const zq_Point3D& ballsMax, const zq_dList<VDVertex>& vertices,
                    zq_Point3D& clipMin, zq_Point3D& clipMax);

// Moves every vertex at infinity of the edges (edges at infinity excepted) to where its edge leaves
// the clip box on that end's side of the centres' plane (an edge running from infinity to infinity
// has one end on each side). An end that meets no face there (or whose cells are broken) gets
// another finite point of the edge and its vertex is flagged (VDVertex::clippedWithoutCrossing). Returns the number of flagged vertices.
int clipInfiniteEdges(zq_dList<VDEdge>& edges, const zq_Point3D& clipMin, const zq_Point3D& clipMax);

// The balls of the three cells around the edge, in the order of its ring of partial edges; false
// for a ring that is not a closed ring of three partial edges in faces between real balls.
bool ballsAroundEdge(const VDEdge& edge, Sphere balls[3]);

// Appends the points where the edge of the three spheres crosses the faces of the box, faces in the
// order x = min, x = max, y = min, y = max, z = min, z = max. The spheres are taken in a frame in
// which the third has centre at the origin and radius 0.
void intersectEdgeWithBox(const Sphere spheres[3], const zq_Point3D& boxMin, const zq_Point3D& boxMax,
                          zq_dList<zq_Point3D>& points);

// Real roots of coefficients[0] u^2 + coefficients[1] u + coefficients[2] = 0, in the order
// (sqrt(D) - b) / (2a), (-b - sqrt(D)) / (2a): none
// when the leading coefficient is 0 or the discriminant is below -1e-6 (a discriminant in
// [-1e-6, 0) counts as 0). Returns their count.
int solveEdgeQuadratic(double roots[2], const double coefficients[3]);

} // namespace GeometryTier
} // namespace Q
