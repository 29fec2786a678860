// The quasi-triangulation rebuilt from the compact ".qtf" store: cells, faces between neighbouring
// cells, edges around each ring of faces, merged gate edges with their further rings, isolated triangles,
// tangent spheres and generators. Every record is checked before it is followed.
#include <algorithm>
#include <ctime>
#include <iostream>
#include <map>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/ElapsedSeconds.h"
#include "quasitriangulation/qtfile/QuasiTriangulationCoreInMinIWDS.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "voronoi/cores/BallGeneratorCore.h"

namespace Q {
namespace CoreTier {

namespace {

// Indices of the file step times.
constexpr int FILE_STEP_COUNT = 13;
// The step times are kept under these indices in a vector of thirteen entries. The indices without
// a name here are not written by the conversion and stay at 0.0.
constexpr int FILE_STEP_TOTAL = 0;
constexpr int FILE_STEP_ENTITIES = 1;
constexpr int FILE_STEP_LINKS = 2;
constexpr int FILE_STEP_CELL_VERTICES = 3;
constexpr int FILE_STEP_FACES = 4;
constexpr int FILE_STEP_EDGES = 5;
constexpr int FILE_STEP_GATES = 8;
constexpr int FILE_STEP_SPHERES = 11;
constexpr int FILE_STEP_GENERATORS = 12;

// A single-use conversion: it keeps references to the target and the source store, which must both
// outlive it, and its maps from records to entities are filled once by run. The steps depend on
// their order, since faces need the cells' vertices, edges need the faces, and gates need an edge
// for each ring.
class FileStoreConversion {
public:
    // A ring that closes passes through no more cells than the store holds, so that count plus one
    // serves as the bound for every edge walk, even when the links are damaged. Edge ids continue
    // from the number of edges already in the target.
    FileStoreConversion(QuasiTriangulationCore& qt, const QuasiTriangulationCoreInMinIWDS& source)
        : m_qt(qt),
          m_source(source),
          m_ringBound(static_cast<int>(source.getStore().getCells().size()) + 1),
          m_nextEdgeId(qt.getEntityStore().getEdgeCount())
    {
    }

    // Builds everything in dependency order. The first step that fails turns off the later ones
    // through the && chain, though their times are still stored. On false the target is left half
    // built, and the caller has to clear it.
    bool run()
    {
        std::vector<double>& times = m_qt.getFileStepTimes();
        times.assign(FILE_STEP_COUNT, 0.0);
        std::clock_t start = std::clock();
        createEntities();
        times[FILE_STEP_ENTITIES] = secondsSince(start);

        const std::clock_t linkStart = std::clock();
        start = std::clock();
        bool ok = linkCellVertices();
        times[FILE_STEP_CELL_VERTICES] = secondsSince(start);
        start = std::clock();
        ok = ok && createFaces();
        times[FILE_STEP_FACES] = secondsSince(start);
        start = std::clock();
        ok = ok && createEdges();
        times[FILE_STEP_EDGES] = secondsSince(start);
        start = std::clock();
        ok = ok && mergeGateEdges() && giveEdgesToLoneTriangles() && setStartEdges() && checkEdges();
        times[FILE_STEP_GATES] = secondsSince(start);
        times[FILE_STEP_LINKS] = secondsSince(linkStart);
        if (!ok) {
            return false;
        }

        start = std::clock();
        copyTangentSpheres();
        times[FILE_STEP_SPHERES] = secondsSince(start);
        start = std::clock();
        copyGenerators();
        times[FILE_STEP_GENERATORS] = secondsSince(start);
        // The link time already spans the vertex, face, edge and gate steps, so only the four
        // outer times are added; adding the inner ones would count them twice.
        times[FILE_STEP_TOTAL] = times[FILE_STEP_ENTITIES] + times[FILE_STEP_LINKS] + times[FILE_STEP_SPHERES] +
                                 times[FILE_STEP_GENERATORS];
        return true;
    }

