// Queries of a quasi-triangulation cell: its faces, vertices and edges, and the order of its two faces
// at an edge along the ring walk.
#include "quasitriangulation/triangulation/DCell.h"

#include "quasitriangulation/triangulation/DEdge.h"
#include "quasitriangulation/triangulation/DFace.h"
#include "voronoi/topology/QueryResultLists.h"

namespace Q {
namespace CoreTier {

namespace {

// Faces 0, 1 and 2 hold every edge of a tetrahedron.
const int FACES_COVERING_EDGES = 3;

}  // namespace

// Answers questions about one tetrahedral cell from its face and vertex slots, which start out
// null and are filled through the setters. Edges are not stored, so edge queries go through the
// faces, while vertex queries rely on face i lying opposite vertex i. The list queries append to
// or insert into the caller's list and return its whole size, earlier entries included.
DCell::DCell(int id) : TopologicalEntity(id), m_dual(nullptr), m_visited(false)
{
    for (int slot = 0; slot < SLOTS; ++slot) {
        m_faces[slot] = nullptr;
        m_vertices[slot] = nullptr;
    }
}

int DCell::findVertexSlot(const DVertex* v) const
{
    // Unset slots hold null, so without this test a null argument would match an empty slot.
    if (v == nullptr) {
        return -1;
    }
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (m_vertices[slot] == v) {
            return slot;
        }
    }
    return -1;
}

int DCell::getFaces(std::list<DFace*>& out) const
{
    // Copies all four slots as they are, so a face not yet set arrives as null.
    out.insert(out.end(), m_faces, m_faces + SLOTS);
    return static_cast<int>(out.size());
}

int DCell::getVertices(std::list<DVertex*>& out) const
{
    out.insert(out.end(), m_vertices, m_vertices + SLOTS);
    return static_cast<int>(out.size());
}

int DCell::collectEdges(std::list<DEdge*>& out) const
{
    DistinctCollector<DEdge> edges;
    // Face 3 can be left out because each edge lies in two faces: its edges 0-1, 0-2 and 1-2 (by
    // vertex slot) also belong to faces 2, 1 and 0. The collector drops the edges that these three
    // faces share.
    for (int f = 0; f < FACES_COVERING_EDGES; ++f) {
        if (m_faces[f] == nullptr) {
            continue;
        }
        for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
            if (DEdge* edge = m_faces[f]->getEdge(slot)) {
                edges.add(edge);
            }
        }
    }
    return edges.insertAhead(out);
}

int DCell::collectEdgesAtVertex(DVertex* v, std::list<DEdge*>& out) const
{
    if (!hasVertex(v)) {
        return static_cast<int>(out.size());
    }
    DistinctCollector<DEdge> edges;
    for (int f = 0; f < FACES_COVERING_EDGES; ++f) {
        if (m_faces[f] == nullptr) {
            continue;
        }
        for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
            DEdge* edge = m_faces[f]->getEdge(slot);
            if (edge != nullptr && edge->hasEnd(v)) {
                edges.add(edge);
            }
        }
    }
    return edges.insertAhead(out);
}

int DCell::getFacesAtVertex(DVertex* v, std::list<DFace*>& out) const
{
    if (!hasVertex(v)) {
        return static_cast<int>(out.size());
    }
    for (int slot = 0; slot < SLOTS; ++slot) {
        // Only the face opposite v misses it: with v in slot 2, faces 0, 1 and 3 are added.
        if (m_vertices[slot] != v) {
            out.push_back(m_faces[slot]);
        }
    }
    return static_cast<int>(out.size());
}

bool DCell::containsEdge(const DEdge* e) const
{
    if (e == nullptr) {
        return false;
    }
    for (int f = 0; f < FACES_COVERING_EDGES; ++f) {
        if (m_faces[f] != nullptr && m_faces[f]->findEdgeSlot(e) >= 0) {
            return true;
        }
    }
    return false;
}

DEdge* DCell::findEdge(DVertex* a, DVertex* b) const
{
    for (int f = 0; f < FACES_COVERING_EDGES; ++f) {
        if (m_faces[f] == nullptr) {
            continue;
        }
        for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
            DEdge* edge = m_faces[f]->getEdge(slot);
            if (edge == nullptr) {
                continue;
            }
            const bool forward = edge->getStartVertex() == a && edge->getEndVertex() == b;
            const bool backward = edge->getStartVertex() == b && edge->getEndVertex() == a;
            if (forward || backward) {
                return edge;
            }
        }
    }
    return nullptr;
}

int DCell::orderFacesAtEdge(DEdge* e, DFace*& first, DFace*& second) const
{
    // Also turns away a null e, which is dereferenced below.
    if (!containsEdge(e)) {
        return 0;
    }
    // The faces at e are those opposite the two vertices that are not ends of e.
    int slots[2] = {-1, -1};
    int found = 0;
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (!e->hasEnd(m_vertices[slot])) {
            // A third vertex off e means the slots do not fit the edge, so no order is given and
            // the outputs stay untouched.
            if (found == 2) {
                return 0;
            }
            slots[found++] = slot;
        }
    }
    // For an edge joining the vertices in slots 1 and 3, slots holds 0 and 2, so lower is face 0
    // and the other is face 2.
    DFace* lower = found == 2 ? m_faces[slots[0]] : nullptr;
    if (lower == nullptr || m_faces[slots[1]] == nullptr) {
        return 0;
    }
    const bool flag = lower->getEdgeOrientation(e);
    const bool isLowersFirstCell = lower->getFirstCell() == this;
    // True exactly when flag and isLowersFirstCell differ: the walk passes through lower into its
    // first cell when the flag is false, and into its other cell when it is true. If this is the
    // first cell and the flag is true, the walk leaves through lower, so lower becomes second.
    const bool walkEntersThroughLower = isLowersFirstCell ? !flag : flag;
    first = walkEntersThroughLower ? lower : m_faces[slots[1]];
    second = walkEntersThroughLower ? m_faces[slots[1]] : lower;
    return 2;
}

int DCell::getFacesAtEdge(DEdge* e, std::list<DFace*>& out) const
{
    DFace* first = nullptr;
    DFace* second = nullptr;
    // Adds both faces or neither, so the list never gains a single face.
    if (orderFacesAtEdge(e, first, second) == 2) {
        out.push_back(first);
        out.push_back(second);
    }
    return static_cast<int>(out.size());
}

}  // namespace CoreTier
}  // namespace Q
