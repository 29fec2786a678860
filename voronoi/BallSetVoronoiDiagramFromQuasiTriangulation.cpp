// The Voronoi diagram of balls as the dual of a quasi-triangulation: a vertex per cell, an edge with a ring
// of three partial edges per face, a face with one loop per ring of faces per edge, a cell per vertex.
// The quasi-triangulation is checked while it is read; the first inconsistency ends the build.
#include "voronoi/BallSetVoronoiDiagramCore.h"

#include <ctime>
#include <iostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "quasitriangulation/QTCellCore.h"
#include "quasitriangulation/QTEdgeCore.h"
#include "quasitriangulation/QTFaceCore.h"
#include "quasitriangulation/QTVertexCore.h"
#include "quasitriangulation/QuasiTriangulationCore.h"
#include "voronoi/BallGeneratorCore.h"
#include "voronoi/BoundedWalk.h"
#include "voronoi/Generator.h"
#include "voronoi/VCellCore.h"
#include "voronoi/VEdgeCore.h"
#include "voronoi/VFaceCore.h"
#include "voronoi/VLoopCore.h"
#include "voronoi/VPartialEdgeCore.h"
#include "voronoi/VVertexCore.h"

namespace Q {
namespace CoreTier {

namespace {

// Asks the core for the next free id (partial edges and loops are numbered in creation order).
const int NEXT_ID = 0;

double secondsSince(std::clock_t start) { return (std::clock() - start) / (double)CLOCKS_PER_SEC; }

// The Voronoi image of a quasi-triangulation face: its dual edge and the edge's ring of partial edges,
// partial edge k lying on the face dual to the triangle's edge k.
struct EdgeImage {
    VEdgeCore* edge = nullptr;
    VPartialEdgeCore* partialEdges[DFace::EDGE_SLOTS] = {nullptr, nullptr, nullptr};
};

// The Voronoi face of a quasi-triangulation edge and its loops: the outer loop first, then one further
// loop per further ring, in the order of the edge's further ring-start faces.
struct FaceImage {
    VFaceCore* face = nullptr;
    std::vector<VLoopCore*> loops;
};

class DualBuilder {
public:
    DualBuilder(const QuasiTriangulationCore& qt, BallSetVoronoiDiagramCore& vd)
        : m_store(qt.getEntityStore()), m_generators(qt.getGeneratorList()), m_vd(vd)
    {
        m_vertices.reserve(m_store.getCells().size());
        m_edges.reserve(m_store.getFaces().size());
        m_faces.reserve(m_store.getEdges().size());
        m_cells.reserve(m_store.getVertices().size());
    }

    bool run(std::vector<double>& steps)
    {
        std::clock_t start = std::clock();
        const std::clock_t creationStart = start;
        createVertices();
        steps[BallSetVoronoiDiagramCore::DUAL_STEP_VERTICES] = secondsSince(start);
        start = std::clock();
        createEdges();
        steps[BallSetVoronoiDiagramCore::DUAL_STEP_EDGES] = secondsSince(start);
        start = std::clock();
        createPartialEdges();
        steps[BallSetVoronoiDiagramCore::DUAL_STEP_PARTIAL_EDGES] = secondsSince(start);
        start = std::clock();
        createFacesAndLoops();
        steps[BallSetVoronoiDiagramCore::DUAL_STEP_FACES_AND_LOOPS] = secondsSince(start);
        start = std::clock();
        createCells();
        steps[BallSetVoronoiDiagramCore::DUAL_STEP_CELLS] = secondsSince(start);
        steps[BallSetVoronoiDiagramCore::DUAL_STEP_CREATION] = secondsSince(creationStart);
        if (!m_fault.empty()) {
            return false;
        }

        start = std::clock();
        const bool linked = linkVertices() && linkEdges() && linkFaces() && everyPartialEdgeIsInALoop();
        if (linked) {
            linkDualsBothWays();
        }
        steps[BallSetVoronoiDiagramCore::DUAL_STEP_LINKING] = secondsSince(start);
        if (!linked) {
            return false;
        }

        start = std::clock();
        copyTangentSpheres();
        steps[BallSetVoronoiDiagramCore::DUAL_STEP_TANGENT_SPHERES] = secondsSince(start);
        start = std::clock();
        const bool copied = copyGenerators();
        steps[BallSetVoronoiDiagramCore::DUAL_STEP_GENERATORS] = secondsSince(start);
        return copied;
    }