    const std::string& fault() const { return m_fault; }

private:
    // Keeps only the first reason, which is the one nearest the cause, and returns false so that a
    // check can fail and leave its method in one statement.
    bool fail(const std::string& reason)
    {
        if (m_fault.empty()) {
            m_fault = reason;
        }
        return false;
    }

    // Looks a record up by address without following it. A null pointer, or one to a record that
    // is not in the store, gives null, because every key was taken from the store's own lists.
    template <class Key, class Value>
    static Value* find(const std::unordered_map<const Key*, Value*>& map, const Key* key)
    {
        const auto found = map.find(key);
        return found == map.end() ? nullptr : found->second;
    }

    QTCellCore* cellOf(const MinIWDSCell* record) const { return find(m_cells, record); }
    QTVertexCore* vertexOf(const MinIWDSVertex* record) const { return find(m_vertices, record); }

    // Makes the bare entities before anything is linked, so that later steps can turn any record
    // pointer into an entity whatever the order of the records. Four-vertex records become cells;
    // three-vertex records become faces, as an isolated triangle has no cell.
    void createEntities()
    {
        const MinIWDSStore& store = m_source.getStore();
        m_cells.reserve(store.getCells().size());
        m_vertices.reserve(store.getVertices().size());
        for (MinIWDSCell* record : store.getCells()) {
            if (!record->isThreeVertexCell()) {
                m_cells[record] = m_qt.createCell(QTCellCore(record->id));
            }
        }
        for (MinIWDSVertex* record : store.getVertices()) {
            // Records count from 1 and vertices from 0, so record 1 becomes vertex 0. The writer
            // gives number 0 to a vertex without a generator, which becomes vertex -1 here.
            m_vertices[record] = m_qt.createVertex(QTVertexCore(record->id - 1));
        }
        for (MinIWDSCell* record : store.getCells()) {
            if (record->isThreeVertexCell()) {
                // The isolated triangles are the first faces made, so their ids come before those
                // of the faces between cells: with three triangles in an empty target, createFaces
                // starts at id 3.
                m_triangles[record] = m_qt.createFace(QTFaceCore(m_qt.getEntityStore().getFaceCount()));
            }
        }
    }

    bool linkCellVertices()
    {
        for (const auto& entry : m_cells) {
            for (int i = 0; i < MinIWDSCell::SLOTS; ++i) {
                QTVertexCore* vertex = vertexOf(entry.first->vertices[i]);
                // The cell is asked before the slot is set, so a vertex repeated in a later slot
                // is caught against the slots already filled. The record maps have no fixed order,
                // which affects only which fault is reported first.
                if (vertex == nullptr || entry.second->hasVertex(vertex)) {
                    return fail("cell " + std::to_string(entry.first->id) + " lacks four distinct vertices");
                }
                entry.second->setVertex(i, vertex);
            }
        }
        for (const auto& entry : m_triangles) {
            const MinIWDSCell* record = entry.first;
            // Comparing each corner with the next one, modulo 3, covers the pairs 0-1, 1-2 and
            // 2-0, which are all the pairs of a triangle.
            for (int i = 0; i < 3; ++i) {
                if (vertexOf(record->vertices[i]) == nullptr ||
                    record->vertices[i] == record->vertices[(i + 1) % 3]) {
                    return fail("isolated triangle " + std::to_string(record->id) + " lacks three distinct vertices");
                }
            }
        }
        for (const auto& entry : m_vertices) {
            const MinIWDSCell* cell = entry.first->cell;
            // A vertex whose record names no cell, or only an isolated triangle, gets no start
            // cell. fillTriangle and setStartEdges rely on that to tell it from a vertex that lies
            // on a cell.
            if (cell == nullptr || cell->isThreeVertexCell()) {
                continue;
            }
            if (!cell->hasVertex(entry.first)) {
                return fail("vertex " + std::to_string(entry.first->id) + " names a cell without it");
            }
            entry.second->setStartCell(cellOf(cell));
        }
        return true;
    }

