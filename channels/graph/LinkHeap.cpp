// Sift-up and sift-down of the link heap.
#include "channels/graph/LinkHeap.h"

#include <cmath>
#include <utility>

namespace Q {
namespace GeometryTier {

namespace {

// Ascending with NaN last; equal keys give false both ways.
bool isSmallerKey(double a, double b)
{
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a < b;
}

}  // namespace

bool isNarrowerLink(const ChannelLink* a, const ChannelLink* b)
{
    if (isSmallerKey(a->bottleneck, b->bottleneck))
        return true;
    if (isSmallerKey(b->bottleneck, a->bottleneck))
        return false;
    return isSmallerKey(a->top, b->top);
}

void LinkHeap::push(ChannelLink* link)
{
    std::size_t child = m_links.size();
    m_links.push_back(link);
    while (child > 0) {
        const std::size_t parent = (child - 1) / 2;
        if (!isNarrowerLink(m_links[child], m_links[parent]))
            break;
        std::swap(m_links[child], m_links[parent]);
        child = parent;
    }
}

ChannelLink* LinkHeap::pop()
{
    ChannelLink* narrowest = m_links.front();
    m_links.front() = m_links.back();
    m_links.pop_back();
    std::size_t parent = 0;
    const std::size_t count = m_links.size();
    while (true) {
        const std::size_t left = 2 * parent + 1;
        const std::size_t right = left + 1;
        std::size_t smallest = parent;
        if (left < count && isNarrowerLink(m_links[left], m_links[smallest]))
            smallest = left;
        if (right < count && isNarrowerLink(m_links[right], m_links[smallest]))
            smallest = right;
        if (smallest == parent)
            break;
        std::swap(m_links[parent], m_links[smallest]);
        parent = smallest;
    }
    return narrowest;
}

}  // namespace GeometryTier
}  // namespace Q
