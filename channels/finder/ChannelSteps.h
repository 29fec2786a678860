// The steps that give one channel (a connected component of the pruned graph) its Voronoi edges: its
// links with the dead-end branches that hang from its inner nodes, the faces that line it, and the
// edges along the molecular surface at its vertices. Edge sets are ordered by the edges' ids in the
// outside part, so that a channel's sub-diagram does not depend on where the entities lie in memory.
#pragma once

#include <list>
#include <set>

#include "channels/graph/ChannelGraph.h"
#include "voronoi/topology/VEdgeCore.h"

namespace Q {
namespace GeometryTier {

class SubVoronoiDiagram;

struct EdgeIdOrder {
    bool operator()(const CoreTier::VEdgeCore* a, const CoreTier::VEdgeCore* b) const
    {
        return a->getId() < b->getId();
    }
};
using ChannelEdgeSet = std::set<CoreTier::VEdgeCore*, EdgeIdOrder>;

// The component's links and the cut chains that hang from its nodes other than the mouths (nodes with
// exactly one uncut link); nothing the opening probe reached is added.
std::list<ChannelLink*> collectChannelLinks(const std::list<ChannelLink*>& component);
// Adds the boundary edges of the open faces around the channel's edges, except the faces around its
// mouth edges.
void addLiningFaceEdges(const std::list<ChannelLink*>& component, const SubVoronoiDiagram& outsidePart,
                        ChannelEdgeSet& edges);
// Adds, at every end vertex of the edges, the incident edges that lie on the boundary at beta.
void addSurfaceEdgesAtVertices(const SubVoronoiDiagram& outsidePart, ChannelEdgeSet& edges);
// Points the nodes and links of a graph copied from the outside part at the matching vertices and edges
// of the channel's own sub-diagram; those without a match lose their vertex or edge.
void relinkChannelGraph(const SubVoronoiDiagram& channelPart, ChannelGraph& graph);

}  // namespace GeometryTier
}  // namespace Q
