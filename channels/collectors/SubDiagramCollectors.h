// Queries on one part of a Voronoi diagram cut at a probe radius (the part's diagram and beta): the
// vertices where the part branches, and the edges and faces a probe can still pass.
#pragma once

#include <list>

namespace Q {
namespace CoreTier {
class VEdgeCore;
class VFaceCore;
class VVertexCore;
}  // namespace CoreTier

namespace GeometryTier {

class SubVoronoiDiagram;

// The part's vertices (vertex-list order) whose edge list does not hold exactly one edge.
int collectBranchVertices(const SubVoronoiDiagram& part, std::list<CoreTier::VVertexCore*>& out);
// The part's edges (edge-list order) that are neither on the boundary at beta nor unbounded.
int collectOpenEdges(const SubVoronoiDiagram& part, std::list<CoreTier::VEdgeCore*>& out);
// The part's faces (face-list order) that are not on the boundary at beta and whose two cells both have
// a generator.
int collectOpenFaces(const SubVoronoiDiagram& part, std::list<CoreTier::VFaceCore*>& out);
// The face's dual edge is singular or regular at the part's beta.
bool isFaceOnBoundary(const SubVoronoiDiagram& part, const CoreTier::VFaceCore* face);

}  // namespace GeometryTier
}  // namespace Q
