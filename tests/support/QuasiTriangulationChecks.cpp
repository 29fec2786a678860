// Structural checks of a quasi-triangulation core used by the tests.
#include "support/QuasiTriangulationChecks.h"

#include <algorithm>
#include <list>
#include <map>
#include <set>
#include <sstream>

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "voronoi/cores/BallGeneratorCore.h"

namespace QuasiTriangulationChecks {

using namespace Q::CoreTier;

namespace {

// Verifies a quasi-triangulation core for tests and derives counts and ball ids from it.
// findStructureFaults walks the stored cells, faces, edges and vertices, and each helper appends
// messages about broken links to one shared list. findStarFaults works from the other side: it
// builds its own tables of the cells and faces that hold each vertex and compares the vertex
// traversals with them. Those traversals start from the same links that the structure checks test,
// so a structure fault can show up there again.
int ballIdOf(const DVertex* vertex)
{
    // A null pointer also casts to null, so a null vertex, one of another type and one without
    // generator all give -1.
    const QTVertexCore* core = dynamic_cast<const QTVertexCore*>(vertex);
    if (core == nullptr || core->getGenerator() == nullptr) {
        return -1;
    }
    // The cast to a reference throws std::bad_cast when the generator is no ball, so a wrong type
    // cannot pass as an id.
    return dynamic_cast<const BallGeneratorCore&>(*core->getGenerator()).getBallId();
}

// Adds at most one message per cell: the later checks run only while the text is still empty,
// since they rely on four distinct vertices.
void checkCell(const DCell* cell, std::vector<std::string>& faults)
{
    std::ostringstream fault;
    std::set<const DVertex*> vertices;
    for (int i = 0; i < DCell::SLOTS; ++i) {
        vertices.insert(cell->getVertex(i));
    }
    // One null slot beside three different vertices still makes a set of size four, so null has to
    // be looked for separately.
    if (vertices.size() != DCell::SLOTS || vertices.count(nullptr) != 0) {
        fault << "cell " << cell->getId() << " has no four distinct vertices";
    }
    for (int i = 0; i < DCell::SLOTS && fault.str().empty(); ++i) {
        const DFace* face = cell->getFace(i);
        if (face == nullptr) {
            fault << "cell " << cell->getId() << " has no face " << i;
            break;
        }
        if (face->getFirstCell() != cell && face->getSecondCell() != cell) {
            fault << "face " << face->getId() << " does not know its cell " << cell->getId();
        }
        for (int j = 0; j < DCell::SLOTS; ++j) {
            // Face i must hold vertex j exactly when j differs from i: face 2 must hold vertices
            // 0, 1 and 3 and must lack vertex 2.
            if (face->hasVertex(cell->getVertex(j)) != (j != i)) {
                fault << "face " << i << " of cell " << cell->getId() << " is not opposite vertex " << i;
                break;
            }
        }
    }
    std::list<DEdge*> edges;
    // Four vertices form 4 * 3 / 2 = 6 pairs, and a tetrahedron has one edge for each.
    if (fault.str().empty() && cell->collectEdges(edges) != 6) {
        fault << "cell " << cell->getId() << " has " << edges.size() << " distinct edges";
    }
    if (!fault.str().empty()) {
        faults.push_back(fault.str());
    }
}

// Unlike in checkCell, the checks here do not depend on each other, so one face can add several
// messages.
void checkFace(const DFace* face, std::vector<std::string>& faults)
{
    // Two null cells mean an isolated triangle and two set cells an ordinary face; only the mixed
    // case is a fault.
    const bool none = face->getFirstCell() == nullptr && face->getSecondCell() == nullptr;
    const bool two = face->getFirstCell() != nullptr && face->getSecondCell() != nullptr;
    if (!none && !two) {
        faults.push_back("face " + std::to_string(face->getId()) + " has exactly one cell");
    }
    std::list<DVertex*> vertices;
    face->getVertices(vertices);
    std::set<DVertex*> distinct(vertices.begin(), vertices.end());
    // Both sizes are needed: a list of four with one repeat has three distinct entries, and a null
    // entry counts as distinct too.
    if (vertices.size() != 3 || distinct.size() != 3 || distinct.count(nullptr) != 0) {
        faults.push_back("face " + std::to_string(face->getId()) + " has no three distinct vertices");
    }
    // For slot 0, (0 + 2) % 3 = 2, so its edge must join the vertex after slot 2 to the vertex
    // after slot 0. Adding 2 instead of subtracting 1 keeps the index from going negative.
    for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
        const DEdge* edge = face->getEdge(slot);
        // Slot k joins the vertex after slot k-1 to the vertex after slot k.
        const DVertex* from = face->getVertexAfterSlot((slot + 2) % 3);
        const DVertex* to = face->getVertexAfterSlot(slot);
        // The flag gives the edge's direction relative to the face: set, the edge starts at
        // `from`; clear, it starts at `to`. Faces that share an edge can thus go round it in
        // opposite directions. A null edge stops the test before it is dereferenced.
        const bool runs = edge != nullptr &&
                          (face->getFlag(slot) ? edge->getStartVertex() == from && edge->getEndVertex() == to
                                               : edge->getStartVertex() == to && edge->getEndVertex() == from);
        if (!runs) {
            faults.push_back("slot " + std::to_string(slot) + " of face " + std::to_string(face->getId()) +
                             " does not join its vertices");
        }
    }
}

// Checks from the edge outwards: what its rings list must refer back to it. The converse, that a
// face is found in the rings of its edges, is checked in findStructureFaults.
void checkEdge(const DEdge* edge, std::vector<std::string>& faults)
{
    std::list<DFace*> faces;
    edge->getIncidentFaces(faces);
    std::list<DCell*> cells;
    edge->getIncidentCells(cells);
    std::set<DFace*> distinctFaces(faces.begin(), faces.end());
    const std::string name = "edge " + std::to_string(edge->getId());
    if (faces.empty() || distinctFaces.size() != faces.size()) {
        faults.push_back(name + ": its rings are empty or repeat a face");
    }
    for (const DFace* face : faces) {
        if (face->findEdgeSlot(edge) < 0) {
            faults.push_back(name + ": ring face " + std::to_string(face->getId()) + " lacks the edge");
        }
    }
    // An empty cell list is no fault here, since an edge may bound isolated triangles alone.
    for (const DCell* cell : cells) {
        if (!cell->containsEdge(edge)) {
            faults.push_back(name + ": ring cell " + std::to_string(cell->getId()) + " lacks the edge");
        }
    }
}

}  // namespace

