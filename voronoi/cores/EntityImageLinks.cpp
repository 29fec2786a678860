// Links between the images of copied Voronoi entities, shared by the complete copy and the sub-diagram:
// each image is linked as its source is, through the source-to-image maps.
#include "voronoi/cores/EntityImageMaps.h"

#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace CoreTier {

// All six maps must be filled before this runs, since an image mapped later would be taken as
// unmapped and its links lost. The passes need no order among themselves: each reads links from
// the sources and writes only to its own kind of image.
void linkVertexEdgePartialEdgeAndFaceImages(const EntityImageMaps& maps)
{
    for (const PVertex* vertex : maps.vertices.sources()) {
        VVertexCore* image = maps.vertices.imageOf(vertex);
        for (const PEdge* edge : vertex->getEdgeList()) {
            // An unmapped edge is skipped, not added as null: a vertex with four edges, one of
            // them unmapped, gets an image with three, in the same order.
            if (VEdgeCore* edgeImage = maps.edges.imageOf(edge)) {
                image->addEdge(edgeImage);
            }
        }
        image->setDual(vertex->getDual());
        // The lists hold the base type, so the sphere is read through a cast; as a reference cast
        // it throws std::bad_cast for a vertex of another type.
        image->setTangentSphere(dynamic_cast<const VVertexCore&>(*vertex).getTangentSphere());
    }
    for (const PEdge* edge : maps.edges.sources()) {
        VEdgeCore* image = maps.edges.imageOf(edge);
        image->setStartVertex(maps.vertices.imageOf(edge->getStartVertex()));
        image->setEndVertex(maps.vertices.imageOf(edge->getEndVertex()));
        image->setPartialEdge(maps.partialEdges.imageOf(edge->getPartialEdge()));
        image->setDual(edge->getDual());
    }
    for (const PPartialEdge* x : maps.partialEdges.sources()) {
        VPartialEdgeCore* image = maps.partialEdges.imageOf(x);
        image->setEdge(maps.edges.imageOf(x->getEdge()));
        image->setLoop(maps.loops.imageOf(x->getLoop()));
        image->setOrientation(x->getOrientation());
        // A gap is not bridged: if the next partial edge is unmapped, the image's link is null and
        // does not jump to the one after it.
        image->setNextAroundEdge(maps.partialEdges.imageOf(x->getNextAroundEdge()));
        image->setPreviousInLoop(maps.partialEdges.imageOf(x->getPreviousInLoop()));
        image->setNextInLoop(maps.partialEdges.imageOf(x->getNextInLoop()));
    }
    for (const PFace* face : maps.faces.sources()) {
        VFaceCore* image = maps.faces.imageOf(face);
        // Each cell keeps its side, so an unmapped first cell leaves that side null and the second
        // cell stays second.
        image->setFirstCell(maps.cells.imageOf(face->getFirstCell()));
        image->setSecondCell(maps.cells.imageOf(face->getSecondCell()));
        image->setOuterLoop(maps.loops.imageOf(face->getOuterLoop()));
        for (const PLoop* loop : face->getInnerLoopList()) {
            if (VLoopCore* loopImage = maps.loops.imageOf(loop)) {
                image->addInnerLoop(loopImage);
            }
        }
        image->setDual(face->getDual());
    }
}

}  // namespace CoreTier
}  // namespace Q