    // Makes one face for each pair of neighbouring cells and puts it in both cells at once. The
    // cell that comes first in the list becomes the face's first cell; when the loop reaches the
    // other one, its slot is already filled and is skipped.
    bool createFaces()
    {
        for (const auto& entry : orderedCells()) {
            const MinIWDSCell* record = entry.first;
            QTCellCore* cell = entry.second;
            for (int i = 0; i < MinIWDSCell::SLOTS; ++i) {
                if (cell->getFace(i) != nullptr) {
                    continue;
                }
                // Face i lies opposite vertex i, and its mirror is the same triangle named by the
                // neighbour and the neighbour's opposite vertex. A mirror cell that is null or a
                // three-vertex record is not in m_cells, so the lookup below rejects both.
                const MinIWDSFace mirror = MinIWDSFace(const_cast<MinIWDSCell*>(record), record->vertices[i]).mirror();
                QTCellCore* other = cellOf(mirror.cell);
                if (other == nullptr) {
                    return fail("cell " + std::to_string(record->id) + " has no neighbour across a face");
                }
                const int j = mirror.cell->findVertexSlot(mirror.vertex);
                // The link must hold in both directions and the neighbour's slot must still be
                // free. If A names B but B names C across that slot, one face would be shared by
                // cells that do not agree, and the ring walks could not be trusted to close.
                if (mirror.cell->neighbours[j] != record || other->getFace(j) != nullptr) {
                    return fail("cells " + std::to_string(record->id) + " and " + std::to_string(mirror.cell->id) +
                                " disagree about their common face");
                }
                QTFaceCore proto(m_qt.getEntityStore().getFaceCount());
                proto.setFirstCell(cell);
                proto.setSecondCell(other);
                QTFaceCore* face = m_qt.createFace(proto);
                cell->setFace(i, face);
                other->setFace(j, face);
            }
        }
        return true;
    }

    // The record face of a cell's face seen from that face's second cell.
    static MinIWDSFace seenFromSecondCell(MinIWDSCell* record, MinIWDSVertex* opposite, const DCell* cell,
                                          const DFace* face)
    {
        // Edge slots are counted in the corner order seen from the second cell. Using this one
        // view everywhere makes slot k mean the same side of the face, whichever of its two cells
        // a walk arrives from.
        const MinIWDSFace seen(record, opposite);
        return face->getSecondCell() == cell ? seen : seen.mirror();
    }

    // Walks the ring of cells around the side a-b and puts the one edge into the matching slot of
    // every face on it, so later faces of that ring find the side already filled. The edge must
    // run from a to b, because the flags are set relative to that direction.
    bool assignEdgeToRing(MinIWDSCell* record, MinIWDSVertex* a, MinIWDSVertex* b, QTEdgeCore* edge)
    {
        std::vector<MinIWDSFace>& ring = m_ring;
        ring.clear();
        if (!MinIWDSEdgeWalk(record, a, b).collectFaces(ring, m_ringBound)) {
            return fail("the ring of cells around an edge of cell " + std::to_string(record->id) + " does not close");
        }
        for (const MinIWDSFace& step : ring) {
            QTCellCore* cell = cellOf(step.cell);
            DFace* face = cell->getFace(step.cell->findVertexSlot(step.vertex));
            const MinIWDSFace seen = seenFromSecondCell(step.cell, step.vertex, cell, face);
            if (seen.cell == nullptr) {
                return fail("a face of cell " + std::to_string(step.cell->id) + " has no second side");
            }
            MinIWDSVertex* u[3];
            seen.getVertices(u);
            bool placed = false;
            for (int k = 0; k < 3 && !placed; ++k) {
                // The flag tells whether the slot runs the same way as the edge. With corners b,
                // c, a the side is found at k = 2, from a to b, and the flag is true; with corners
                // a, c, b it is again k = 2, but from b to a, and the flag is false.
                const bool along = u[k] == a && u[(k + 1) % 3] == b;
                if (!along && !(u[k] == b && u[(k + 1) % 3] == a)) {
                    continue;
                }
                // Meeting the same edge again is harmless. A different edge means that two rings
                // claim one side, which consistent neighbour links cannot produce.
                if (face->getEdge(k) != nullptr && face->getEdge(k) != edge) {
                    return fail("two edges meet in one slot of a face of cell " + std::to_string(step.cell->id));
                }
                face->setEdge(k, edge);
                face->setFlag(k, along);
                placed = true;
            }
            if (!placed) {
                return fail("a face of cell " + std::to_string(step.cell->id) + " misses its ring's edge");
            }
        }
        return true;
    }

