// Topology of a quasi-triangulation face (a triangle, the dual of a Voronoi edge): its two cells (none for
// an isolated triangle), three edge slots with their orientation flags, and the dual Voronoi edge.
//
//   slot k joins the face's vertex k to vertex k+1 (mod 3);
//   flag k true : the edge runs vertex k -> vertex k+1     flag k false: it runs vertex k+1 -> vertex k
//   walking the ring around an edge e, a face is left into its second cell when e's flag is true and
//   into its first cell when it is false.
#pragma once

#include <list>

#include "voronoi/topology/TopologicalEntity.h"

namespace Q {
namespace CoreTier {

class DVertex;
class DEdge;
class DCell;
class PEdge;

class DFace : public TopologicalEntity {
public:
    static constexpr int EDGE_SLOTS = 3;

    explicit DFace(int id = 0);
    DFace(const DFace&) = default;
    ~DFace() override = default;

    DCell* getFirstCell() const { return m_firstCell; }
    void setFirstCell(DCell* cell) { m_firstCell = cell; }
    DCell* getSecondCell() const { return m_secondCell; }
    void setSecondCell(DCell* cell) { m_secondCell = cell; }
    DEdge* getEdge(int slot) const { return m_edges[slot]; }
    void setEdge(int slot, DEdge* edge) { m_edges[slot] = edge; }
    bool getFlag(int slot) const { return m_flags[slot]; }
    void setFlag(int slot, bool flag) { m_flags[slot] = flag; }
    PEdge* getDual() const { return m_dual; }
    void setDual(PEdge* dual) { m_dual = dual; }

    // The face has at least one cell (an isolated triangle has none).
    bool hasCells() const { return m_firstCell != nullptr || m_secondCell != nullptr; }
    // The cell on the other side from c: the second for the first and the first otherwise.
    DCell* getOtherCell(const DCell* c) const { return c == m_firstCell ? m_secondCell : m_firstCell; }
    // The slot holding e, or -1 (also for null).
    int findEdgeSlot(const DEdge* e) const;
    // The cell that the ring walk around e enters from this face (see the convention above).
    DCell* getCellEnteredAroundEdge(const DEdge* e) const;

    // The first cell, then the second, each only when not null.
    int getCells(std::list<DCell*>& out) const;
    // For each non-null slot: the edge's end when the flag is true, else its start (the cyclic order).
    int getVertices(std::list<DVertex*>& out) const;
    // The vertex at the head of the slot's edge in the face's cyclic order; null for an empty slot.
    DVertex* getVertexAfterSlot(int slot) const;
    // The non-null edges that start or end at v, in slot order.
    int collectEdgesAtVertex(DVertex* v, std::list<DEdge*>& out) const;
    bool hasVertex(const DVertex* v) const;
    // The flag of e's slot; false for null or an edge not in the face.
    bool getEdgeOrientation(const DEdge* e) const;
    // The other face at e of the cell c (c must be one of this face's cells and e one of its edges): c's
    // face opposite this face's vertex opposite e. Null otherwise.
    DFace* getNextFaceAroundEdge(DEdge* e, DCell* c) const;

private:
    DCell* m_firstCell;
    DCell* m_secondCell;
    DEdge* m_edges[EDGE_SLOTS];
    bool m_flags[EDGE_SLOTS];
    PEdge* m_dual;
};

}  // namespace CoreTier
}  // namespace Q
