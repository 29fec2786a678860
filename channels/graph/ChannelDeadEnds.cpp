// Cutting the dead ends of a channel graph, and the whole pruning that the channel finder runs.
#include "channels/graph/ChannelGraph.h"

#include <deque>
#include <utility>

namespace Q {
namespace GeometryTier {

namespace {

ChannelLink* firstUncutLink(const ChannelNode& n)
{
    for (ChannelLink* link : n.links)
        if (!link->cut)
            return link;
    return nullptr;
}

}  // namespace

void ChannelGraph::pruneDeadEnds()
{
    std::deque<std::pair<ChannelNode*, ChannelLink*>> queue;
    for (ChannelNode* node : m_nodes)
        if (countUncutLinks(*node) == 1)
            queue.emplace_back(node, firstUncutLink(*node));
    while (!queue.empty()) {
        const std::pair<ChannelNode*, ChannelLink*> item = queue.front();
        queue.pop_front();
        ChannelLink* link = item.second;
        // A link queued from both its ends (an isolated link) is cut once; its second entry changes nothing.
        if (link->cut)
            continue;
        link->cut = true;
        ChannelNode* other = link->otherEnd(item.first);
        if (other != nullptr && countUncutLinks(*other) == 1)
            queue.emplace_back(other, firstUncutLink(*other));
    }
}

void ChannelGraph::buildAndPrune(const SubVoronoiDiagram& outsidePart, const double& opening, ChannelGraph& graph)
{
    graph.build(outsidePart);
    graph.collapseFaces();
    graph.pruneDeadEnds();
    graph.applyOpening(opening);
}

}  // namespace GeometryTier
}  // namespace Q