    // Visits each face once, though two cells share it, and makes an edge for each side that no
    // earlier ring has filled. The result is one edge per ring: two vertices joined by several
    // separate rings have several edges until mergeGateEdges joins them. Every cell slot must
    // already hold its face.
    bool createEdges()
    {
        std::unordered_set<const DFace*> handled;
        handled.reserve(m_qt.getEntityStore().getFaces().size());
        for (const auto& entry : orderedCells()) {
            MinIWDSCell* record = const_cast<MinIWDSCell*>(entry.first);
            QTCellCore* cell = entry.second;
            for (int i = 0; i < MinIWDSCell::SLOTS; ++i) {
                DFace* face = cell->getFace(i);
                if (!handled.insert(face).second) {
                    continue;
                }
                const MinIWDSFace seen = seenFromSecondCell(record, record->vertices[i], cell, face);
                MinIWDSVertex* w[3];
                seen.getVertices(w);
                for (int k = 0; k < 3; ++k) {
                    QTVertexCore* a = vertexOf(w[k]);
                    QTVertexCore* b = vertexOf(w[(k + 1) % 3]);
                    if (faceHoldsEdge(face, a, b)) {
                        continue;
                    }
                    QTEdgeCore* edge = newEdge(a, b, face);
                    if (!assignEdgeToRing(record, w[k], w[(k + 1) % 3], edge)) {
                        return false;
                    }
                }
            }
        }
        return true;
    }

    // Comparing the two ends is enough to identify a side, because the three corners of a face are
    // distinct and no two of its sides share both ends.
    static bool faceHoldsEdge(const DFace* face, const DVertex* a, const DVertex* b)
    {
        for (int k = 0; k < DFace::EDGE_SLOTS; ++k) {
            const DEdge* edge = face->getEdge(k);
            if (edge != nullptr && edge->hasEnd(a) && edge->hasEnd(b)) {
                return true;
            }
        }
        return false;
    }

    // The ring-start face of one ring of a gate: the face through which the ring walk enters the cell,
    // with the ring's own edge. Null face for a three-vertex record (filled once triangles have edges).
    bool ringStart(const MinIWDSCell* record, QTVertexCore* a, QTVertexCore* b, DEdge*& edge, DFace*& face)
    {
        edge = nullptr;
        face = nullptr;
        if (record->isThreeVertexCell()) {
            return true;
        }
        QTCellCore* cell = cellOf(record);
        edge = cell->findEdge(a, b);
        DFace* second = nullptr;
        // The cell must report both of its faces at the edge. The first in ring order becomes the
        // start of the ring; the second is needed only for the check.
        if (edge == nullptr || cell->orderFacesAtEdge(edge, face, second) != 2) {
            return fail("a gate names cell " + std::to_string(record->id) + " without the gate's edge");
        }
        return true;
    }

    // Puts g into every slot of D's ring that holds D (flags turned when they run opposite ways).
    void replaceEdgeInRing(DEdge* duplicate, DFace* start, DEdge* gate)
    {
        std::list<DFace*> ring;
        // All faces of the ring are gathered before any slot changes, because the walk follows the
        // edge that is about to be replaced.
        duplicate->getFacesOfRing(start, ring);
        // A flag is relative to its edge's direction. If the old edge ran from b to a and the gate
        // runs from a to b, a slot that was true for the old edge must become false for the gate.
        const bool turned = duplicate->getStartVertex() != gate->getStartVertex();
        for (DFace* face : ring) {
            const int slot = face->findEdgeSlot(duplicate);
            if (slot >= 0) {
                face->setEdge(slot, gate);
                if (turned) {
                    face->setFlag(slot, !face->getFlag(slot));
                }
            }
        }
    }

