// Test helper: voids as groups of exterior cells.
#include "support/VoidOfCells.h"

#include <list>
#include <set>

#include "quasitriangulation/betacomplex/BetaSpan.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"
#include "voronoi/topology/VEdgeCore.h"

using namespace Q::CoreTier;
using Q::GeometryTier::SubVoronoiDiagram;

// Finds voids by flooding from each unvisited exterior real cell to its neighbours across exterior
// faces, with a stack in place of recursion. The seen set is shared by all floods, so each cell
// belongs to one group. A group that proves closed is turned into a diagram part from the dual
// edges collected on the way.
std::vector<SubVoronoiDiagram> findVoidsOfCells(QuasiTriangulationCore& qt, double beta)
{
    std::vector<SubVoronoiDiagram> voids;
    std::list<DCell*> cells;
    qt.getCells(cells);
    std::set<QTCellCore*> seen;
    for (DCell* start : cells) {
        auto* first = static_cast<QTCellCore*>(start);
        if (seen.count(first) != 0 || !isRealCell(first) || first->getBetaSpan().stateAt(beta) != BETA_EXTERIOR)
            continue;
        bool open = false;
        std::list<VEdgeCore*> edges;
        std::vector<QTCellCore*> stack = {first};
        seen.insert(first);
        while (!stack.empty()) {
            QTCellCore* cell = stack.back();
            stack.pop_back();
            for (int slot = 0; slot < DCell::SLOTS; ++slot) {
                QTFaceCore* face = cell->getFaceCore(slot);
                if (face == nullptr || face->getBetaSpan().stateAt(beta) != BETA_EXTERIOR)
                    continue;
                auto* next = static_cast<QTCellCore*>(face->getOtherCell(cell));
                // An exterior face leads to a virtual cell, so the group is open. The flood still
                // goes on, so that its remaining cells are marked as seen; otherwise a later start
                // among them could take a piece of this group for a void.
                if (!isRealCell(next)) {
                    open = true;
                    continue;
                }
                if (next->getBetaSpan().stateAt(beta) != BETA_EXTERIOR)
                    continue;
                // Only the face by which a cell is first reached gives an edge, so a group of n
                // cells yields n - 1 edges: four cells in a ring share four faces but add three
                // edges.
                if (seen.insert(next).second) {
                    stack.push_back(next);
                    edges.push_back(static_cast<VEdgeCore*>(face->getDual()));
                }
            }
        }
        if (!open && !edges.empty()) {
            SubVoronoiDiagram part;
            part.buildPart(beta, edges);
            voids.push_back(part);
        }
    }
    return voids;
}
