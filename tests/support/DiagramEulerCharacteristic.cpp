// The Euler characteristic of a Voronoi diagram and the relation the edge tracer's diagrams hold (see
// the header).
#include "support/DiagramEulerCharacteristic.h"

#include "voronoi/cores/VoronoiDiagramCore.h"
#include "voronoi/topology/PCell.h"
#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/PVertex.h"
#include "voronoi/topology/VCellCore.h"

#include <algorithm>
#include <list>
#include <map>
#include <sstream>
#include <utility>

using namespace Q::CoreTier;

namespace {

// Sums vertices, edges, faces and cells with alternating signs, then tests whether the result fits
// what the diagram's faces and its edges at infinity allow. A cell without a generator stands for
// infinity, and an edge reaches infinity when such a cell is among its incident cells. Without
// open edges of that kind the sum must be zero; otherwise it must be even and within bounds
// counted from the faces. An empty string means that no fault was found, which includes the case
// that is not judged.
bool isCellAtInfinity(const PCell* cell)
{
    const VCellCore* voronoi = dynamic_cast<const VCellCore*>(cell);
    return voronoi != nullptr && voronoi->getGenerator() == nullptr;
}

bool touchesInfinity(const PEdge* edge)
{
    std::list<PCell*> cells;
    edge->getIncidentCells(cells);
    return std::any_of(cells.begin(), cells.end(), isCellAtInfinity);
}

int loopCount(const PFace* face)
{
    return (face->getOuterLoop() != nullptr ? 1 : 0) + static_cast<int>(face->getInnerLoopList().size());
}

} // namespace

long long eulerCharacteristic(const VoronoiDiagramCore& core)
{
    const VDEntityStore& store = core.getEntityStore();
    long long characteristic = 0;
    for (const PVertex* vertex : store.getVertices())
        characteristic += vertex->isDeleted() ? 0 : 1;
    // A closed edge has no end vertices and, as a circle, adds nothing to the sum.
    for (const PEdge* edge : store.getEdges())
        characteristic -= edge->isDeleted() || edge->isClosed() ? 0 : 1;
    // A disc with one loop counts 1, a ring with two counts 0 and a face without loops counts 2,
    // like a whole sphere. One such face between two cells gives 2 - 2 = 0.
    for (const PFace* face : store.getFaces())
        characteristic += face->isDeleted() ? 0 : 2 - loopCount(face);
    for (const PCell* cell : store.getCells())
        characteristic -= cell->isDeleted() || cell->getFaceList().empty() ? 0 : 1;
    return characteristic;
}

std::string eulerRelationFault(const VoronoiDiagramCore& core)
{
    const VDEntityStore& store = core.getEntityStore();
    const long long characteristic = eulerCharacteristic(core);
    bool reachesInfinity = false;
    for (const PEdge* edge : store.getEdges())
        reachesInfinity = reachesInfinity || (!edge->isClosed() && touchesInfinity(edge));
    std::ostringstream fault;
    if (!reachesInfinity) {
        if (characteristic != 0)
            fault << "Euler characteristic " << characteristic << " without vertices at infinity";
        return fault.str();
    }

    // Faces by their two cells: how many, and how many of them reach infinity through edges.
    std::map<std::pair<const PCell*, const PCell*>, std::pair<int, int>> byCells;
    long long furtherLoopsAtInfinity = 0;
    for (const PFace* face : store.getFaces()) {
        const PCell* a = face->getFirstCell();
        const PCell* b = face->getSecondCell();
        // Ordering the two pointers gives a pair of cells one key, whichever of them a face names
        // first.
        std::pair<int, int>& counts = byCells[{std::min(a, b), std::max(a, b)}];
        ++counts.first;
        if (isCellAtInfinity(a) || isCellAtInfinity(b)) {
            furtherLoopsAtInfinity += loopCount(face) - 1;
            // Faces of the cell at infinity stay in the count of faces per pair but never in the
            // count of those reaching infinity.
            continue;
        }
        std::list<PEdge*> boundary;
        face->getBoundaryEdges(boundary);
        if (std::any_of(boundary.begin(), boundary.end(), [](const PEdge* e) { return !e->isClosed() && touchesInfinity(e); }))
            ++counts.second;
    }
    long long furtherFaces = 0;
    for (const auto& entry : byCells) {
        // Two faces of one pair that both reach infinity leave the relation unjudged, whatever the
        // sum is.
        if (entry.second.second > 1)
            return "";
        furtherFaces += entry.second.first - 1;
    }
    // With one further face and no further loops, 0 and 2 pass, while 1, -2 and 4 are faults.
    if (characteristic % 2 != 0 || characteristic < -2 * furtherLoopsAtInfinity || characteristic > 2 * furtherFaces)
        fault << "Euler characteristic " << characteristic << " with " << furtherFaces
              << " further faces between two cells and " << furtherLoopsAtInfinity << " further loops at infinity";
    return fault.str();
}
