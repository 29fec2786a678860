// The items of a channel graph: a node per Voronoi vertex (plus the outside node and the nodes made
// by splits), a link per Voronoi edge and a face item per Voronoi face. The graph owns them; the
// lists inside an item only refer to other items of the same graph.
#pragma once

#include <list>

#include "foundation/Sphere.h"

namespace Q {
namespace CoreTier {
class VEdgeCore;
class VFaceCore;
class VVertexCore;
}  // namespace CoreTier

namespace GeometryTier {

struct ChannelLink;
struct ChannelFace;

struct ChannelNode {
    int id = 0;
    int mark = 0;
    // The links that have this node as an end.
    std::list<ChannelLink*> links;
    // The vertex's empty tangent sphere; centre (0, 0, 0) and radius DBL_MAX for the outside node.
    Sphere sphere;
    // Null for the outside node and for nodes made by a split.
    CoreTier::VVertexCore* vertex = nullptr;
};

struct ChannelLink {
    int id = 0;
    bool mark = false;
    // The nodes of the edge's start and end vertex (null where that end has no node).
    ChannelNode* firstNode = nullptr;
    ChannelNode* secondNode = nullptr;
    std::list<ChannelFace*> faces;
    CoreTier::VEdgeCore* edge = nullptr;
    // A probe passes along the link when its radius is below the bottleneck.
    double bottleneck = 0.0;
    // The probe radius above which the edge's dual triangle is inside the molecule.
    double top = 0.0;
    // Set on every link that belongs to no channel; also the visited mark of the component search.
    bool cut = false;

    // The end that is not n (the second node when n is the first, else the first).
    ChannelNode* otherEnd(const ChannelNode* n) const { return n == firstNode ? secondNode : firstNode; }
};

struct ChannelFace {
    int id = 0;
    int mark = 0;
    // The links of the face's boundary.
    std::list<ChannelLink*> links;
    CoreTier::VFaceCore* face = nullptr;
};

// The number of n's links without the cut mark.
int countUncutLinks(const ChannelNode& n);

}  // namespace GeometryTier
}  // namespace Q
