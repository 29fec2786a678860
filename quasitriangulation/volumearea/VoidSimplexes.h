// The simplexes that measure one void: its cells (the real quasi-triangulation cells dual to the void's
// Voronoi vertices) and the singular or regular faces, edges and vertices of those cells.
#pragma once

#include <list>
#include <set>

namespace Q {
namespace CoreTier {
struct BetaComplexView;
class QTCellCore;
class QTEdgeCore;
class QTFaceCore;
class QTVertexCore;
}  // namespace CoreTier

namespace GeometryTier {

struct VoidSimplexes {
    std::set<CoreTier::QTCellCore*> cells;
    std::set<CoreTier::QTFaceCore*> faces;
    std::set<CoreTier::QTEdgeCore*> edges;
    std::set<CoreTier::QTVertexCore*> vertices;

    bool hasCell(CoreTier::QTCellCore* cell) const { return cells.count(cell) != 0; }
    bool hasFace(CoreTier::QTFaceCore* face) const { return faces.count(face) != 0; }
};

// Only real cells are taken (a virtual cell has no generator at one vertex and measures nothing).
void classifyVoidSimplexes(const CoreTier::BetaComplexView& view, const std::list<CoreTier::QTCellCore*>& cells,
                           VoidSimplexes& out);

// How often a boundary face bounds the void: 1 when regular; when singular, the number of its exterior
// real cells that belong to the void (0, 1 or 2).
int voidFaceMultiplicity(const CoreTier::BetaComplexView& view, const VoidSimplexes& simplexes,
                         const CoreTier::QTFaceCore* face);

}  // namespace GeometryTier
}  // namespace Q
