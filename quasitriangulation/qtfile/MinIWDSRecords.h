// The plain records of the compact ".qtf" store (vertices, cells with four vertices and four neighbours,
// gate edges) and the two walks over them: a face seen from one cell and the ring of cells around an edge.
#pragma once

#include <list>
#include <vector>

namespace Q {
namespace CoreTier {

class Generator;
class MinIWDSCell;

class MinIWDSVertex {
public:
    int id = 0;
    MinIWDSCell* cell = nullptr;  // a cell that has the vertex
    Generator* generator = nullptr;  // null for the virtual vertex
};

class MinIWDSCell {
public:
    static constexpr int SLOTS = 4;

    int id = 0;
    // The fourth vertex is null for a three-vertex cell (the record of an isolated triangle).
    MinIWDSVertex* vertices[SLOTS] = {nullptr, nullptr, nullptr, nullptr};
    // Neighbour k lies across the face opposite vertex k; null when none.
    MinIWDSCell* neighbours[SLOTS] = {nullptr, nullptr, nullptr, nullptr};
    // The cell's empty tangent sphere (its Voronoi vertex).
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double r = 0.0;

    bool isThreeVertexCell() const { return vertices[3] == nullptr; }
    // The slot of v, or -1 (also for null).
    int findVertexSlot(const MinIWDSVertex* v) const;
    bool hasVertex(const MinIWDSVertex* v) const { return findVertexSlot(v) >= 0; }
    // Some vertex has no generator (the virtual vertex is among the four).
    bool isVirtual() const;
    // For a virtual cell whose face opposite the virtual vertex has a virtual cell on its other side too
    // (no finite cell holds that face: the dual of an edge that runs from infinity to infinity), that
    // other virtual cell. Null otherwise.
    MinIWDSCell* findVirtualTwin() const;
};

class MinIWDSGate {
public:
    int id = 0;
    MinIWDSVertex* startVertex = nullptr;
    MinIWDSVertex* endVertex = nullptr;
    MinIWDSCell* cell = nullptr;  // a cell of the edge's first ring
    std::list<MinIWDSCell*> cells;  // one cell per further ring, in ring order
};

// The face of a cell record opposite one of its vertices.
class MinIWDSFace {
public:
    MinIWDSCell* cell = nullptr;
    MinIWDSVertex* vertex = nullptr;

    MinIWDSFace() = default;
    MinIWDSFace(MinIWDSCell* c, MinIWDSVertex* v) : cell(c), vertex(v) {}

    // The oriented vertex order: opposite q0 (q1, q2, q3), q1 (q0, q3, q2), q2 (q0, q1, q3), otherwise
    // (q0, q2, q1); (q0, q1, q2) for a three-vertex cell.
    void getVertices(MinIWDSVertex* out[3]) const;
    // The same face seen from the neighbour across it: (that neighbour, its first vertex in slot order not
    // on the face). Both null when there is no neighbour.
    MinIWDSFace mirror() const;
};

// An edge a-b of a cell record, for walks around the edge.
class MinIWDSEdgeWalk {
public:
    MinIWDSCell* cell = nullptr;
    MinIWDSVertex* a = nullptr;
    MinIWDSVertex* b = nullptr;

    MinIWDSEdgeWalk(MinIWDSCell* c, MinIWDSVertex* from, MinIWDSVertex* to) : cell(c), a(from), b(to) {}

    // b follows a, cyclically, in the face's oriented order.
    bool hasDirectedEdge(const MinIWDSFace& face) const;
    // With x and y the two vertices of p other than a and b (slot order): the neighbour of p opposite x
    // when the face (p, x) has the directed edge a->b, else the one opposite y. Null when p lacks a or b.
    MinIWDSCell* next(MinIWDSCell* p) const;
    // The ring of faces around a-b from the walk's cell: for a three-vertex cell the pair (cell, none)
    // alone. At most maxSteps faces are walked; false (with the faces met so far) when the ring leaves
    // the edge, meets a missing neighbour or does not close within the bound.
    bool collectFaces(std::vector<MinIWDSFace>& out, int maxSteps) const;
};

}  // namespace CoreTier
}  // namespace Q
