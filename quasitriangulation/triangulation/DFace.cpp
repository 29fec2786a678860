// Queries of a quasi-triangulation face: its cells, its vertices in cyclic order and the ring step.
#include "quasitriangulation/triangulation/DFace.h"

#include "quasitriangulation/triangulation/DCell.h"
#include "quasitriangulation/triangulation/DEdge.h"

namespace Q {
namespace CoreTier {

// Answers membership and ring-walk questions from the three edge slots and their flags. A query
// about an edge first finds its slot by pointer; that slot's flag then tells which cell the walk
// enters, and the vertex opposite the edge leads to the face of that cell where the ring goes on.
// Edge and flag are set by separate calls, so both must be in place before the answers agree.
DFace::DFace(int id) : TopologicalEntity(id), m_firstCell(nullptr), m_secondCell(nullptr), m_dual(nullptr)
{
    for (int slot = 0; slot < EDGE_SLOTS; ++slot) {
        m_edges[slot] = nullptr;
        m_flags[slot] = true;
    }
}

int DFace::findEdgeSlot(const DEdge* e) const
{
    // Empty slots hold null, so without this test a null edge would match the first empty slot.
    if (e == nullptr) {
        return -1;
    }
    for (int slot = 0; slot < EDGE_SLOTS; ++slot) {
        if (m_edges[slot] == e) {
            return slot;
        }
    }
    return -1;
}

DCell* DFace::getCellEnteredAroundEdge(const DEdge* e) const
{
    // An edge outside the face has orientation false and so yields the first cell, not null;
    // callers must pass an edge of this face.
    return getEdgeOrientation(e) ? m_secondCell : m_firstCell;
}

int DFace::getCells(std::list<DCell*>& out) const
{
    if (m_firstCell != nullptr) {
        out.push_back(m_firstCell);
    }
    if (m_secondCell != nullptr) {
        out.push_back(m_secondCell);
    }
    return static_cast<int>(out.size());
}

DVertex* DFace::getVertexAfterSlot(int slot) const
{
    const DEdge* edge = m_edges[slot];
    if (edge == nullptr) {
        return nullptr;
    }
    // With flag 0 false the edge runs vertex 1 -> vertex 0, so vertex 1, the head of slot 0, is
    // the edge's start.
    return m_flags[slot] ? edge->getEndVertex() : edge->getStartVertex();
}

int DFace::getVertices(std::list<DVertex*>& out) const
{
    for (int slot = 0; slot < EDGE_SLOTS; ++slot) {
        if (m_edges[slot] != nullptr) {
            // A full face delivers its vertices as 1, 2, 0, because each slot gives its head.
            out.push_back(getVertexAfterSlot(slot));
        }
    }
    return static_cast<int>(out.size());
}

int DFace::collectEdgesAtVertex(DVertex* v, std::list<DEdge*>& out) const
{
    for (DEdge* edge : m_edges) {
        if (edge != nullptr && edge->hasEnd(v)) {
            out.push_back(edge);
        }
    }
    return static_cast<int>(out.size());
}

bool DFace::hasVertex(const DVertex* v) const
{
    for (const DEdge* edge : m_edges) {
        if (edge != nullptr && edge->hasEnd(v)) {
            return true;
        }
    }
    return false;
}

bool DFace::getEdgeOrientation(const DEdge* e) const
{
    const int slot = findEdgeSlot(e);
    // The slot test comes first so that -1 never indexes the flags.
    return slot >= 0 && m_flags[slot];
}

DFace* DFace::getNextFaceAroundEdge(DEdge* e, DCell* c) const
{
    // Null is refused first because an isolated triangle's cell pointers are null too and would
    // match it.
    if (c == nullptr || (c != m_firstCell && c != m_secondCell)) {
        return nullptr;
    }
    const int slot = findEdgeSlot(e);
    if (slot < 0) {
        return nullptr;
    }
    // The vertex opposite slot k is the head of slot k+1.
    const DVertex* opposite = getVertexAfterSlot((slot + 1) % EDGE_SLOTS);
    // For e in slot 0 the opposite vertex is the head of slot 1, vertex 2; the cell's face across
    // from it holds vertices 0 and 1, and therefore e.
    const int cellSlot = c->findVertexSlot(opposite);
    return cellSlot >= 0 ? c->getFace(cellSlot) : nullptr;
}

}  // namespace CoreTier
}  // namespace Q
