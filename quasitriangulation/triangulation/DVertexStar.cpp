// Traversals of a quasi-triangulation vertex's star: one component (cells reached across faces that
// contain the vertex) and the whole star, which also hops through every ring of the gate edges.
#include <unordered_set>
#include <vector>

#include "quasitriangulation/triangulation/DCell.h"
#include "quasitriangulation/triangulation/DEdge.h"
#include "quasitriangulation/triangulation/DFace.h"
#include "quasitriangulation/triangulation/DVertex.h"

namespace Q {
namespace CoreTier {

namespace {

// Pushes the start face's cells; an isolated triangle pushes nothing.
void pushCellsOfFace(const DFace* face, std::vector<DCell*>& stack)
{
    if (face->getFirstCell() != nullptr) {
        stack.push_back(face->getFirstCell());
    }
    if (face->getSecondCell() != nullptr) {
        stack.push_back(face->getSecondCell());
    }
}

}  // namespace

// Depth-first flood with an explicit stack, crossing from cell to cell only through faces that
// contain this vertex. The result set doubles as the visited record, so cells already in it when
// the flood begins are not expanded again.
void DVertex::floodCellsAroundVertex(DFace* start, CellSet& cells)
{
    if (start == nullptr) {
        return;
    }
    std::vector<DCell*> stack;
    pushCellsOfFace(start, stack);
    while (!stack.empty()) {
        DCell* cell = stack.back();
        stack.pop_back();
        // A cell can be pushed by several neighbours before it is popped; only the first pop
        // expands it, which also ends the loop on cyclic neighbourhoods.
        if (!cells.insert(cell)) {
            continue;
        }
        for (int slot = 0; slot < DCell::SLOTS; ++slot) {
            DFace* face = cell->getFace(slot);
            // Face slot k lies opposite vertex k, so the slot holding this vertex names the one
            // face that does not touch it. Crossing that face would leave the star.
            if (cell->getVertex(slot) == this || face == nullptr) {
                continue;
            }
            if (DCell* across = face->getOtherCell(cell)) {
                stack.push_back(across);
            }
        }
    }
}

void DVertex::gatherEdgesOfCells(const CellSet& cells, EdgeSet& edges)
{
    for (DCell* cell : cells.members()) {
        std::list<DEdge*> atVertex;
        cell->collectEdgesAtVertex(this, atVertex);
        for (DEdge* edge : atVertex) {
            // Neighbouring cells share edges; the set keeps the first meeting and drops repeats.
            edges.insert(edge);
        }
    }
}

void DVertex::gatherComponent(DFace* start, DEdge* from, CellSet& cells, FaceSet& faces, EdgeSet& edges,
                              RingQueue& queue)
{
    if (start == nullptr) {
        return;
    }
    if (start->hasCells()) {
        floodCellsAroundVertex(start, cells);
        // The set holds the cells of earlier components as well as the new ones, so their faces
        // and edges come up again here; the sets ignore the repeats.
        for (DCell* cell : cells.members()) {
            std::list<DFace*> atVertex;
            cell->getFacesAtVertex(this, atVertex);
            for (DFace* face : atVertex) {
                faces.insert(face);
            }
        }
        gatherEdgesOfCells(cells, edges);
    } else {
        // An isolated triangle has no cells to flood, so it forms a component by itself and adds
        // only its own face and its edges at this vertex.
        faces.insert(start);
        std::list<DEdge*> atVertex;
        start->collectEdgesAtVertex(this, atVertex);
        for (DEdge* edge : atVertex) {
            edges.insert(edge);
        }
    }
    // Every ring of a gate edge at the vertex may hold another component, the start face's ring included
    // (the component we started in may lie behind one of the further rings).
    for (DEdge* edge : edges.members()) {
        // The gate edge we arrived through queued all its rings when it was first met, so it is
        // skipped. The first component passes null and skips no gate edge.
        if (!edge->isGateEdge() || edge == from) {
            continue;
        }
        // A gate edge with two further rings queues three entries: its start face and the two
        // further ring-start faces.
        queue.emplace_back(edge, edge->getStartFace());
        for (DFace* face : edge->getFurtherRingStartFaces()) {
            queue.emplace_back(edge, face);
        }
    }
}

void DVertex::gatherWholeStar(CellSet& cells, FaceSet& faces)
{
    // Without a start edge that has a start face there is no entry into the star, and both sets
    // stay as they were.
    if (m_startEdge == nullptr || m_startEdge->getStartFace() == nullptr) {
        return;
    }
    DFace* start = m_startEdge->getStartFace();
    // The first face is recorded in advance, so a gate edge that queues it again does not gather
    // its component twice.
    std::unordered_set<DFace*> visitedRingStarts{start};
    RingQueue queue;
    {
        EdgeSet edges;
        gatherComponent(start, nullptr, cells, faces, edges, queue);
    }
    // Each ring-start face is gathered once, so the queue takes at most one entry per ring of the
    // finitely many gate edges met.
    while (!queue.empty()) {
        const std::pair<DEdge*, DFace*> ring = queue.front();
        queue.pop_front();
        // The null test runs before the insertion, so null never enters the visited record.
        if (ring.second == nullptr || !visitedRingStarts.insert(ring.second).second) {
            continue;
        }
        EdgeSet edges;
        gatherComponent(ring.second, ring.first, cells, faces, edges, queue);
    }
}

int DVertex::collectIncidentCells(std::list<DCell*>& out)
{
    CellSet cells;
    FaceSet faces;
    gatherWholeStar(cells, faces);
    return cells.insertAhead(out);
}

int DVertex::collectIncidentFaces(std::list<DFace*>& out)
{
    CellSet cells;
    FaceSet faces;
    gatherWholeStar(cells, faces);
    return faces.insertAhead(out);
}

// Works like the flood above but records visits in marks on the cells themselves. The marks must
// be clear on entry, since a marked cell is taken as already collected, and two such walks must
// not overlap on the same cells.
int DVertex::collectCellsInComponent(DFace* start, std::list<DCell*>& out)
{
    if (start == nullptr || !start->hasCells()) {
        return static_cast<int>(out.size());
    }
    std::vector<DCell*> stack;
    pushCellsOfFace(start, stack);
    for (DCell* cell : stack) {
        // Cells are marked when pushed, not when popped, so a neighbour reached from two sides is
        // stacked once.
        cell->setVisited(true);
    }
    while (!stack.empty()) {
        DCell* cell = stack.back();
        stack.pop_back();
        out.push_back(cell);
        for (int slot = 0; slot < DCell::SLOTS; ++slot) {
            DFace* face = cell->getFace(slot);
            if (cell->getVertex(slot) == this || face == nullptr) {
                continue;
            }
            DCell* across = face->getOtherCell(cell);
            if (across != nullptr && !across->isVisited()) {
                across->setVisited(true);
                stack.push_back(across);
            }
        }
    }
    // Each marked cell has passed through the stack into the list, so this clears all marks set
    // above. It also clears those of entries the caller had in the list beforehand.
    for (DCell* cell : out) {
        cell->setVisited(false);
    }
    return static_cast<int>(out.size());
}

int DVertex::collectEdgesInComponent(DFace* start, std::list<DEdge*>& out)
{
    if (start == nullptr) {
        return static_cast<int>(out.size());
    }
    if (!start->hasCells()) {
        return start->collectEdgesAtVertex(this, out);
    }
    std::list<DCell*> component;
    // The separate list keeps the clearing of marks to this component's cells.
    collectCellsInComponent(start, component);
    EdgeSet edges;
    for (DCell* cell : component) {
        std::list<DEdge*> atVertex;
        cell->collectEdgesAtVertex(this, atVertex);
        for (DEdge* edge : atVertex) {
            edges.insert(edge);
        }
    }
    // Edges are distinct among themselves but are not compared with entries already in the list.
    out.insert(out.end(), edges.members().begin(), edges.members().end());
    return static_cast<int>(out.size());
}

int DVertex::collectNeighbourVerticesInComponent(DFace* start, std::list<DVertex*>& out)
{
    std::list<DEdge*> edges;
    collectEdgesInComponent(start, edges);
    for (DEdge* edge : edges) {
        // One entry per edge: two edges joining the same pair of vertices give the same neighbour
        // twice.
        out.push_back(edge->getOtherEnd(this));
    }
    return static_cast<int>(out.size());
}

}  // namespace CoreTier
}  // namespace Q