// Nothing stops at the first fault, so one broken link may be reported from several sides.
std::vector<std::string> findStructureFaults(const QuasiTriangulationCore& qt)
{
    std::vector<std::string> faults;
    const TriangulationEntityStore& store = qt.getEntityStore();
    for (const DCell* cell : store.getCells()) {
        checkCell(cell, faults);
    }
    for (const DFace* face : store.getFaces()) {
        checkFace(face, faults);
    }
    // Every face lies in exactly one ring of each of its edges.
    std::set<std::pair<const DEdge*, const DFace*>> ringMembership;
    for (const DEdge* edge : store.getEdges()) {
        checkEdge(edge, faults);
        std::list<DFace*> faces;
        edge->getIncidentFaces(faces);
        for (const DFace* face : faces) {
            // The set hides repeated pairs; checkEdge reports those from the list itself.
            ringMembership.emplace(edge, face);
        }
    }
    for (const DFace* face : store.getFaces()) {
        for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
            // An empty edge slot is skipped because checkFace has already reported it.
            if (face->getEdge(slot) != nullptr && ringMembership.count({face->getEdge(slot), face}) == 0) {
                faults.push_back("face " + std::to_string(face->getId()) + " is in no ring of its edge slot " +
                                 std::to_string(slot));
            }
        }
    }
    for (const DVertex* vertex : store.getVertices()) {
        const DEdge* edge = vertex->getStartEdge();
        const DCell* cell = vertex->getStartCell();
        // A null start link is accepted, as a vertex outside the complex has none; only a link to
        // an edge or cell without this vertex is a fault.
        if ((edge != nullptr && !edge->hasEnd(vertex)) || (cell != nullptr && !cell->hasVertex(vertex))) {
            faults.push_back("vertex " + std::to_string(vertex->getId()) + " has a start link that misses it");
        }
    }
    return faults;
}

namespace {

// Lets traversal results be compared without regard to order. A set smaller than its list reveals
// a repeated entry.
template <class T>
std::set<T*> asSet(const std::list<T*>& list)
{
    return std::set<T*>(list.begin(), list.end());
}

// Needs a vertex with a start edge, which the caller tests. The component's cells need only be a
// part of cellsHolding, because the traversal from one start face need not reach the whole star.
void checkComponent(DVertex* vertex, const std::set<DCell*>& cellsHolding, std::vector<std::string>& faults)
{
    const std::string name = "vertex " + std::to_string(vertex->getId());
    DFace* start = vertex->getStartEdge()->getStartFace();
    std::list<DCell*> component;
    vertex->collectCellsInComponent(start, component);
    std::set<DVertex*> sharingACell;
    for (DCell* cell : component) {
        // The traversal marks cells as visited and must clear the marks before it returns.
        if (cellsHolding.count(cell) == 0 || cell->isVisited()) {
            faults.push_back(name + ": its component holds a foreign or still marked cell");
        }
        for (int slot = 0; slot < DCell::SLOTS; ++slot) {
            if (cell->getVertex(slot) != vertex) {
                sharingACell.insert(cell->getVertex(slot));
            }
        }
    }
    if (asSet(component).size() != component.size()) {
        faults.push_back(name + ": its component repeats a cell");
    }
    std::list<DEdge*> edges;
    vertex->collectEdgesInComponent(start, edges);
    std::list<DVertex*> neighbours;
    // One neighbour is expected per edge, so two edges to the same vertex list it twice while the
    // set holds it once. The comparison with sharingACell is left out for a component without
    // cells: its neighbours come from isolated triangles, and sharingACell is empty.
    vertex->collectNeighbourVerticesInComponent(start, neighbours);
    // Two balls may share several Voronoi faces, hence several edges: neighbours compare as a set.
    if (asSet(edges).size() != edges.size() || neighbours.size() != edges.size() ||
        (!component.empty() && asSet(neighbours) != sharingACell)) {
        faults.push_back(name + ": its component's edges or neighbours are wrong");
    }
}

}  // namespace