    const std::string& fault() const { return m_fault; }

private:
    // Keeps the first fault met.
    bool fail(const std::string& what, int id)
    {
        if (m_fault.empty()) {
            m_fault = what + " " + std::to_string(id);
        }
        return false;
    }

    template <class Map>
    static typename Map::mapped_type* find(Map& map, const typename Map::key_type& key)
    {
        const auto it = map.find(key);
        return it != map.end() ? &it->second : nullptr;
    }

    VVertexCore* vertexOf(const DCell* cell)
    {
        VVertexCore** vertex = find(m_vertices, cell);
        return vertex != nullptr ? *vertex : nullptr;
    }

    VCellCore* cellOf(const DVertex* vertex)
    {
        VCellCore** cell = find(m_cells, vertex);
        return cell != nullptr ? *cell : nullptr;
    }

    void createVertices()
    {
        for (const DCell* cell : m_store.getCells()) {
            if (!m_vertices.emplace(cell, m_vd.createVertex(cell->getId())).second) {
                fail("the cell list holds twice cell", cell->getId());
            }
        }
    }

    void createEdges()
    {
        for (const DFace* face : m_store.getFaces()) {
            EdgeImage& image = m_edges[face];
            if (image.edge != nullptr) {
                fail("the face list holds twice face", face->getId());
            }
            image.edge = m_vd.createEdge(face->getId());
        }
    }

    void createPartialEdges()
    {
        for (const DFace* face : m_store.getFaces()) {
            EdgeImage& image = m_edges[face];
            for (VPartialEdgeCore*& partialEdge : image.partialEdges) {
                partialEdge = m_vd.createPartialEdge(NEXT_ID);
                partialEdge->setEdge(image.edge);
                partialEdge->setOrientation(true);
            }
            for (int k = 0; k < DFace::EDGE_SLOTS; ++k) {
                image.partialEdges[k]->setNextAroundEdge(image.partialEdges[(k + 1) % DFace::EDGE_SLOTS]);
            }
            image.edge->setPartialEdge(image.partialEdges[0]);
        }
    }

    void createFacesAndLoops()
    {
        for (const DEdge* edge : m_store.getEdges()) {
            FaceImage& image = m_faces[edge];
            if (image.face != nullptr) {
                fail("the edge list holds twice edge", edge->getId());
            }
            image.face = m_vd.createFace(edge->getId());
            VLoopCore* outer = m_vd.createLoop(NEXT_ID);
            outer->setFace(image.face);
            image.face->setOuterLoop(outer);
            image.loops.push_back(outer);
            for (std::size_t k = 0; k < edge->getFurtherRingStartFaces().size(); ++k) {
                VLoopCore* further = m_vd.createLoop(NEXT_ID);
                further->setFace(image.face);
                image.face->addInnerLoop(further);
                image.loops.push_back(further);
            }
        }
    }

    void createCells()
    {
        for (const DVertex* vertex : m_store.getVertices()) {
            if (!m_cells.emplace(vertex, m_vd.createCell(vertex->getId())).second) {
                fail("the vertex list holds twice vertex", vertex->getId());
            }
        }
    }

    // Edge i of the vertex dual to a cell is the dual of the cell's face i (the face opposite vertex i).
    bool linkVertices()
    {
        for (const DCell* cell : m_store.getCells()) {
            VVertexCore* vertex = vertexOf(cell);
            for (int slot = 0; slot < DCell::SLOTS; ++slot) {
                const DFace* face = cell->getFace(slot);
                const EdgeImage* image = find(m_edges, face);
                if (image == nullptr) {
                    return fail("a face slot that holds no face of this quasi-triangulation in cell", cell->getId());
                }
                if (face->getFirstCell() != cell && face->getSecondCell() != cell) {
                    return fail("a face that does not have the cell among its cells in cell", cell->getId());
                }
                vertex->addEdge(image->edge);
            }
        }
        return true;
    }

