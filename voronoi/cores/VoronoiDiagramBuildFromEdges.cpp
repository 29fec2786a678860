// VoronoiDiagramCore::buildFromEdges, the plain copy step under every sub-diagram: this core becomes the
// part of another diagram spanned by a list of edges: the edges with their vertices, the rings of partial edges
// around them, and the loops, faces and cells those partial edges belong to, with the source ids. Loops
// of a sub-diagram may be open chains and faces may lack their outer loop.
#include <unordered_map>

#include "voronoi/cores/EntityImageMaps.h"
#include "voronoi/cores/Generator.h"
#include "voronoi/cores/VoronoiDiagramCore.h"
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

// Maps each source entity met for the first time to a new entity with its id.
class SubDiagramGatherer {
public:
    SubDiagramGatherer(VoronoiDiagramCore& core, EntityImageMaps& maps) : m_core(core), m_maps(maps) {}

    void takeEdge(const PEdge* edge)
    {
        takeVertex(edge->getStartVertex());
        takeVertex(edge->getEndVertex());
        m_maps.edges.add(edge, m_core.addEdgeCopy(VEdgeCore(edge->getId())));
        std::vector<const PPartialEdge*> ring;
        walkLinks(
            static_cast<const PPartialEdge*>(edge->getPartialEdge()), [](const PPartialEdge* x) { return x->getNextAroundEdge(); },
            [&ring](const PPartialEdge* x) { ring.push_back(x); });
        for (const PPartialEdge* x : ring) {
            if (!m_maps.partialEdges.contains(x)) {
                m_maps.partialEdges.add(x, m_core.addPartialEdgeCopy(VPartialEdgeCore(x->getId())));
            }
        }
        std::vector<const PLoop*> loops;
        for (const PPartialEdge* x : ring) {
            if (x->getLoop() != nullptr && !x->getLoop()->isDeleted()) {
                loops.push_back(x->getLoop());
            }
        }
        std::vector<const PFace*> faces;
        for (const PLoop* loop : loops) {
            if (!m_maps.loops.contains(loop)) {
                m_maps.loops.add(loop, m_core.addLoopCopy(VLoopCore(loop->getId())));
            }
            if (loop->getFace() != nullptr && !loop->getFace()->isDeleted()) {
                faces.push_back(loop->getFace());
            }
        }
        for (const PFace* face : faces) {
            if (!m_maps.faces.contains(face)) {
                m_maps.faces.add(face, m_core.addFaceCopy(VFaceCore(face->getId())));
            }
        }
        for (const PFace* face : faces) {
            takeCell(face->getFirstCell());
            takeCell(face->getSecondCell());
        }
    }

private:
    void takeVertex(const PVertex* vertex)
    {
        if (vertex != nullptr && !vertex->isDeleted() && !m_maps.vertices.contains(vertex)) {
            m_maps.vertices.add(vertex, m_core.addVertexCopy(VVertexCore(vertex->getId())));
        }
    }

    void takeCell(const PCell* cell)
    {
        if (cell != nullptr && !cell->isDeleted() && !m_maps.cells.contains(cell)) {
            m_maps.cells.add(cell, m_core.addCellCopy(VCellCore(cell->getId())));
        }
    }

    VoronoiDiagramCore& m_core;
    EntityImageMaps& m_maps;
};

}  // namespace

void VoronoiDiagramCore::buildFromEdges(const std::list<VEdgeCore*>& edges)
{
    clear();
    EntityImageMaps maps;
    SubDiagramGatherer gatherer(*this, maps);
    for (const VEdgeCore* edge : edges) {
        if (edge != nullptr && !edge->isDeleted() && !maps.edges.contains(edge)) {
            gatherer.takeEdge(edge);
        }
    }

    linkVertexEdgePartialEdgeAndFaceImages(maps);
    // Where the source's first partial edge of a loop is not spanned, the loop starts at its first spanned
    // one (in the order the partial edges were met), found in one pass over them.
    std::unordered_map<const PLoop*, const PPartialEdge*> firstSpannedOfLoop;
    for (const PPartialEdge* x : maps.partialEdges.sources()) {
        firstSpannedOfLoop.emplace(x->getLoop(), x);
    }
    for (const PLoop* loop : maps.loops.sources()) {
        VLoopCore* image = maps.loops.imageOf(loop);
        image->setFace(maps.faces.imageOf(loop->getFace()));
        VPartialEdgeCore* first = maps.partialEdges.imageOf(loop->getFirstPartialEdge());
        if (first == nullptr) {
            const auto member = firstSpannedOfLoop.find(loop);
            first = member != firstSpannedOfLoop.end() ? maps.partialEdges.imageOf(member->second) : nullptr;
        }
        image->setFirstPartialEdge(first);
    }
    for (const PCell* cell : maps.cells.sources()) {
        maps.cells.imageOf(cell)->setDual(cell->getDual());
    }
    for (const PFace* face : maps.faces.sources()) {
        VFaceCore* image = maps.faces.imageOf(face);
        PCell* first = image->getFirstCell();
        PCell* second = image->getSecondCell();
        if (first != nullptr) {
            first->addFace(image);
        }
        if (second != nullptr && second != first) {
            second->addFace(image);
        }
    }
    for (const PCell* cell : maps.cells.sources()) {
        const VCellCore& source = dynamic_cast<const VCellCore&>(*cell);
        if (source.getGenerator() == nullptr) {
            continue;
        }
        VCellCore* image = maps.cells.imageOf(cell);
        Generator* generator = createGenerator();
        generator->copyFrom(*source.getGenerator());
        generator->setCell(image);
        image->setGenerator(generator);
    }
}

}  // namespace CoreTier
}  // namespace Q
