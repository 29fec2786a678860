// Voronoi-level queries of an edge: its ring, incident cells, unboundedness and the fourth cell at its ends.
#include "voronoi/topology/VEdgeCore.h"

#include <algorithm>

#include "foundation/NanLastOrder.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/QueryResultLists.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace CoreTier {

namespace {

// Answers which cells surround an edge, whether it borders a cell without a generator, which
// further cell lies at each end, and which balls define it. Nearly everything comes from walking
// the edge's ring and asking each partial edge for the cell on its side. The opposite cell search
// walks the rings at an end vertex instead and uses the edge's own ring to rule cells out.
bool hasNoGenerator(const VCellCore* cell) { return cell != nullptr && cell->getGenerator() == nullptr; }

// The first of the vertex's cells, in the order getIncidentCells lists them (first met around its edges),
// that is not a cell of the edge. A cell met again was tested already, so the walk needs no list.
VCellCore* findOppositeCellAt(const VEdgeCore& edge, const PVertex* vertex)
{
    // A closed edge has no end vertices, so there is no opposite cell to look for.
    if (edge.isClosed() || vertex == nullptr) {
        return nullptr;
    }
    VCellCore* opposite = nullptr;
    for (PEdge* around : vertex->getEdgeList()) {
        if (around == nullptr || opposite != nullptr) {
            continue;
        }
        around->visitRing([&edge, &opposite](PPartialEdge* x) {
            VCellCore* cell = dynamic_cast<VCellCore*>(x->getCellOnSide());
            // For an edge between cells A, B and C whose end vertex also touches D, the first
            // three are rejected and D is kept. The null test on opposite stops later cells of the
            // same ring from replacing it.
            if (opposite == nullptr && cell != nullptr && !edge.isIncidentToCell(cell)) {
                opposite = cell;
            }
        });
    }
    return opposite;
}

}  // namespace

int VEdgeCore::getPartialEdges(std::list<VPartialEdgeCore*>& out) const
{
    std::list<PPartialEdge*> ring;
    PEdge::getPartialEdges(ring);
    return appendCast(ring, out);
}

int VEdgeCore::getIncidentFaces(std::list<VFaceCore*>& out) const
{
    std::list<PFace*> faces;
    PEdge::getIncidentFaces(faces);
    return appendCast(faces, out);
}

int VEdgeCore::getIncidentCells(std::list<VCellCore*>& out) const
{
    std::list<PCell*> cells;
    PEdge::getIncidentCells(cells);
    return appendCast(cells, out);
}

// A null cell is refused up front because a partial edge without loop or face also reports null
// and would match.
bool VEdgeCore::isIncidentToCell(const VCellCore* c) const
{
    if (c == nullptr) {
        return false;
    }
    bool incident = false;
    visitRing([c, &incident](PPartialEdge* x) { incident = incident || x->getCellOnSide() == c; });
    return incident;
}

bool VEdgeCore::isUnbounded() const
{
    std::list<VCellCore*> cells;
    getIncidentCells(cells);
    for (VCellCore* cell : cells) {
        // Entries that failed the cast are null and do not count as cells without a generator.
        if (hasNoGenerator(cell)) {
            return true;
        }
    }
    return false;
}

// The cells around the edge are tested first; only then are the end vertices asked, which a closed
// edge does not have.
bool VEdgeCore::touchesUnbounded() const
{
    if (isUnbounded()) {
        return true;
    }
    if (isClosed()) {
        return false;
    }
    const VVertexCore* start = dynamic_cast<const VVertexCore*>(getStartVertex());
    const VVertexCore* end = dynamic_cast<const VVertexCore*>(getEndVertex());
    return (start != nullptr && start->isUnbounded()) || (end != nullptr && end->isUnbounded());
}

VCellCore* VEdgeCore::getOppositeCellAtStart() const { return findOppositeCellAt(*this, getStartVertex()); }

VCellCore* VEdgeCore::getOppositeCellAtEnd() const { return findOppositeCellAt(*this, getEndVertex()); }

std::vector<BallGeneratorCore*> getBallGeneratorsOfEdge(const VEdgeCore* e)
{
    std::vector<BallGeneratorCore*> generators;
    if (e == nullptr) {
        return generators;
    }
    // Room for the three of a complete ring.
    generators.reserve(3);
    // Balls come in ring order and repeats are kept. Cells without a generator are passed over, so
    // a ring of two ball cells and the cell at infinity gives two entries.
    e->visitRing([&generators](PPartialEdge* x) {
        const VCellCore* cell = dynamic_cast<VCellCore*>(x->getCellOnSide());
        if (cell == nullptr || cell->getGenerator() == nullptr) {
            return;
        }
        if (BallGeneratorCore* ball = dynamic_cast<BallGeneratorCore*>(cell->getGenerator())) {
            generators.push_back(ball);
        }
    });
    return generators;
}

std::vector<std::array<double, 4>> getOrderedBallsOfEdge(const VEdgeCore* e)
{
    std::vector<std::array<double, 4>> balls;
    for (const BallGeneratorCore* generator : getBallGeneratorsOfEdge(e)) {
        const Sphere& ball = generator->getBall();
        balls.push_back({ball.centre.x, ball.centre.y, ball.centre.z, ball.radius});
    }
    // Sorting makes the result independent of where the ring starts. Centre x, y, z and then
    // radius are compared, so {1, 2, 0, 5} comes before {1, 2, 0, 7}. A plain less-than would not
    // give std::sort the strict weak ordering it requires once a NaN is among the values.
    std::sort(balls.begin(), balls.end(), [](const std::array<double, 4>& a, const std::array<double, 4>& b) {
        return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), isBeforeNanLast);
    });
    return balls;
}

}  // namespace CoreTier
}  // namespace Q
