// The quasi-triangulation as the dual of a Voronoi diagram of balls: one entity per Voronoi entity with
// the links read off the Voronoi topology, then the hull marks.
#include <algorithm>
#include <iostream>
#include <iterator>
#include <list>
#include <unordered_map>
#include <vector>

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "quasitriangulation/triangulation/RealSimplex.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/PCell.h"
#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/PVertex.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace CoreTier {

namespace {

// A Voronoi vertex of a complete diagram has four edges and four cells.
const int VORONOI_VERTEX_DEGREE = 4;
const int VORONOI_EDGE_DEGREE = 3;

// The image of each Voronoi entity during the build; null and unmapped entities map to null.
template <class Source, class Image>
class DualMap {
public:
    explicit DualMap(std::size_t expected) { m_images.reserve(expected); }
    void add(const Source* source, Image* image)
    {
        if (m_images.emplace(source, image).second) {
            m_sources.push_back(source);
        }
    }
    Image* imageOf(const Source* source) const
    {
        const auto it = m_images.find(source);
        return it != m_images.end() ? it->second : nullptr;
    }
    // The mapped entities in the order they were added.
    const std::vector<const Source*>& sources() const { return m_sources; }

private:
    std::unordered_map<const Source*, Image*> m_images;
    std::vector<const Source*> m_sources;
};

struct DualMaps {
    explicit DualMaps(const VDEntityStore& store)
        : cells(store.getCells().size()),
          faces(store.getFaces().size()),
          edges(store.getEdges().size()),
          vertices(store.getVertices().size())
    {
    }
    DualMap<PCell, QTVertexCore> cells;
    DualMap<PFace, QTEdgeCore> faces;
    DualMap<PEdge, QTFaceCore> edges;
    DualMap<PVertex, QTCellCore> vertices;
};

// The loop that starts a face's first ring: the outer loop, or the first further loop of a face that has
// none.
const PLoop* firstLoopOf(const PFace* face)
{
    if (face->getOuterLoop() != nullptr) {
        return face->getOuterLoop();
    }
    return face->getInnerLoopList().empty() ? nullptr : face->getInnerLoopList().front();
}

const PEdge* edgeOfFirstPartialEdge(const PLoop* loop)
{
    if (loop == nullptr || loop->getFirstPartialEdge() == nullptr) {
        return nullptr;
    }
    return loop->getFirstPartialEdge()->getEdge();
}

void createEntities(const BallSetVoronoiDiagramCore& vd, QuasiTriangulationCore& qt, DualMaps& maps)
{
    const VDEntityStore& store = vd.getEntityStore();
    for (const PCell* cell : store.getCells()) {
        maps.cells.add(cell, qt.createVertex(QTVertexCore(cell->getId())));
    }
    for (const PFace* face : store.getFaces()) {
        maps.faces.add(face, qt.createEdge(QTEdgeCore(face->getId())));
    }
    for (const PEdge* edge : store.getEdges()) {
        maps.edges.add(edge, qt.createFace(QTFaceCore(edge->getId())));
    }
    for (const PVertex* vertex : store.getVertices()) {
        maps.vertices.add(vertex, qt.createCell(QTCellCore(vertex->getId())));
    }
}

void linkVertices(const VDEntityStore& store, const DualMaps& maps)
{
    for (const PCell* cell : store.getCells()) {
        if (cell->getFaceList().empty()) {
            continue;  // a ball without faces: no star to start from
        }
        QTVertexCore* vertex = maps.cells.imageOf(cell);
        const PFace* firstFace = cell->getFaceList().front();
        vertex->setStartEdge(maps.faces.imageOf(firstFace));
        const PEdge* edge = edgeOfFirstPartialEdge(firstLoopOf(firstFace));
        vertex->setStartCell(edge != nullptr ? maps.vertices.imageOf(edge->getStartVertex()) : nullptr);
    }
}

void linkEdges(const VDEntityStore& store, const DualMaps& maps)
{
    for (const PFace* face : store.getFaces()) {
        QTEdgeCore* edge = maps.faces.imageOf(face);
        edge->setStartVertex(maps.cells.imageOf(face->getFirstCell()));
        edge->setEndVertex(maps.cells.imageOf(face->getSecondCell()));
        const PLoop* first = firstLoopOf(face);
        edge->setStartFace(maps.edges.imageOf(edgeOfFirstPartialEdge(first)));
        for (const PLoop* loop : face->getInnerLoopList()) {
            if (loop != first) {
                edge->addFurtherRingStartFace(maps.edges.imageOf(edgeOfFirstPartialEdge(loop)));
            }
        }
    }
}

// True when f separates exactly the cells a and b (in either order).
bool separates(const PFace* f, const PCell* a, const PCell* b)
{
    return f != nullptr && ((f->getFirstCell() == a && f->getSecondCell() == b) ||
                            (f->getFirstCell() == b && f->getSecondCell() == a));
}

// The order in which the faces of a ring fill the edge slots of the dual triangle. Slot k must join the
// triangle's vertices k and k+1, the duals of the cells on the sides of the partial edges k-1 and k; a
// ring whose faces run the other way round (each face between its own side's cell and the next one's) is
// taken in reverse so that every slot still joins the right two vertices.
std::vector<int> slotOrder(const std::vector<const PPartialEdge*>& ring)
{
    std::vector<int> order;
    for (std::size_t k = 0; k < ring.size() && k < DFace::EDGE_SLOTS; ++k) {
        order.push_back(static_cast<int>(k));
    }
    if (ring.size() != VORONOI_EDGE_DEGREE) {
        return order;
    }
    const PCell* side[VORONOI_EDGE_DEGREE];
    const PFace* face[VORONOI_EDGE_DEGREE];
    for (int k = 0; k < VORONOI_EDGE_DEGREE; ++k) {
        side[k] = ring[k]->getCellOnSide();
        face[k] = ring[k]->getLoop() != nullptr ? ring[k]->getLoop()->getFace() : nullptr;
    }
    const bool sideFollowsFace = separates(face[0], side[2], side[0]) && separates(face[1], side[0], side[1]);
    const bool sidePrecedesFace = separates(face[0], side[0], side[1]) && separates(face[1], side[1], side[2]);
    if (!sideFollowsFace && sidePrecedesFace) {
        order = {0, 2, 1};
    }
    return order;
}

void linkFaces(const VDEntityStore& store, const DualMaps& maps)
{
    for (const PEdge* vEdge : store.getEdges()) {
        QTFaceCore* face = maps.edges.imageOf(vEdge);
        face->setFirstCell(maps.vertices.imageOf(vEdge->getStartVertex()));
        face->setSecondCell(maps.vertices.imageOf(vEdge->getEndVertex()));
        std::list<PPartialEdge*> walked;
        vEdge->getPartialEdges(walked);
        const std::vector<const PPartialEdge*> ring(walked.begin(), walked.end());
        const std::vector<int> order = slotOrder(ring);
        for (std::size_t slot = 0; slot < order.size(); ++slot) {
            const PLoop* loop = ring[order[slot]]->getLoop();
            const PFace* vFace = loop != nullptr ? loop->getFace() : nullptr;
            face->setEdge(static_cast<int>(slot), maps.faces.imageOf(vFace));
            // The flag of the first partial edge of the ring on that face.
            bool flag = false;
            for (const PPartialEdge* partialEdge : ring) {
                if (partialEdge->getLoop() != nullptr && partialEdge->getLoop()->getFace() == vFace) {
                    flag = partialEdge->getOrientation();
                    break;
                }
            }
            face->setFlag(static_cast<int>(slot), flag);
        }
    }
}

// The cells on the sides of the partial edges around e, in ring order; at most three are kept. Returns
// how many the ring has (a broken ring stops after one more than a complete one).
int cellsAroundEdge(const PEdge* e, const PCell* cells[VORONOI_EDGE_DEGREE])
{
    const PPartialEdge* start = e->getPartialEdge();
    const PPartialEdge* partialEdge = start;
    int count = 0;
    while (partialEdge != nullptr && count <= VORONOI_EDGE_DEGREE) {
        if (count < VORONOI_EDGE_DEGREE) {
            cells[count] = partialEdge->getCellOnSide();
        }
        ++count;
        partialEdge = partialEdge->getNextAroundEdge();
        if (partialEdge == start) {
            break;
        }
    }
    return count;
}

bool isAmong(const PCell* cell, const PCell* const cells[VORONOI_EDGE_DEGREE])
{
    return cell == cells[0] || cell == cells[1] || cell == cells[2];
}

// Vertex 0 of the dual cell is the cell at v that the first edge e0 does not touch; vertices 1 to 3 are
// e0's cells in ring order, reversed when v is e0's start; face i is the edge at v that does not touch
// the cell of vertex i (e0 for vertex 0).
void linkCells(const VDEntityStore& store, const DualMaps& maps)
{
    for (const PVertex* vVertex : store.getVertices()) {
        const std::list<PEdge*>& edgeList = vVertex->getEdgeList();
        if (edgeList.size() != VORONOI_VERTEX_DEGREE) {
            continue;  // not a vertex of a complete diagram: its dual cell keeps null links
        }
        const PEdge* edges[VORONOI_VERTEX_DEGREE];
        const PCell* edgeCells[VORONOI_VERTEX_DEGREE][VORONOI_EDGE_DEGREE] = {};
        bool complete = true;
        int k = 0;
        for (const PEdge* edge : edgeList) {
            edges[k] = edge;
            complete = complete && cellsAroundEdge(edge, edgeCells[k]) == VORONOI_EDGE_DEGREE;
            ++k;
        }
        if (!complete) {
            continue;
        }
        const PCell* vCells[VORONOI_VERTEX_DEGREE] = {nullptr, nullptr, nullptr, nullptr};
        for (int other = 1; other < VORONOI_VERTEX_DEGREE && vCells[0] == nullptr; ++other) {
            for (const PCell* cell : edgeCells[other]) {
                if (!isAmong(cell, edgeCells[0])) {
                    vCells[0] = cell;
                    break;
                }
            }
        }
        const bool vIsStart = edges[0]->getStartVertex() == vVertex;
        for (int i = 0; i < VORONOI_EDGE_DEGREE; ++i) {
            vCells[i + 1] = edgeCells[0][vIsStart ? VORONOI_EDGE_DEGREE - 1 - i : i];
        }
        QTCellCore* cell = maps.vertices.imageOf(vVertex);
        for (int i = 0; i < VORONOI_VERTEX_DEGREE; ++i) {
            cell->setVertex(i, maps.cells.imageOf(vCells[i]));
        }
        cell->setFace(0, maps.edges.imageOf(edges[0]));
        for (int i = 1; i < VORONOI_VERTEX_DEGREE; ++i) {
            for (int other = 1; other < VORONOI_VERTEX_DEGREE; ++other) {
                if (!isAmong(vCells[i], edgeCells[other])) {
                    cell->setFace(i, maps.edges.imageOf(edges[other]));
                    break;
                }
            }
        }
    }
}

void linkDualsBothWays(const DualMaps& maps)
{
    for (const PCell* cell : maps.cells.sources()) {
        const_cast<PCell*>(cell)->setDual(maps.cells.imageOf(cell));
        maps.cells.imageOf(cell)->setDual(const_cast<PCell*>(cell));
    }
    for (const PFace* face : maps.faces.sources()) {
        const_cast<PFace*>(face)->setDual(maps.faces.imageOf(face));
        maps.faces.imageOf(face)->setDual(const_cast<PFace*>(face));
    }
    for (const PEdge* edge : maps.edges.sources()) {
        const_cast<PEdge*>(edge)->setDual(maps.edges.imageOf(edge));
        maps.edges.imageOf(edge)->setDual(const_cast<PEdge*>(edge));
    }
    for (const PVertex* vertex : maps.vertices.sources()) {
        const_cast<PVertex*>(vertex)->setDual(maps.vertices.imageOf(vertex));
        maps.vertices.imageOf(vertex)->setDual(const_cast<PVertex*>(vertex));
    }
}

void copyTangentSpheres(const VDEntityStore& store, const DualMaps& maps)
{
    for (const PVertex* vertex : store.getVertices()) {
        if (const VVertexCore* core = dynamic_cast<const VVertexCore*>(vertex)) {
            maps.vertices.imageOf(vertex)->setTangentSphere(core->getTangentSphere());
        }
    }
}

// The next free vertex id: one past the largest id in the vertex list (0 for an empty list).
int nextVertexId(const TriangulationEntityStore& store)
{
    int next = 0;
    for (const DVertex* vertex : store.getVertices()) {
        next = std::max(next, vertex->getId() + 1);
    }
    return next;
}

// Each generator of the diagram becomes a generator of the core on the dual of its cell. A ball without
// a Voronoi cell (inside another ball) still gets a vertex of its own, without links.
void copyGenerators(const BallSetVoronoiDiagramCore& vd, QuasiTriangulationCore& qt, const DualMaps& maps)
{
    int nextId = nextVertexId(qt.getEntityStore());
    for (const Generator* source : vd.getGenerators()) {
        Generator* generator = qt.createGenerator();
        generator->copyFrom(*source);
        QTVertexCore* vertex = maps.cells.imageOf(source->getCell());
        if (vertex == nullptr) {
            vertex = qt.createVertex(QTVertexCore(nextId++));
        }
        generator->setQTVertex(vertex);
        vertex->setGenerator(generator);
    }
}

// With no hull to walk (no virtual vertex, or one without faces) a single ball has a cell: all of space,
// around the balls inside it. That ball, the largest (it holds every other), is on the hull; the balls
// inside it stay off.
void markLoneBallOnHull(const TriangulationEntityStore& store)
{
    QTVertexCore* lone = nullptr;
    for (DVertex* vertex : store.getVertices()) {
        QTVertexCore* candidate = dynamic_cast<QTVertexCore*>(vertex);
        const Sphere* ball = ballOfVertex(candidate);
        if (ball != nullptr && (lone == nullptr || ball->radius > ballOfVertex(lone)->radius)) {
            lone = candidate;
        }
    }
    if (lone != nullptr) {
        lone->setOnHull(true);
    }
}

}  // namespace

