// A binary min-heap of channel links keyed by bottleneck, then top: the narrowest link comes first.
// Links whose bottleneck and top are equal (the two edges of a thin face between the same two vertices,
// whose dual triangles are attached to the same two cells, have both equal) come by their geometry: the
// narrower arc first, then by their balls and their ends. The order is the same whatever order the
// diagram lists its edges in, as a traced diagram and the same diagram read back from its ".qtf" file
// list them differently.
#pragma once

#include <unordered_map>
#include <vector>

#include "channels/graph/ChannelGraphItems.h"

namespace Q {
namespace GeometryTier {

// Strict weak order of the heap's first keys: smaller bottleneck first, then smaller top; NaN keys last.
bool isNarrowerLink(const ChannelLink* a, const ChannelLink* b);

// What orders two links of equal bottleneck and top: the radius of the empty sphere at the middle of the
// link's arc (infinite for a link without an arc between two vertex nodes), then the link's balls in
// ascending order (x, y, z, radius each) followed by the centres of its two end nodes, the smaller first.
struct LinkTieKey {
    double middleRadius = 0.0;
    std::vector<double> geometry;
};
LinkTieKey makeLinkTieKey(const ChannelLink& link);
// Strict weak order: smaller middle radius first, then the geometry lexicographically; NaN last.
bool isNarrowerTieKey(const LinkTieKey& a, const LinkTieKey& b);

class LinkHeap {
public:
    bool empty() const { return m_links.empty(); }
    int size() const { return static_cast<int>(m_links.size()); }
    // Appends and sifts up.
    void push(ChannelLink* link);
    // Takes out the narrowest link (sift-down); the heap must not be empty.
    ChannelLink* pop();

private:
    // isNarrowerLink, and for equal keys the tie keys, each computed once when first needed.
    bool comesFirst(const ChannelLink* a, const ChannelLink* b);
    const LinkTieKey& tieKeyOf(const ChannelLink* link);

    std::vector<ChannelLink*> m_links;
    std::unordered_map<const ChannelLink*, LinkTieKey> m_tieKeys;
};

}  // namespace GeometryTier
}  // namespace Q
