// Queries of a cell over its faces: neighbour cells, boundary edges and vertices, in the order first met.
#include "voronoi/topology/PCell.h"

#include "voronoi/topology/PFace.h"
#include "voronoi/topology/QueryResultLists.h"

namespace Q {
namespace CoreTier {

// Scans the cell's face list, skipping null entries. Each query feeds its candidates to a local
// DistinctCollector, which then fills the caller's list and supplies the returned int. The queries
// leave the cell unchanged; removeFace drops only the list entry, and the face keeps its own cell
// pointers.
bool PCell::removeFace(PFace* face)
{
    for (std::list<PFace*>::iterator it = m_faces.begin(); it != m_faces.end(); ++it) {
        if (*it == face) {
            // Erasing invalidates the iterator, so the walk has to end here instead of advancing.
            m_faces.erase(it);
            return true;
        }
    }
    return false;
}

int PCell::getNeighbourCells(std::list<PCell*>& out) const
{
    DistinctCollector<PCell> cells;
    for (PFace* face : m_faces) {
        if (face == nullptr) {
            continue;
        }
        if (face->getFirstCell() == this) {
            cells.add(face->getSecondCell());
        } else if (face->getSecondCell() == this) {
            cells.add(face->getFirstCell());
        } else {
            // A face naming this cell on neither side contributes null, so callers must check
            // entries before using them.
            cells.add(nullptr);
        }
    }
    return cells.insertAhead(out);
}

int PCell::getBoundaryEdges(std::list<PEdge*>& out) const
{
    DistinctCollector<PEdge> edges;
    for (PFace* face : m_faces) {
        if (face == nullptr) {
            continue;
        }
        std::list<PEdge*> faceEdges;
        face->getBoundaryEdges(faceEdges);
        for (PEdge* edge : faceEdges) {
            // An edge between two faces of this cell is reported by both; the collector keeps it
            // once.
            edges.add(edge);
        }
    }
    return edges.insertAhead(out);
}

int PCell::getBoundaryVertices(std::list<PVertex*>& out) const
{
    DistinctCollector<PVertex> vertices;
    for (PFace* face : m_faces) {
        if (face == nullptr) {
            continue;
        }
        std::list<PVertex*> faceVertices;
        face->getBoundaryVertices(faceVertices);
        for (PVertex* v : faceVertices) {
            vertices.add(v);
        }
    }
    return vertices.insertAhead(out);
}

}  // namespace CoreTier
}  // namespace Q
