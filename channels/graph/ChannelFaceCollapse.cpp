// Collapsing the faces of a channel graph from the narrowest free link inward: a link bordering just
// one face item takes that face item and itself out of the graph, which may free further links.
#include "channels/graph/ChannelGraph.h"

#include <unordered_set>

#include "channels/graph/LinkHeap.h"

namespace Q {
namespace GeometryTier {

void ChannelGraph::collapseFaces()
{
    LinkHeap heap;
    for (ChannelLink* link : m_links)
        if (link->faces.size() == 1)
            heap.push(link);

    // Removed items are deleted after the pass, so that the lists are swept once.
    std::unordered_set<ChannelLink*> removedLinks;
    std::unordered_set<ChannelFace*> removedFaces;
    while (!heap.empty()) {
        ChannelLink* free = heap.pop();
        if (free->faces.size() != 1)
            continue;
        ChannelFace* face = free->faces.front();
        for (ChannelLink* border : face->links)
            border->faces.remove(face);
        removedFaces.insert(face);
        for (ChannelLink* border : face->links)
            if (border != free && border->faces.size() == 1)
                heap.push(border);
        for (ChannelNode* end : {free->firstNode, free->secondNode})
            if (end != nullptr)
                end->links.remove(free);
        removedLinks.insert(free);
    }

    m_faces.remove_if([&](ChannelFace* face) { return removedFaces.count(face) != 0; });
    m_links.remove_if([&](ChannelLink* link) { return removedLinks.count(link) != 0; });
    for (ChannelFace* face : removedFaces)
        delete face;
    for (ChannelLink* link : removedLinks)
        delete link;
}

}  // namespace GeometryTier
}  // namespace Q
