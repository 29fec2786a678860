// A binary min-heap of channel links keyed by bottleneck, then top: the narrowest link comes first.
#pragma once

#include <vector>

#include "channels/graph/ChannelGraphItems.h"

namespace Q {
namespace GeometryTier {

// Strict weak order of the heap: smaller bottleneck first, then smaller top; NaN keys last.
bool isNarrowerLink(const ChannelLink* a, const ChannelLink* b);

class LinkHeap {
public:
    bool empty() const { return m_links.empty(); }
    int size() const { return static_cast<int>(m_links.size()); }
    // Appends and sifts up.
    void push(ChannelLink* link);
    // Takes out the narrowest link (sift-down); the heap must not be empty.
    ChannelLink* pop();

private:
    std::vector<ChannelLink*> m_links;
};

}  // namespace GeometryTier
}  // namespace Q