    // What is known of a gate between the two passes over the gates. Entry i of starts belongs to
    // entry i of records; it stays null for an isolated triangle until attachTrianglesToGates
    // fills it.
    struct GateRings {
        QTVertexCore* a = nullptr;
        QTVertexCore* b = nullptr;
        QTEdgeCore* edge = nullptr;
        std::vector<const MinIWDSCell*> records;
        std::vector<DFace*> starts;
    };

    // Each gate gets an edge of its own, made in gate order from the gate's start vertex to its end
    // vertex, that takes the place of the edge made for each of its rings: a file read back and written
    // again lists its gates in the same order and direction, whatever order the cells gave the rings.
    bool mergeGateEdges()
    {
        // Every edge a gate has made or taken the place of, with the gate's id.
        std::map<const DEdge*, int> gateOfEdge;
        // Replaced edges are removed only after all gates are read. gateOfEdge tells edges apart
        // by address, so each address has to stand for one edge as long as the map is in use.
        std::vector<DEdge*> replaced;
        for (const MinIWDSGate* gate : m_source.getStore().getGates()) {
            GateRings rings;
            rings.a = vertexOf(gate->startVertex);
            rings.b = vertexOf(gate->endVertex);
            if (rings.a == nullptr || rings.b == nullptr || rings.a == rings.b || gate->cell == nullptr) {
                return fail("gate " + std::to_string(gate->id) + " lacks its two vertices or its cell");
            }
            rings.edge = newEdge(rings.a, rings.b, nullptr);
            // Registering the gate's own edge is what exposes repeated names. Once a ring is taken
            // over, its cells yield this edge: if the same gate names that ring again, the id
            // matches and the ring is named twice; if another gate does, the ids differ.
            gateOfEdge[rings.edge] = gate->id;
            // The gate's own cell comes first and its further cells follow in file order.
            // attachTrianglesToGates depends on this: the first entry gives the start face, the
            // others the further rings.
            rings.records.push_back(gate->cell);
            rings.records.insert(rings.records.end(), gate->cells.begin(), gate->cells.end());
            for (const MinIWDSCell* record : rings.records) {
                if (record == nullptr || !record->hasVertex(gate->startVertex) || !record->hasVertex(gate->endVertex)) {
                    return fail("gate " + std::to_string(gate->id) + " names a cell without its edge");
                }
                DEdge* edge = nullptr;
                DFace* start = nullptr;
                if (!ringStart(record, rings.a, rings.b, edge, start)) {
                    return false;
                }
                if (edge != nullptr) {
                    const auto taken = gateOfEdge.insert(std::make_pair(edge, gate->id));
                    if (!taken.second) {
                        return fail(taken.first->second == gate->id
                                        ? "gate " + std::to_string(gate->id) + " names one ring twice"
                                        : std::string("two gates name one edge"));
                    }
                    // The ring is taken over before the next record is looked at, so that a second
                    // cell of the same ring finds the gate's edge and not the old one.
                    replaceEdgeInRing(edge, start, rings.edge);
                    replaced.push_back(edge);
                }
                rings.starts.push_back(start);
            }
            m_gates.push_back(rings);
        }
        for (DEdge* edge : replaced) {
            m_qt.getEntityStore().removeEdge(edge);
        }
        return attachTrianglesToGates();
    }

    // Edge ids come from a running count: the count of the store drops when gates remove the edges
    // they take the place of, and an id must never be handed out twice.
    QTEdgeCore* newEdge(QTVertexCore* from, QTVertexCore* to, DFace* startFace)
    {
        // With ten edges, 0 to 9, a gate of two rings adds edge 10 and removes two, leaving nine.
        // An id taken from the count would then be 9 again, while the running count goes on with
        // 11.
        QTEdgeCore proto(m_nextEdgeId++);
        proto.setStartVertex(from);
        proto.setEndVertex(to);
        proto.setStartFace(startFace);
        return m_qt.createEdge(proto);
    }

