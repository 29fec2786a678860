// The Voronoi diagram of balls as the dual of a quasi-triangulation: a vertex per cell, an edge with a ring
// of three partial edges per face, a face with one loop per ring of faces per edge, a cell per vertex.
// The quasi-triangulation is checked while it is read; the first inconsistency ends the build.
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

#include <ctime>
#include <iostream>
#include <string>
#include <vector>

#include "foundation/ElapsedSeconds.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/Generator.h"
#include "voronoi/topology/BoundedWalk.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace CoreTier {

namespace {

// Asks the core for the next free id (partial edges and loops are numbered in creation order).
const int NEXT_ID = 0;

// Each quasi-triangulation entity is tied to its Voronoi image through the dual links as soon as the
// image is made, so the links serve as the correspondence of the build. A link of the quasi-triangulation
// that leads to an entity without an image (not in qt's lists) is reported as an inconsistency.
class DualBuilder {
public:
    DualBuilder(const QuasiTriangulationCore& qt, BallSetVoronoiDiagramCore& vd)
        : m_store(qt.getEntityStore()), m_generators(qt.getGeneratorList()), m_vd(vd)
    {
    }

    bool run(std::vector<double>& steps)
    {
        clearDuals();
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

        start = std::clock();
        const bool linked =
            m_fault.empty() && linkVertices() && linkEdges() && linkFaces() && everyPartialEdgeIsInALoop();
        steps[BallSetVoronoiDiagramCore::DUAL_STEP_LINKING] = secondsSince(start);
        if (!linked) {
            clearDuals();
            return false;
        }

        start = std::clock();
        copyTangentSpheres();
        steps[BallSetVoronoiDiagramCore::DUAL_STEP_TANGENT_SPHERES] = secondsSince(start);
        start = std::clock();
        const bool copied = copyGenerators();
        steps[BallSetVoronoiDiagramCore::DUAL_STEP_GENERATORS] = secondsSince(start);
        if (!copied) {
            clearDuals();
        }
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

    // The images (null for null, or for an entity that is not in qt's lists).
    static VVertexCore* vertexOf(const DCell* cell)
    {
        return cell != nullptr ? static_cast<VVertexCore*>(cell->getDual()) : nullptr;
    }
    static VEdgeCore* edgeOf(const DFace* face)
    {
        return face != nullptr ? static_cast<VEdgeCore*>(face->getDual()) : nullptr;
    }
    static VFaceCore* faceOf(const DEdge* edge)
    {
        return edge != nullptr ? static_cast<VFaceCore*>(edge->getDual()) : nullptr;
    }
    static VCellCore* cellOf(const DVertex* vertex)
    {
        return vertex != nullptr ? static_cast<VCellCore*>(vertex->getDual()) : nullptr;
    }

    // Partial edge k of the edge dual to a face: k steps around the edge from its own partial edge.
    static VPartialEdgeCore* partialEdgeOf(const VEdgeCore* edge, int k)
    {
        PPartialEdge* partialEdge = edge->getPartialEdge();
        for (int step = 0; step < k; ++step) {
            partialEdge = partialEdge->getNextAroundEdge();
        }
        return static_cast<VPartialEdgeCore*>(partialEdge);
    }

    void clearDuals()
    {
        for (DCell* cell : m_store.getCells()) {
            cell->setDual(nullptr);
        }
        for (DFace* face : m_store.getFaces()) {
            face->setDual(nullptr);
        }
        for (DEdge* edge : m_store.getEdges()) {
            edge->setDual(nullptr);
        }
        for (DVertex* vertex : m_store.getVertices()) {
            vertex->setDual(nullptr);
        }
    }

    void createVertices()
    {
        for (DCell* cell : m_store.getCells()) {
            if (cell->getDual() != nullptr) {
                fail("the cell list holds twice cell", cell->getId());
                continue;
            }
            VVertexCore* vertex = m_vd.createVertex(cell->getId());
            vertex->setDual(cell);
            cell->setDual(vertex);
        }
    }

    void createEdges()
    {
        for (DFace* face : m_store.getFaces()) {
            if (face->getDual() != nullptr) {
                fail("the face list holds twice face", face->getId());
                continue;
            }
            VEdgeCore* edge = m_vd.createEdge(face->getId());
            edge->setDual(face);
            face->setDual(edge);
        }
    }

    // Three partial edges per edge, in the face-list order of the edges, ringed first -> second -> third.
    void createPartialEdges()
    {
        for (const DFace* face : m_store.getFaces()) {
            VEdgeCore* edge = edgeOf(face);
            VPartialEdgeCore* ring[DFace::EDGE_SLOTS];
            for (VPartialEdgeCore*& partialEdge : ring) {
                partialEdge = m_vd.createPartialEdge(NEXT_ID);
                partialEdge->setEdge(edge);
                partialEdge->setOrientation(true);
            }
            for (int k = 0; k < DFace::EDGE_SLOTS; ++k) {
                ring[k]->setNextAroundEdge(ring[(k + 1) % DFace::EDGE_SLOTS]);
            }
            edge->setPartialEdge(ring[0]);
        }
    }

    void createFacesAndLoops()
    {
        for (DEdge* edge : m_store.getEdges()) {
            if (edge->getDual() != nullptr) {
                fail("the edge list holds twice edge", edge->getId());
                continue;
            }
            VFaceCore* face = m_vd.createFace(edge->getId());
            face->setDual(edge);
            edge->setDual(face);
            VLoopCore* outer = m_vd.createLoop(NEXT_ID);
            outer->setFace(face);
            face->setOuterLoop(outer);
            for (std::size_t k = 0; k < edge->getFurtherRingStartFaces().size(); ++k) {
                VLoopCore* further = m_vd.createLoop(NEXT_ID);
                further->setFace(face);
                face->addInnerLoop(further);
            }
        }
    }

    void createCells()
    {
        for (DVertex* vertex : m_store.getVertices()) {
            if (vertex->getDual() != nullptr) {
                fail("the vertex list holds twice vertex", vertex->getId());
                continue;
            }
            VCellCore* cell = m_vd.createCell(vertex->getId());
            cell->setDual(vertex);
            vertex->setDual(cell);
        }
    }

    // Edge i of the vertex dual to a cell is the dual of the cell's face i (the face opposite vertex i).
    bool linkVertices()
    {
        for (const DCell* cell : m_store.getCells()) {
            VVertexCore* vertex = vertexOf(cell);
            for (int slot = 0; slot < DCell::SLOTS; ++slot) {
                const DFace* face = cell->getFace(slot);
                VEdgeCore* edge = edgeOf(face);
                if (edge == nullptr) {
                    return fail("a face slot that holds no face of this quasi-triangulation in cell", cell->getId());
                }
                if (face->getFirstCell() != cell && face->getSecondCell() != cell) {
                    return fail("a face that does not have the cell among its cells in cell", cell->getId());
                }
                vertex->addEdge(edge);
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
                if (faceOf(face->getEdge(slot)) == nullptr) {
                    return fail("an edge slot that holds no edge of this quasi-triangulation in face", face->getId());
                }
            }
            VEdgeCore* edge = edgeOf(face);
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
            VFaceCore* face = faceOf(edge);
            face->setFirstCell(first);
            face->setSecondCell(second);
            first->addFace(face);
            second->addFace(face);
            if (!linkLoopOfRing(edge, edge->getStartFace(), static_cast<VLoopCore*>(face->getOuterLoop()))) {
                return false;
            }
            auto loop = face->getInnerLoopList().begin();
            for (DFace* ringStart : edge->getFurtherRingStartFaces()) {
                if (!linkLoopOfRing(edge, ringStart, static_cast<VLoopCore*>(*loop++))) {
                    return false;
                }
            }
        }
        return true;
    }

    // The faces of the ring around `edge` from `start`, in walk order; false when the walk does not close.
    bool collectRing(const DEdge* edge, DFace* start, std::vector<DFace*>& ring)
    {
        ring.clear();
        if (edgeOf(start) == nullptr) {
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
    // in F, with F's flag there; linked in ring order, closed, the last member first. Consecutive members
    // must meet at a vertex.
    bool linkLoopOfRing(const DEdge* edge, DFace* start, VLoopCore* loop)
    {
        if (!collectRing(edge, start, m_ring)) {
            return false;
        }
        m_members.clear();
        for (DFace* face : m_ring) {
            const int slot = face->findEdgeSlot(edge);
            VEdgeCore* dualEdge = edgeOf(face);
            if (slot < 0 || dualEdge == nullptr) {
                return fail("a face of its ring without the edge at edge", edge->getId());
            }
            VPartialEdgeCore* member = partialEdgeOf(dualEdge, slot);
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
        for (const DFace* face : m_store.getFaces()) {
            const VEdgeCore* edge = edgeOf(face);
            for (int k = 0; k < DFace::EDGE_SLOTS; ++k) {
                if (partialEdgeOf(edge, k)->getLoop() == nullptr) {
                    return fail("a face missing from the ring of one of its edges: face", face->getId());
                }
            }
        }
        return true;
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
