// Samples of a channel link: the link's nodes are points of its edge (vertices, or points where the
// edge was split), and the edge is sampled between them along the arc it covers.
#include "channels/viewer/ChannelLinkSamples.h"

#include <cfloat>

#include "voronoi/edgegeometry/VoronoiEdgeSamples.h"
#include "voronoi/topology/VEdgeCore.h"

namespace Q {
namespace GeometryTier {

namespace {

// The outside node stands for everything beyond the molecule; it is no point of an edge.
bool isOutsideNode(const ChannelNode& node) { return node.sphere.radius == DBL_MAX; }

}  // namespace

int sampleVoronoiEdge(const ChannelLink& link, std::vector<Sphere>& out)
{
    if (link.edge == nullptr)
        return static_cast<int>(out.size());
    if (link.firstNode == nullptr && link.secondNode == nullptr) {
        if (link.edge->isClosed())
            sampleClosedVoronoiEdge(*link.edge, out);
    } else if (link.firstNode != nullptr && link.secondNode != nullptr && !isOutsideNode(*link.firstNode) &&
               !isOutsideNode(*link.secondNode)) {
        sampleVoronoiEdgeArc(*link.edge, link.firstNode->sphere.centre, link.secondNode->sphere.centre, out);
    }
    return static_cast<int>(out.size());
}

}  // namespace GeometryTier
}  // namespace Q