    // The edge dual to a face runs from the vertex of its first cell to the vertex of its second cell; a
    // face without cells gives a closed edge.
    bool linkEdges()
    {
        for (const DFace* face : m_store.getFaces()) {
            const DCell* first = face->getFirstCell();
            const DCell* second = face->getSecondCell();
            VVertexCore* start = vertexOf(first);
            VVertexCore* end = vertexOf(second);
            if ((first != nullptr && start == nullptr) || (second != nullptr && end == nullptr)) {
                return fail("a cell that is not in this quasi-triangulation at face", face->getId());
            }
            if ((first == nullptr) != (second == nullptr)) {
                return fail("only one cell at face", face->getId());
            }
            for (int slot = 0; slot < DFace::EDGE_SLOTS; ++slot) {
                if (find(m_faces, face->getEdge(slot)) == nullptr) {
                    return fail("an edge slot that holds no edge of this quasi-triangulation in face", face->getId());
                }
            }
            VEdgeCore* edge = m_edges[face].edge;
            edge->setStartVertex(start);
            edge->setEndVertex(end);
        }
        return true;
    }

    // The face dual to an edge separates the cells of the edge's start and end vertex; its outer loop
    // follows the ring of the start face, its k-th further loop the ring of the k-th further ring-start
    // face.
    bool linkFaces()
    {
        for (const DEdge* edge : m_store.getEdges()) {
            VCellCore* first = cellOf(edge->getStartVertex());
            VCellCore* second = cellOf(edge->getEndVertex());
            if (first == nullptr || second == nullptr || first == second) {
                return fail("an end vertex missing, foreign or repeated at edge", edge->getId());
            }
            FaceImage& image = m_faces[edge];
            image.face->setFirstCell(first);
            image.face->setSecondCell(second);
            first->addFace(image.face);
            second->addFace(image.face);
            if (!linkLoopOfRing(edge, edge->getStartFace(), image.loops[0])) {
                return false;
            }
            std::size_t k = 1;
            for (DFace* ringStart : edge->getFurtherRingStartFaces()) {
                if (!linkLoopOfRing(edge, ringStart, image.loops[k++])) {
                    return false;
                }
            }
        }
        return true;
    }

    // The faces of the ring around `edge` from `start`, in walk order; false when the walk does not close
    // or meets a face without the edge.
    bool collectRing(const DEdge* edge, DFace* start, std::vector<DFace*>& ring)
    {
        ring.clear();
        if (start == nullptr || find(m_edges, start) == nullptr) {
            return fail("a ring-start face missing or foreign at edge", edge->getId());
        }
        if (!start->hasCells()) {
            ring.push_back(start);
            return true;
        }
        DEdge* around = const_cast<DEdge*>(edge);
        const WalkEnd end = walkLinks(
            start,
            [around](DFace* face) {
                return face->getNextFaceAroundEdge(around, face->getCellEnteredAroundEdge(around));
            },
            [&ring](DFace* face) { ring.push_back(face); });
        if (end != WalkEnd::Closed) {
            return fail("a ring of faces that does not close around edge", edge->getId());
        }
        return true;
    }

    // The loop of one ring: for each ring face F, the partial edge of F's dual edge at the slot of `edge`
    // in F, with F's flag there; linked in ring order, closed, the last member first.
    bool linkLoopOfRing(const DEdge* edge, DFace* start, VLoopCore* loop)
    {
        if (!collectRing(edge, start, m_ring)) {
            return false;
        }
        m_members.clear();
        for (DFace* face : m_ring) {
            const int slot = face->findEdgeSlot(edge);
            EdgeImage* image = find(m_edges, face);
            if (slot < 0 || image == nullptr) {
                return fail("a face of its ring without the edge at edge", edge->getId());
            }
            VPartialEdgeCore* member = image->partialEdges[slot];
            if (member->getLoop() != nullptr) {
                return fail("a face met by two rings at edge", edge->getId());
            }
            member->setLoop(loop);
            member->setOrientation(face->getFlag(slot));
            m_members.push_back(member);
        }
        for (std::size_t k = 0; k < m_members.size(); ++k) {
            VPartialEdgeCore* member = m_members[k];
            VPartialEdgeCore* next = m_members[(k + 1) % m_members.size()];
            if (!member->getEdge()->isClosed() && member->getEndVertexInLoop() != next->getStartVertexInLoop()) {
                return fail("a ring whose loop does not pass from face to face at a common vertex at edge",
                            edge->getId());
            }
            linkInLoop(member, next);
        }
        loop->setFirstPartialEdge(m_members.back());
        return true;
    }

