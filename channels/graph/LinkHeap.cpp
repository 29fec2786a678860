// Sift-up and sift-down of the link heap, and the keys that order its links.
#include "channels/graph/LinkHeap.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <utility>

#include "foundation/NanLastOrder.h"
#include "voronoi/edgegeometry/VoronoiEdgeSamples.h"
#include "voronoi/topology/VEdgeCore.h"

namespace Q {
namespace GeometryTier {

namespace {

using Point = std::array<double, 3>;

// Hands out channel links narrowest first from a binary heap kept in an array. Links compare by
// bottleneck, then by top, and only on a tie in both by a key built from their geometry, so that
// ties are not settled by memory addresses or link ids. A link's face count plays no part in the
// order, so collapseFaces may change it while links wait.
Point pointOf(const zq_Point3D& p) { return {p.x, p.y, p.z}; }

bool isVertexNode(const ChannelNode* node) { return node != nullptr && node->sphere.radius != DBL_MAX; }

// The empty sphere at the middle of the arc between the link's two nodes, sampled from the smaller
// end to the larger so that the sample does not depend on the edge's direction.
double middleRadiusOf(const ChannelLink& link, const Point& low, const Point& high)
{
    // The outside node's centre is a placeholder and not a point of the edge. HUGE_VAL puts such
    // links behind those with a finite sample when bottleneck and top tie.
    if (link.edge == nullptr || !isVertexNode(link.firstNode) || !isVertexNode(link.secondNode))
        return HUGE_VAL;
    std::vector<Sphere> samples;
    sampleVoronoiEdgeArc(*link.edge, zq_Point3D(low[0], low[1], low[2]), zq_Point3D(high[0], high[1], high[2]),
                         samples);
    // Four samples give index 2, the third one; sampled the other way round, that index would pick
    // a different sphere.
    return samples.empty() ? HUGE_VAL : samples[samples.size() / 2].radius;
}

}  // namespace

bool isNarrowerLink(const ChannelLink* a, const ChannelLink* b)
{
    if (isBeforeNanLast(a->bottleneck, b->bottleneck))
        return true;
    if (isBeforeNanLast(b->bottleneck, a->bottleneck))
        return false;
    return isBeforeNanLast(a->top, b->top);
}

LinkTieKey makeLinkTieKey(const ChannelLink& link)
{
    LinkTieKey key;
    const std::vector<std::array<double, 4>> balls = CoreTier::getOrderedBallsOfEdge(link.edge);
    Point low = link.firstNode != nullptr ? pointOf(link.firstNode->sphere.centre) : Point{};
    Point high = link.secondNode != nullptr ? pointOf(link.secondNode->sphere.centre) : Point{};
    // Puts the ends in coordinate order, (1, 2, 9) before (1, 5, 0), so that they enter the key
    // alike whichever way the edge runs. This must precede the middle radius, which is sampled
    // from low to high.
    if (std::lexicographical_compare(high.begin(), high.end(), low.begin(), low.end(), isBeforeNanLast))
        std::swap(low, high);
    key.middleRadius = middleRadiusOf(link, low, high);
    for (const std::array<double, 4>& ball : balls)
        key.geometry.insert(key.geometry.end(), ball.begin(), ball.end());
    key.geometry.insert(key.geometry.end(), low.begin(), low.end());
    key.geometry.insert(key.geometry.end(), high.begin(), high.end());
    return key;
}

bool isNarrowerTieKey(const LinkTieKey& a, const LinkTieKey& b)
{
    if (isBeforeNanLast(a.middleRadius, b.middleRadius))
        return true;
    if (isBeforeNanLast(b.middleRadius, a.middleRadius))
        return false;
    return std::lexicographical_compare(a.geometry.begin(), a.geometry.end(), b.geometry.begin(), b.geometry.end(),
                                        isBeforeNanLast);
}

bool LinkHeap::comesFirst(const ChannelLink* a, const ChannelLink* b)
{
    if (isNarrowerLink(a, b))
        return true;
    if (isNarrowerLink(b, a))
        return false;
    // Both references are held at once, so adding the second key must not move the first inside
    // m_tieKeys.
    return isNarrowerTieKey(tieKeyOf(a), tieKeyOf(b));
}

const LinkTieKey& LinkHeap::tieKeyOf(const ChannelLink* link)
{
    const auto found = m_tieKeys.find(link);
    if (found != m_tieKeys.end())
        return found->second;
    // The key is stored under the link's address and not refreshed, so the link must keep its
    // geometry and stay alive while the heap is in use.
    return m_tieKeys.emplace(link, makeLinkTieKey(*link)).first->second;
}

void LinkHeap::push(ChannelLink* link)
{
    std::size_t child = m_links.size();
    m_links.push_back(link);
    while (child > 0) {
        const std::size_t parent = (child - 1) / 2;
        if (!comesFirst(m_links[child], m_links[parent]))
            break;
        std::swap(m_links[child], m_links[parent]);
        child = parent;
    }
}

// The heap must not be empty. The last link takes the root's place and sinks until neither child
// comes before it; popping a single link just leaves the array empty.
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
        if (left < count && comesFirst(m_links[left], m_links[smallest]))
            smallest = left;
        // The right child is compared with the winner so far, not with the parent, so that the
        // child moving up also comes before its sibling.
        if (right < count && comesFirst(m_links[right], m_links[smallest]))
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
