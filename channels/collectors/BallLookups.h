// Lookups of Voronoi entities by the balls or cells around them: the generator of a ball, the faces
// between two cells, the edges of three cells and the vertices of four. The channel finder uses them
// to find, in a channel's own sub-diagram, the vertices and edges it met in the outside part.
#pragma once

#include <list>

#include "foundation/Sphere.h"

namespace Q {
namespace CoreTier {
class BallGeneratorCore;
class BallSetVoronoiDiagramCore;
class VCellCore;
class VEdgeCore;
class VFaceCore;
class VVertexCore;
}  // namespace CoreTier

namespace GeometryTier {

// The generator whose ball equals s within 1e-6 in centre and radius: bisection over the diagram's
// sorted generators, then a scan of all of them. False when none matches.
bool findGeneratorOfBall(const CoreTier::BallSetVoronoiDiagramCore& diagram, const Sphere& s,
                         CoreTier::BallGeneratorCore*& out);
// The ball of the cell's generator (the zero sphere when it has none).
Sphere getGeneratorBallOfCell(const CoreTier::VCellCore* c);
// c is among the vertex's cells.
bool isVertexIncidentToCell(const CoreTier::VVertexCore* v, const CoreTier::VCellCore* c);

// Appends a's faces (face-list order) whose other cell is b; returns the list's size.
int findFacesBetweenCells(CoreTier::VCellCore* a, CoreTier::VCellCore* b, std::list<CoreTier::VFaceCore*>& out);
// The distinct boundary edges of the faces between a and b that also border c; true, with the edges
// appended, when there is one (never when c is a or b).
bool findEdgesOfCells(CoreTier::VCellCore* a, CoreTier::VCellCore* b, CoreTier::VCellCore* c,
                      std::list<CoreTier::VEdgeCore*>& out);
// The distinct ends of the edges of a, b and c that also touch d; true, with the vertices appended, when
// there is one (never when d is a, b or c).
bool findVerticesOfCells(CoreTier::VCellCore* a, CoreTier::VCellCore* b, CoreTier::VCellCore* c,
                         CoreTier::VCellCore* d, std::list<CoreTier::VVertexCore*>& out);

// The same through the cells of the generators of three (four) balls; false, with nothing appended,
// when a ball is no generator of the diagram or the cells have no common edge (vertex).
bool findEdgesOfBalls(const CoreTier::BallSetVoronoiDiagramCore& diagram, const Sphere balls[3],
                      std::list<CoreTier::VEdgeCore*>& out);
bool findVerticesOfBalls(const CoreTier::BallSetVoronoiDiagramCore& diagram, const Sphere balls[4],
                         std::list<CoreTier::VVertexCore*>& out);

}  // namespace GeometryTier
}  // namespace Q
