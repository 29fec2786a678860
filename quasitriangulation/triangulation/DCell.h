// Topology of a quasi-triangulation cell (a tetrahedron, the dual of a Voronoi vertex): four faces and
// four vertices where face i is opposite vertex i, the dual Voronoi vertex, and the traversals' scratch
// mark.
#pragma once

#include <list>

#include "voronoi/topology/TopologicalEntity.h"

namespace Q {
namespace CoreTier {

class DVertex;
class DEdge;
class DFace;
class PVertex;

class DCell : public TopologicalEntity {
public:
    static constexpr int SLOTS = 4;

    explicit DCell(int id = 0);
    DCell(const DCell&) = default;
    ~DCell() override = default;

    DFace* getFace(int slot) const { return m_faces[slot]; }
    void setFace(int slot, DFace* face) { m_faces[slot] = face; }
    DVertex* getVertex(int slot) const { return m_vertices[slot]; }
    void setVertex(int slot, DVertex* vertex) { m_vertices[slot] = vertex; }
    PVertex* getDual() const { return m_dual; }
    void setDual(PVertex* dual) { m_dual = dual; }
    bool isVisited() const { return m_visited; }
    void setVisited(bool visited) { m_visited = visited; }

    // The slot of v, or -1 (also for null).
    int findVertexSlot(const DVertex* v) const;
    bool hasVertex(const DVertex* v) const { return findVertexSlot(v) >= 0; }

    // The four faces (vertices) in slot order.
    int getFaces(std::list<DFace*>& out) const;
    int getVertices(std::list<DVertex*>& out) const;
    // Distinct, ahead of the list's entries: the edges of faces 0, 1 and 2 (all six edges of the cell).
    int collectEdges(std::list<DEdge*>& out) const;
    // Nothing when v is not a vertex of the cell; else distinct, ahead of the list's entries: the edges of
    // faces 0, 1 and 2 that start or end at v.
    int collectEdgesAtVertex(DVertex* v, std::list<DEdge*>& out) const;
    // Nothing when v is not a vertex of the cell; else the faces opposite the other three vertices, in
    // slot order.
    int getFacesAtVertex(DVertex* v, std::list<DFace*>& out) const;
    // e is an edge of face 0, 1 or 2 (false for null).
    bool containsEdge(const DEdge* e) const;
    // The first edge of faces 0, 1, 2 (slot order) joining a and b in either direction; null when none.
    DEdge* findEdge(DVertex* a, DVertex* b) const;
    // The two faces of the cell at e in ring-walk order (the face the walk enters through, then the one
    // it leaves through); returns 2, or 0 when the cell does not contain e.
    int orderFacesAtEdge(DEdge* e, DFace*& first, DFace*& second) const;
    // Those two faces in that order (none or two).
    int getFacesAtEdge(DEdge* e, std::list<DFace*>& out) const;

private:
    DFace* m_faces[SLOTS];
    DVertex* m_vertices[SLOTS];
    PVertex* m_dual;
    bool m_visited;
};

}  // namespace CoreTier
}  // namespace Q
