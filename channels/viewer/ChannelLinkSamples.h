// A link of a channel graph drawn as a chain of spheres: the samples of its Voronoi edge between its
// two nodes, for the viewer script of the channel program.
#pragma once

#include <vector>

#include "channels/graph/ChannelGraphItems.h"
#include "foundation/Sphere.h"

namespace Q {
namespace GeometryTier {

// Appends the samples of the link's edge from its first node to its second (the whole edge when the
// edge is closed and the link has no nodes) and returns out's size. Nothing is appended for a link
// without an edge, with only one node, or with the outside node as an end.
int sampleVoronoiEdge(const ChannelLink& link, std::vector<Sphere>& out);

}  // namespace GeometryTier
}  // namespace Q