    bool everyPartialEdgeIsInALoop()
    {
        for (const auto& entry : m_edges) {
            for (const VPartialEdgeCore* partialEdge : entry.second.partialEdges) {
                if (partialEdge->getLoop() == nullptr) {
                    return fail("a face missing from the ring of one of its edges: face", entry.first->getId());
                }
            }
        }
        return true;
    }

    void linkDualsBothWays()
    {
        for (DCell* cell : m_store.getCells()) {
            VVertexCore* vertex = vertexOf(cell);
            vertex->setDual(cell);
            cell->setDual(vertex);
        }
        for (DFace* face : m_store.getFaces()) {
            VEdgeCore* edge = m_edges[face].edge;
            edge->setDual(face);
            face->setDual(edge);
        }
        for (DEdge* edge : m_store.getEdges()) {
            VFaceCore* face = m_faces[edge].face;
            face->setDual(edge);
            edge->setDual(face);
        }
        for (DVertex* vertex : m_store.getVertices()) {
            VCellCore* cell = cellOf(vertex);
            cell->setDual(vertex);
            vertex->setDual(cell);
        }
    }

    void copyTangentSpheres()
    {
        for (const DCell* cell : m_store.getCells()) {
            vertexOf(cell)->setTangentSphere(static_cast<const QTCellCore*>(cell)->getTangentSphere());
        }
    }

    // A new generator per generator of the quasi-triangulation, on the cell dual to its vertex; the cell
    // of the virtual vertex keeps none (the cell at infinity).
    bool copyGenerators()
    {
        for (const Generator* source : m_generators) {
            VCellCore* cell = cellOf(source->getQTVertex());
            if (cell == nullptr) {
                const BallGeneratorCore* ball = dynamic_cast<const BallGeneratorCore*>(source);
                return fail("no vertex of this quasi-triangulation for the generator of ball",
                            ball != nullptr ? ball->getBallId() : -1);
            }
            if (cell->getGenerator() != nullptr) {
                return fail("two generators on vertex", source->getQTVertex()->getId());
            }
            Generator* generator = m_vd.createGenerator();
            generator->copyFrom(*source);
            generator->setCell(cell);
            cell->setGenerator(generator);
        }
        return true;
    }

    const TriangulationEntityStore& m_store;
    const std::list<Generator*>& m_generators;
    BallSetVoronoiDiagramCore& m_vd;
    std::unordered_map<const DCell*, VVertexCore*> m_vertices;
    std::unordered_map<const DFace*, EdgeImage> m_edges;
    std::unordered_map<const DEdge*, FaceImage> m_faces;
    std::unordered_map<const DVertex*, VCellCore*> m_cells;
    std::vector<DFace*> m_ring;
    std::vector<VPartialEdgeCore*> m_members;
    std::string m_fault;
};

}  // namespace

bool BallSetVoronoiDiagramCore::buildDualOfQT(const QuasiTriangulationCore& qt)
{
    std::vector<double> steps(DUAL_STEP_COUNT, 0.0);
    DualBuilder builder(qt, *this);
    const bool built = builder.run(steps);
    setDualBuildStepTimes(steps);
    if (!built) {
        std::cerr << "Error: the quasi-triangulation is inconsistent (" << builder.fault()
                  << "); its Voronoi diagram is not built\n";
    }
    return built;
}

bool BallSetVoronoiDiagramCore::convertFromQuasiTriangulation(const QuasiTriangulationCore& qt)
{
    clear();
    resetStepTimes();
    std::clock_t start = std::clock();
    if (!buildDualOfQT(qt)) {
        clear();
        resetStepTimes();
        return false;
    }
    m_stepTimes[STEP_DUAL_OF_QT] = secondsSince(start);
    start = std::clock();
    sortGenerators();
    m_stepTimes[STEP_SORT_GENERATORS] = secondsSince(start);
    m_stepTimes[STEP_TOTAL] = m_stepTimes[STEP_DUAL_OF_QT] + m_stepTimes[STEP_SORT_GENERATORS];
    return true;
}

}  // namespace CoreTier
}  // namespace Q