bool QuasiTriangulationCore::buildFromVoronoiDiagram(const BallSetVoronoiDiagramCore& vd)
{
    if (vd.holdsBigWorld()) {
        std::cerr << "Error: the Voronoi diagram still holds the big-world balls of incremental insertion; "
                     "it is not a diagram of atoms\n";
        return false;
    }
    DualMaps maps(vd.getEntityStore());
    createEntities(vd, *this, maps);
    const VDEntityStore& store = vd.getEntityStore();
    linkVertices(store, maps);
    linkEdges(store, maps);
    linkFaces(store, maps);
    linkCells(store, maps);
    linkDualsBothWays(maps);
    copyTangentSpheres(store, maps);
    copyGenerators(vd, *this, maps);
    return true;
}

void QuasiTriangulationCore::markHull()
{
    for (DVertex* vertex : getEntityStore().getVertices()) {
        dynamic_cast<QTVertexCore&>(*vertex).setOnHull(false);
    }
    for (DEdge* edge : getEntityStore().getEdges()) {
        dynamic_cast<QTEdgeCore&>(*edge).setOnHull(false);
    }
    for (DFace* face : getEntityStore().getFaces()) {
        dynamic_cast<QTFaceCore&>(*face).setOnHull(false);
    }
    QTVertexCore* virtualVertex = findVirtualVertex();
    if (virtualVertex == nullptr) {
        markLoneBallOnHull(getEntityStore());
        return;
    }
    bool someOnHull = false;
    // Every cell at the virtual vertex, whichever component of its star it lies in.
    for (DCell* cell : getEntityStore().getCells()) {
        const int virtualSlot = cell->findVertexSlot(virtualVertex);
        if (virtualSlot < 0) {
            continue;
        }
        for (int slot = 0; slot < DCell::SLOTS; ++slot) {
            if (QTVertexCore* vertex = dynamic_cast<QTVertexCore*>(cell->getVertex(slot))) {
                vertex->setOnHull(true);
                someOnHull = true;
            }
        }
        QTFaceCore* hullFace = dynamic_cast<QTFaceCore*>(cell->getFace(virtualSlot));
        if (hullFace == nullptr) {
            continue;
        }
        hullFace->setOnHull(true);
        for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
            if (QTEdgeCore* edge = hullFace->getEdgeCore(slot)) {
                edge->setOnHull(true);
            }
        }
    }
    // A triangle at the virtual vertex without cells (the dual of a circle at infinity, where cells
    // without finite vertices meet far out): its real edge and vertices lie on the hull.
    for (DFace* face : getEntityStore().getFaces()) {
        if (face->hasCells() || !face->hasVertex(virtualVertex)) {
            continue;
        }
        for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
            QTEdgeCore* edge = dynamic_cast<QTFaceCore&>(*face).getEdgeCore(slot);
            if (edge == nullptr || edge->hasEnd(virtualVertex)) {
                continue;
            }
            edge->setOnHull(true);
            dynamic_cast<QTVertexCore&>(*edge->getStartVertex()).setOnHull(true);
            dynamic_cast<QTVertexCore&>(*edge->getEndVertex()).setOnHull(true);
            someOnHull = true;
        }
    }
    virtualVertex->setOnHull(false);
    if (!someOnHull) {
        markLoneBallOnHull(getEntityStore());
    }
}

}  // namespace CoreTier
}  // namespace Q