std::vector<std::string> findStarFaults(QuasiTriangulationCore& qt)
{
    const TriangulationEntityStore& store = qt.getEntityStore();
    // Filled from the cells' own vertex slots and not from vertex links, so that the expected star
    // does not depend on the traversal under test.
    std::map<const DVertex*, std::set<DCell*>> cellsHolding;
    for (DCell* cell : store.getCells()) {
        for (int slot = 0; slot < DCell::SLOTS; ++slot) {
            cellsHolding[cell->getVertex(slot)].insert(cell);
        }
    }
    std::map<const DVertex*, std::set<DFace*>> facesHolding;
    for (DFace* face : store.getFaces()) {
        std::list<DVertex*> vertices;
        face->getVertices(vertices);
        for (const DVertex* vertex : vertices) {
            facesHolding[vertex].insert(face);
        }
    }
    std::vector<std::string> faults;
    for (DVertex* vertex : store.getVertices()) {
        const std::string name = "vertex " + std::to_string(vertex->getId());
        std::list<DCell*> cells;
        vertex->collectIncidentCells(cells);
        std::list<DFace*> faces;
        vertex->collectIncidentFaces(faces);
        // For a vertex that no cell holds, the lookup creates an empty set, so its traversal must
        // come back empty as well.
        if (cells.size() != asSet(cells).size() || asSet(cells) != cellsHolding[vertex]) {
            faults.push_back(name + ": its whole star's cells are not the cells that hold it");
        }
        if (faces.size() != asSet(faces).size() || asSet(faces) != facesHolding[vertex]) {
            faults.push_back(name + ": its whole star's faces are not the faces that hold it");
        }
        // checkComponent dereferences the start edge, so vertices without one must not reach it.
        if (vertex->getStartEdge() != nullptr) {
            checkComponent(vertex, cellsHolding[vertex], faults);
        }
    }
    return faults;
}

int countVerticesWithoutEdges(const QuasiTriangulationCore& qt)
{
    int count = 0;
    for (const DVertex* vertex : qt.getEntityStore().getVertices()) {
        count += vertex->getStartEdge() == nullptr ? 1 : 0;
    }
    return count;
}

// The sizes are cast to int before subtracting, as unsigned differences would wrap below zero.
// Five vertices with all 10 edges, 10 triangles and 5 tetrahedra between them give 5 - 10 + 10 - 5
// = 0.
int eulerCharacteristic(const QuasiTriangulationCore& qt)
{
    const TriangulationEntityStore& store = qt.getEntityStore();
    return static_cast<int>(store.getVertices().size()) - countVerticesWithoutEdges(qt) -
           static_cast<int>(store.getEdges().size()) +
           static_cast<int>(store.getFaces().size()) - static_cast<int>(store.getCells().size());
}

int countGateEdges(const QuasiTriangulationCore& qt)
{
    std::list<QTEdgeCore*> gates;
    return qt.getGateEdges(gates);
}

int countIsolatedTriangles(const QuasiTriangulationCore& qt)
{
    int count = 0;
    for (const DFace* face : qt.getEntityStore().getFaces()) {
        count += face->hasCells() ? 0 : 1;
    }
    return count;
}

// Keeps repeated ids, so the result has one entry per slot. Slots with ids 7, -1, 2, 5 give -1, 2,
// 5, 7, which can be compared whatever the slot order.
std::vector<int> ballIdsOf(const DCell* cell)
{
    std::vector<int> ids;
    for (int i = 0; i < DCell::SLOTS; ++i) {
        ids.push_back(ballIdOf(cell->getVertex(i)));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::vector<int> ballIdsOf(const DFace* face)
{
    std::list<DVertex*> vertices;
    face->getVertices(vertices);
    std::vector<int> ids;
    for (const DVertex* vertex : vertices) {
        ids.push_back(ballIdOf(vertex));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace QuasiTriangulationChecks
