// Voronoi-level queries of a face: boundaries, further loops, the loop through a vertex.
#include "voronoi/topology/VFaceCore.h"

#include "voronoi/topology/QueryResultLists.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace CoreTier {

// Answers face queries in Voronoi types: the untyped PFace query fills a local list, and
// appendCast carries it over into the caller's list and supplies the returned count.
int VFaceCore::getBoundaryEdges(std::list<VEdgeCore*>& out) const
{
    std::list<PEdge*> edges;
    PFace::getBoundaryEdges(edges);
    return appendCast(edges, out);
}

int VFaceCore::getBoundaryVertices(std::list<VVertexCore*>& out) const
{
    std::list<PVertex*> vertices;
    PFace::getBoundaryVertices(vertices);
    return appendCast(vertices, out);
}

int VFaceCore::getInnerLoops(std::list<VLoopCore*>& out) const { return appendCast(getInnerLoopList(), out); }

VLoopCore* VFaceCore::findLoopOfVertex(const VVertexCore* v) const
{
    if (v == nullptr) {
        return nullptr;
    }
    PLoop* found = nullptr;
    visitLoopsInQueryOrder([v, &found](PLoop* loop) {
        // The visitor returns nothing and so cannot end the visit; the test on found keeps the
        // first match when a later loop also passes through v.
        if (found == nullptr && loop->passesThroughVertex(v)) {
            found = loop;
        }
    });
    return dynamic_cast<VLoopCore*>(found);
}

int VFaceCore::getEdgesAtVertex(VVertexCore* v, VEdgeCore*& first, VEdgeCore*& second) const
{
    PEdge* plainFirst = nullptr;
    PEdge* plainSecond = nullptr;
    const int found = PFace::getEdgesAtVertex(v, plainFirst, plainSecond);
    // Both outputs are overwritten whatever the count is; an edge left null by the base query
    // stays null through the cast.
    first = dynamic_cast<VEdgeCore*>(plainFirst);
    second = dynamic_cast<VEdgeCore*>(plainSecond);
    return found;
}

}  // namespace CoreTier
}  // namespace Q
