// Computation of the beta-span of every real cell, face, edge and vertex of a quasi-triangulation
// (QuasiTriangulationCore::computeBetaSpans runs the four passes below in this order; later passes read
// the spans of the earlier ones). Every rule leaves a span empty when one of its bounds is not finite.
#pragma once

#include <unordered_map>
#include <vector>

#include "foundation/Plane3D.h"
#include "foundation/Sphere.h"
#include "quasitriangulation/betacomplex/BetaSpan.h"

namespace Q {
namespace CoreTier {

class DVertex;
class DEdge;
class DFace;
class QuasiTriangulationCore;
class QTCellCore;
class QTFaceCore;
class QTEdgeCore;
class QTVertexCore;

// Vertex -> edges at it; edge -> faces containing it. Each entity is entered once per key.
using VertexEdgeMap = std::unordered_map<const DVertex*, std::vector<QTEdgeCore*>>;
using EdgeFaceMap = std::unordered_map<const DEdge*, std::vector<QTFaceCore*>>;

// A span from its states and bounds (one bound more); empty when a bound is not finite.
BetaSpan makeBetaSpan(std::vector<int> states, std::vector<double> bounds);

// The smallest beta at which the span is singular or regular and the upper end of its last such stretch,
// folded into entry (minimum) and exit (maximum); intervals that hold no beta count for nothing, and a
// span that is never singular or regular changes neither.
void foldBoundaryEntryExit(const BetaSpan& span, double& entry, double& exit);

// The four passes; faces and vertices look up the edges at a vertex in the map of all edges
// (mapVertexEdges).
void computeCellBetaSpans(QuasiTriangulationCore& core);
void computeFaceBetaSpans(QuasiTriangulationCore& core, const VertexEdgeMap& vertexEdges);
void computeEdgeBetaSpans(QuasiTriangulationCore& core);
void computeVertexBetaSpans(QuasiTriangulationCore& core, const VertexEdgeMap& vertexEdges);

// Cells: exterior below the tangent radius r, interior from r on.
void computeCellBetaSpan(QTCellCore& cell);

// Faces. A face whose balls have no tangent sphere in their centres' plane keeps an empty span.
void computeFaceBetaSpan(QTFaceCore& face, const VertexEdgeMap& vertexEdges);
// Rules of a face with cells and of its one (smallest) tangent sphere (also every hull face).
BetaSpan computeFaceBetaSpanWithOneTangent(const QTFaceCore& face, const Plane3D& centrePlane, const Sphere& smallest,
                                            const VertexEdgeMap& vertexEdges);
// Rule of a face with cells and two tangent spheres t1 (smaller) and t2 in the centres' plane.
BetaSpan computeFaceBetaSpanWithTwoTangents(const QTFaceCore& face, const Plane3D& centrePlane, const Sphere& t1,
                                            const Sphere& t2);
// Whether the smallest tangent sphere of the face's balls in their centres' plane lies off its dual
// Voronoi edge.
bool isFaceAttached(const QTFaceCore& face, const Plane3D& centrePlane, const Sphere& smallest,
                    const VertexEdgeMap& vertexEdges);

// Edges.
// The smallest sphere touching both balls: centre on their centre line, radius the half gap (negative
// when the balls overlap).
Sphere computeMinimumSphereOfTwoBalls(const Sphere& start, const Sphere& end);
void mapVertexEdgesOfBigWorld(const QuasiTriangulationCore& core, VertexEdgeMap& out);
void mapEdgeFaces(const QuasiTriangulationCore& core, EdgeFaceMap& out);
void computeEdgeBetaSpan(QTEdgeCore& edge, const VertexEdgeMap& bigWorldEdges, const EdgeFaceMap& edgeFaces);
bool isEdgeAttached(const QTEdgeCore& edge, DFace* startFace, const Sphere& minimumSphere,
                    const VertexEdgeMap& bigWorldEdges);
bool isEdgeAttachedInRing(const QTEdgeCore& edge, DFace* ringStart, const Sphere& minimumSphere);
BetaSpan computeEdgeRingBetaSpan(const QTEdgeCore& edge, DFace* ringStart, const Sphere& minimumSphere,
                                 bool attached);
BetaSpan computeEdgeBetaSpanFromFaces(const QTEdgeCore& edge, const Sphere& minimumSphere, bool attached,
                                      const EdgeFaceMap& edgeFaces);

// Vertices.
void mapVertexEdges(const QuasiTriangulationCore& core, VertexEdgeMap& out);
// A vertex without any edge (a ball inside another ball, without a Voronoi cell) is interior at every
// beta; any other real vertex is singular until its first edge enters the complex.
void computeVertexBetaSpan(QTVertexCore& vertex, const VertexEdgeMap& vertexEdges);

}  // namespace CoreTier
}  // namespace Q
