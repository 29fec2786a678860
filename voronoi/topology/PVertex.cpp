// Incidence queries of a vertex: the faces and cells around its edges, in the order first met.
#include "voronoi/topology/PVertex.h"

#include <algorithm>

#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/QueryResultLists.h"

namespace Q {
namespace CoreTier {

// Keeps a vertex's edge list and derives from it the faces and cells around the vertex. The
// queries visit the ring of each listed edge and pass what they find through a collector that
// drops repeats, so the order of the edge list decides the order of the results. These go ahead of
// entries already in the caller's list, and the returned count covers both.
bool PVertex::removeEdge(PEdge* edge)
{
    const auto it = std::find(m_edges.begin(), m_edges.end(), edge);
    if (it == m_edges.end()) {
        return false;
    }
    m_edges.erase(it);
    return true;
}

// The replacement takes over the old position, so the other edges keep their places in the order
// that queries follow.
bool PVertex::replaceEdge(PEdge* edge, PEdge* replacement)
{
    const auto it = std::find(m_edges.begin(), m_edges.end(), edge);
    if (it == m_edges.end()) {
        return false;
    }
    *it = replacement;
    return true;
}

int PVertex::getIncidentFaces(std::list<PFace*>& out) const
{
    DistinctCollector<PFace> faces;
    for (PEdge* edge : m_edges) {
        if (edge == nullptr) {
            continue;
        }
        edge->visitRing([&faces](PPartialEdge* x) {
            PFace* face = x->getLoop() != nullptr ? x->getLoop()->getFace() : nullptr;
            if (face != nullptr) {
                faces.add(face);
            }
        });
    }
    return faces.insertAhead(out);
}

// Neighbouring edges share cells: four edges with three partial edges each make twelve visits, yet
// may yield only four distinct cells.
int PVertex::getIncidentCells(std::list<PCell*>& out) const
{
    DistinctCollector<PCell> cells;
    for (PEdge* edge : m_edges) {
        if (edge == nullptr) {
            continue;
        }
        edge->visitRing([&cells](PPartialEdge* x) {
            PCell* cell = x->getCellOnSide();
            if (cell != nullptr) {
                cells.add(cell);
            }
        });
    }
    return cells.insertAhead(out);
}

bool PVertex::isIncidentToFace(const PFace* face) const
{
    if (face == nullptr) {
        return false;
    }
    for (PEdge* edge : m_edges) {
        if (edge != nullptr && face->findPartialEdgeOf(edge) != nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace CoreTier
}  // namespace Q
