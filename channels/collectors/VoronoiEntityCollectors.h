// Filtered queries on single Voronoi entities: the neighbours that stay off the unbounded region or
// whose cells have ball generators. Each appends to the caller's list, in the order of the entity's
// own unfiltered query, and returns the list's new size.
#pragma once

#include <list>

#include "foundation/zq_Point3D.h"

namespace Q {
namespace CoreTier {
class BallGeneratorCore;
class VCellCore;
class VEdgeCore;
class VFaceCore;
class VoronoiDiagramCore;
class VVertexCore;
}  // namespace CoreTier

namespace GeometryTier {

// The vertex's edges (edge-list order) that do not border the unbounded region.
int collectBoundedEdgesOfVertex(const CoreTier::VVertexCore* vertex, std::list<CoreTier::VEdgeCore*>& out);
// The vertex's cells that have a generator.
int collectGeneratedCellsOfVertex(const CoreTier::VVertexCore* vertex, std::list<CoreTier::VCellCore*>& out);
// The edge's faces whose two cells both have a generator.
int collectBoundedFacesOfEdge(const CoreTier::VEdgeCore* edge, std::list<CoreTier::VFaceCore*>& out);
// The edge's cells that have a generator.
int collectGeneratedCellsOfEdge(const CoreTier::VEdgeCore* edge, std::list<CoreTier::VCellCore*>& out);
// The face's boundary edges (further loops first, the outer loop last) that are not unbounded.
int collectBoundedEdgesOfFace(const CoreTier::VFaceCore* face, std::list<CoreTier::VEdgeCore*>& out);
// The centre of the vertex's empty tangent sphere.
zq_Point3D getPosition(const CoreTier::VVertexCore* vertex);
// The diagram's ball generators in generator-list order.
int getBallGenerators(const CoreTier::VoronoiDiagramCore& diagram, std::list<CoreTier::BallGeneratorCore*>& out);
// Both cells of the face have a generator.
bool hasGeneratedCells(const CoreTier::VFaceCore* face);

}  // namespace GeometryTier
}  // namespace Q
