// Complete copy of a Voronoi diagram of balls: new entities with the source ids in the source list
// orders, linked through maps from source to new entities, and new generators with the same data.
// Entities marked deleted in the source are left out and links to them become null.
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

#include "voronoi/cores/EntityImageMaps.h"
#include "voronoi/cores/Generator.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace CoreTier {

namespace {

template <class Source, class Image, class AddCopy>
void mapLiveEntities(const EntityPointerList<Source>& sources, ImageMap<Source, Image>& map, AddCopy addCopy)
{
    for (const Source* source : sources) {
        if (!source->isDeleted()) {
            map.add(source, addCopy(Image(source->getId())));
        }
    }
}

}  // namespace

void BallSetVoronoiDiagramCore::copyFrom(const BallSetVoronoiDiagramCore& other)
{
    if (&other == this) {
        return;
    }
    clear();
    m_setAsideBallCount = other.m_setAsideBallCount;
    m_failedInsertionCount = other.m_failedInsertionCount;
    m_holdsBigWorld = other.m_holdsBigWorld;
    const VDEntityStore& source = other.getEntityStore();
    EntityImageMaps maps;
    mapLiveEntities(source.getCells(), maps.cells, [this](const VCellCore& c) { return addCellCopy(c); });
    mapLiveEntities(source.getFaces(), maps.faces, [this](const VFaceCore& f) { return addFaceCopy(f); });
    mapLiveEntities(source.getLoops(), maps.loops, [this](const VLoopCore& l) { return addLoopCopy(l); });
    mapLiveEntities(source.getPartialEdges(), maps.partialEdges,
                    [this](const VPartialEdgeCore& x) { return addPartialEdgeCopy(x); });
    mapLiveEntities(source.getEdges(), maps.edges, [this](const VEdgeCore& e) { return addEdgeCopy(e); });
    mapLiveEntities(source.getVertices(), maps.vertices, [this](const VVertexCore& v) { return addVertexCopy(v); });

    for (const PCell* cell : maps.cells.sources()) {
        VCellCore* image = maps.cells.imageOf(cell);
        for (const PFace* face : cell->getFaceList()) {
            if (VFaceCore* faceImage = maps.faces.imageOf(face)) {
                image->addFace(faceImage);
            }
        }
        image->setDual(cell->getDual());
    }
    linkVertexEdgePartialEdgeAndFaceImages(maps);
    for (const PLoop* loop : maps.loops.sources()) {
        VLoopCore* image = maps.loops.imageOf(loop);
        image->setFace(maps.faces.imageOf(loop->getFace()));
        image->setFirstPartialEdge(maps.partialEdges.imageOf(loop->getFirstPartialEdge()));
    }
    for (const Generator* generator : other.getGenerators()) {
        VCellCore* cellImage = maps.cells.imageOf(generator->getCell());
        if (generator->getCell() != nullptr && cellImage == nullptr) {
            continue;  // the generator's cell was deleted in the source
        }
        Generator* copy = createGenerator();
        copy->copyFrom(*generator);
        copy->setCell(cellImage);
        if (cellImage != nullptr) {
            cellImage->setGenerator(copy);
        }
    }
}

}  // namespace CoreTier
}  // namespace Q
