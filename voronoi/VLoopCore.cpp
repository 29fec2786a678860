// Voronoi-level queries of a loop.
#include "voronoi/VLoopCore.h"

#include "voronoi/QueryResultLists.h"
#include "voronoi/VEdgeCore.h"
#include "voronoi/VVertexCore.h"

namespace Q {
namespace CoreTier {

// Collects the base-class pointers from PLoop into a local list, then hands that list to
// appendCast, whose result is returned; getVertices takes the same two steps.
int VLoopCore::getEdges(std::list<VEdgeCore*>& out) const
{
    std::list<PEdge*> edges;
    PLoop::getEdges(edges);
    return appendCast(edges, out);
}

int VLoopCore::getVertices(std::list<VVertexCore*>& out) const
{
    std::list<PVertex*> vertices;
    PLoop::getVertices(vertices);
    return appendCast(vertices, out);
}

}  // namespace CoreTier
}  // namespace Q
