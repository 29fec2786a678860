// Voronoi-level queries of a loop.
#include "voronoi/topology/VLoopCore.h"

#include "voronoi/topology/QueryResultLists.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace CoreTier {

// Answers loop queries in Voronoi types by letting PLoop collect plain edges or vertices into a
// local list, which appendCast then carries over into the caller's list.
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