    // Puts the gate edge into the slot of an isolated triangle that joins its two ends (slot k joins
    // corner k to corner k + 1).
    bool placeGateEdge(const MinIWDSCell* record, DEdge* gate)
    {
        DFace* triangle = find(m_triangles, record);
        for (int k = 0; k < 3; ++k) {
            QTVertexCore* from = vertexOf(record->vertices[k]);
            QTVertexCore* to = vertexOf(record->vertices[(k + 1) % 3]);
            if (!gate->hasEnd(from) || !gate->hasEnd(to)) {
                continue;
            }
            // A filled slot can only come from an earlier gate record, since the sides without a
            // gate are filled later by fillTriangle.
            if (triangle->getEdge(k) != nullptr) {
                return fail("two gates claim one side of isolated triangle " + std::to_string(record->id));
            }
            triangle->setEdge(k, gate);
            triangle->setFlag(k, gate->getStartVertex() == from);
            return true;
        }
        return fail("isolated triangle " + std::to_string(record->id) + " lacks its gate's edge");
    }

    // Every side of an isolated triangle that no gate fills gets a new edge from corner k to corner k + 1
    // that starts its only ring at the triangle; a corner without a start edge takes the first of them.
    void fillTriangle(const MinIWDSCell* record, DFace* triangle)
    {
        for (int k = 0; k < 3; ++k) {
            // Sides taken by gates are left alone, so this must run after the gates are merged;
            // otherwise the gates would find their sides occupied.
            if (triangle->getEdge(k) != nullptr) {
                continue;
            }
            QTVertexCore* from = vertexOf(record->vertices[k]);
            QTVertexCore* to = vertexOf(record->vertices[(k + 1) % 3]);
            QTEdgeCore* edge = newEdge(from, to, triangle);
            triangle->setEdge(k, edge);
            triangle->setFlag(k, true);
            for (QTVertexCore* end : {from, to}) {
                // A corner that lies on a cell is passed over here, because setStartEdges takes
                // its start edge from that cell.
                if (end->getStartEdge() == nullptr && end->getStartCell() == nullptr) {
                    end->setStartEdge(edge);
                }
            }
        }
    }

    // Finishes every gate, including those without triangles: it is here that the start face and
    // the further rings are set on the gate's edge. After the inner loop no entry of starts is
    // null.
    bool attachTrianglesToGates()
    {
        for (GateRings& rings : m_gates) {
            for (std::size_t i = 0; i < rings.records.size(); ++i) {
                if (!rings.records[i]->isThreeVertexCell()) {
                    continue;
                }
                DFace* triangle = find(m_triangles, rings.records[i]);
                if (!placeGateEdge(rings.records[i], rings.edge)) {
                    return false;
                }
                rings.starts[i] = triangle;
            }
            // The list has at least one entry, because the gate's own cell is checked and added
            // before the others.
            rings.edge->setStartFace(rings.starts.front());
            for (std::size_t i = 1; i < rings.starts.size(); ++i) {
                rings.edge->addFurtherRingStartFace(rings.starts[i]);
            }
        }
        return true;
    }

    bool giveEdgesToLoneTriangles()
    {
        for (MinIWDSCell* record : m_source.getStore().getCells()) {
            if (record->isThreeVertexCell()) {
                fillTriangle(record, find(m_triangles, static_cast<const MinIWDSCell*>(record)));
            }
        }
        return true;
    }

    // Gives each vertex the first edge found at it in its start cell, or else in its isolated
    // triangle; a vertex with neither keeps what fillTriangle gave it. It runs after the merge, so
    // that no vertex starts at an edge the gates have replaced.
    bool setStartEdges()
    {
        for (const auto& entry : m_vertices) {
            QTVertexCore* vertex = entry.second;
            std::list<DEdge*> edges;
            if (vertex->getStartCell() != nullptr) {
                vertex->getStartCell()->collectEdgesAtVertex(vertex, edges);
            } else if (entry.first->cell != nullptr && entry.first->cell->isThreeVertexCell()) {
                find(m_triangles, static_cast<const MinIWDSCell*>(entry.first->cell))->collectEdgesAtVertex(vertex, edges);
            }
            if (!edges.empty()) {
                vertex->setStartEdge(edges.front());
            }
        }
        return true;
    }

