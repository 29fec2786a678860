// Faces and edge walks of the compact ".qtf" store's cell records.
#include "quasitriangulation/qtfile/MinIWDSRecords.h"

#include "voronoi/cores/Generator.h"

namespace Q {
namespace CoreTier {

// Answers questions about faces, neighbours and the cells around an edge by comparing vertex
// pointers, without any geometry. The rule that neighbour k lies opposite vertex k carries it: a
// vertex gives its slot, and the slot gives the cell across. The oriented order of a face then
// tells a walk through which of the two faces at an edge to leave. Three-vertex cells have no
// faces to cross, so the walks handle them first.
int MinIWDSCell::findVertexSlot(const MinIWDSVertex* v) const
{
    if (v == nullptr) {
        return -1;
    }
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (vertices[slot] == v) {
            return slot;
        }
    }
    return -1;
}

bool MinIWDSCell::isVirtual() const
{
    if (isThreeVertexCell()) {
        return false;
    }
    for (MinIWDSVertex* vertex : vertices) {
        if (vertex == nullptr || vertex->generator == nullptr) {
            return true;
        }
    }
    return false;
}

MinIWDSCell* MinIWDSCell::findVirtualTwin() const
{
    if (isThreeVertexCell()) {
        return nullptr;
    }
    for (int slot = 0; slot < SLOTS; ++slot) {
        if (vertices[slot] != nullptr && vertices[slot]->generator == nullptr) {
            // The slot of the virtual vertex is also the slot of the cell across the hull face; a
            // finite cell there means there is no twin.
            MinIWDSCell* across = neighbours[slot];
            return across != nullptr && across->isVirtual() ? across : nullptr;
        }
    }
    return nullptr;
}

// The two faces at an edge of a four-vertex cell run along it in opposite directions: q2 to q3
// opposite q0, but q3 to q2 opposite q1. The edge walks depend on this.
void MinIWDSFace::getVertices(MinIWDSVertex* out[3]) const
{
    MinIWDSVertex* const* q = cell->vertices;
    if (cell->isThreeVertexCell()) {
        out[0] = q[0];
        out[1] = q[1];
        out[2] = q[2];
    } else if (vertex == q[0]) {
        out[0] = q[1];
        out[1] = q[2];
        out[2] = q[3];
    } else if (vertex == q[1]) {
        out[0] = q[0];
        out[1] = q[3];
        out[2] = q[2];
    } else if (vertex == q[2]) {
        out[0] = q[0];
        out[1] = q[1];
        out[2] = q[3];
    } else {
        out[0] = q[0];
        out[1] = q[2];
        out[2] = q[1];
    }
}

MinIWDSFace MinIWDSFace::mirror() const
{
    const int slot = cell->findVertexSlot(vertex);
    if (slot < 0 || cell->isThreeVertexCell() || cell->neighbours[slot] == nullptr) {
        return MinIWDSFace();
    }
    MinIWDSCell* neighbour = cell->neighbours[slot];
    for (MinIWDSVertex* candidate : neighbour->vertices) {
        // The opposite vertex itself counts as off the face, because two virtual cells joined at
        // one triangle have the same four vertices.
        if (candidate != nullptr && !(cell->hasVertex(candidate) && candidate != vertex)) {
            return MinIWDSFace(neighbour, candidate);
        }
    }
    return MinIWDSFace();
}

bool MinIWDSEdgeWalk::hasDirectedEdge(const MinIWDSFace& face) const
{
    MinIWDSVertex* order[3];
    face.getVertices(order);
    for (int k = 0; k < 3; ++k) {
        if (order[k] == a && order[(k + 1) % 3] == b) {
            return true;
        }
    }
    return false;
}

MinIWDSCell* MinIWDSEdgeWalk::next(MinIWDSCell* p) const
{
    if (p == nullptr || p->isThreeVertexCell() || !p->hasVertex(a) || !p->hasVertex(b)) {
        return nullptr;
    }
    MinIWDSVertex* others[2] = {nullptr, nullptr};
    int count = 0;
    for (MinIWDSVertex* v : p->vertices) {
        if (v != a && v != b && count < 2) {
            others[count++] = v;
        }
    }
    if (count < 2) {
        return nullptr;
    }
    // Just one of the two faces at the edge runs from a to b, so swapping a and b reverses the
    // walk.
    const MinIWDSVertex* across = hasDirectedEdge(MinIWDSFace(p, others[0])) ? others[0] : others[1];
    return p->neighbours[p->findVertexSlot(across)];
}

bool MinIWDSEdgeWalk::collectFaces(std::vector<MinIWDSFace>& out, int maxSteps) const
{
    if (cell == nullptr) {
        return false;
    }
    if (cell->isThreeVertexCell()) {
        out.push_back(MinIWDSFace(cell, nullptr));
        return true;
    }
    MinIWDSCell* r = cell;
    for (int step = 0; step < maxSteps; ++step) {
        if (r == nullptr || r->isThreeVertexCell() || !r->hasVertex(a) || !r->hasVertex(b)) {
            return false;
        }
        MinIWDSVertex* order[3];
        MinIWDSFace(r, a).getVertices(order);
        MinIWDSVertex* before = nullptr;
        for (int k = 0; k < 3; ++k) {
            if (order[(k + 1) % 3] == b) {
                // With a = q0 and b = q1 the order is (q1, q2, q3), so before is q3 and the walk
                // leaves through neighbour 3; next would leave through neighbour 2, the other way
                // round.
                before = order[k];
            }
        }
        if (before == nullptr || before == a) {
            return false;
        }
        out.push_back(MinIWDSFace(r, before));
        r = r->neighbours[r->findVertexSlot(before)];
        if (r == cell) {
            return true;
        }
    }
    return false;
}

}  // namespace CoreTier
}  // namespace Q