    // Every face slot holds an edge, every side of an isolated triangle is on a ring that starts there or
    // that a gate names, and every edge starts at a face that holds it.
    bool checkEdges()
    {
        // This loop has to come first: the next one follows the edge in each triangle slot without
        // testing it for null.
        for (DFace* face : m_qt.getEntityStore().getFaces()) {
            for (int k = 0; k < DFace::EDGE_SLOTS; ++k) {
                if (face->getEdge(k) == nullptr) {
                    return fail("a face is left without an edge");
                }
            }
        }
        for (const auto& entry : m_triangles) {
            for (int k = 0; k < DFace::EDGE_SLOTS; ++k) {
                const DEdge* edge = entry.second->getEdge(k);
                const std::list<DFace*>& further = edge->getFurtherRingStartFaces();
                if (edge->getStartFace() != entry.second &&
                    std::find(further.begin(), further.end(), entry.second) == further.end()) {
                    return fail("isolated triangle " + std::to_string(entry.first->id) +
                                " lies on an edge that no gate names");
                }
            }
        }
        for (DEdge* edge : m_qt.getEntityStore().getEdges()) {
            if (edge->getStartFace() == nullptr || edge->getStartFace()->findEdgeSlot(edge) < 0) {
                return fail("an edge is left without a ring of faces");
            }
        }
        return true;
    }

    void copyTangentSpheres()
    {
        for (const auto& entry : m_cells) {
            entry.second->setTangentSphere(Sphere(entry.first->x, entry.first->y, entry.first->z, entry.first->r));
        }
    }

    // Copies each generator into the target and links it with its vertex in both directions, going
    // through the source's file record. A generator without a known record is still copied, with a
    // null vertex.
    void copyGenerators()
    {
        for (Generator* source : m_source.getGenerators()) {
            Generator* copy = m_qt.createGenerator();
            copy->copyFrom(*source);
            QTVertexCore* vertex = vertexOf(source->getFileRecord());
            copy->setQTVertex(vertex);
            if (vertex != nullptr) {
                vertex->setGenerator(copy);
            }
        }
    }

    // The four-vertex cell records with their cells, in the store's list order.
    std::vector<std::pair<const MinIWDSCell*, QTCellCore*>> orderedCells() const
    {
        // The maps are ordered by address, which changes from run to run. Face and edge ids follow
        // the order of creation, so faces and edges are made in list order to give the same file
        // the same ids each time.
        std::vector<std::pair<const MinIWDSCell*, QTCellCore*>> ordered;
        for (MinIWDSCell* record : m_source.getStore().getCells()) {
            if (!record->isThreeVertexCell()) {
                ordered.push_back(std::make_pair(record, cellOf(record)));
            }
        }
        return ordered;
    }

    QuasiTriangulationCore& m_qt;
    const QuasiTriangulationCoreInMinIWDS& m_source;
    const int m_ringBound;
    int m_nextEdgeId;
    // The maps only refer to the entities; the target creates and keeps them, and nothing is
    // deleted here.
    std::unordered_map<const MinIWDSCell*, QTCellCore*> m_cells;
    std::unordered_map<const MinIWDSCell*, QTFaceCore*> m_triangles;
    std::unordered_map<const MinIWDSVertex*, QTVertexCore*> m_vertices;
    std::vector<GateRings> m_gates;
    // The ring of the edge being assigned, kept between edges so that its room is allocated once.
    std::vector<MinIWDSFace> m_ring;
    std::string m_fault;
};

}  // namespace

// Adds the entities of the store to this object without clearing it first. When the conversion
// fails, the first fault goes to stderr and the whole object is cleared, so a caller that gets
// false never sees a partly linked triangulation.
bool QuasiTriangulationCore::buildFromFileStore(const QuasiTriangulationCoreInMinIWDS& store)
{
    FileStoreConversion conversion(*this, store);
    if (conversion.run()) {
        return true;
    }
    std::cerr << "Error: the quasi-triangulation file store is malformed: " << conversion.fault() << "\n";
    clear();
    return false;
}

}  // namespace CoreTier
}  // namespace Q
