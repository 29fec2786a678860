// Items of a channel graph: creation, splitting, the components that remain and their copies.
#include "channels/graph/ChannelGraph.h"

#include <deque>
#include <map>

namespace Q {
namespace GeometryTier {

// Creates and owns the items of a channel graph and keeps their cross-references in step. The
// three member lists own the items, while the lists inside items are plain references, so a change
// to a link's ends has to be matched in the nodes' link lists. The component search borrows the
// cut marks and restores them, and a component it yields can then be copied into an empty graph of
// its own.
int countUncutLinks(const ChannelNode& n)
{
    int count = 0;
    for (const ChannelLink* link : n.links)
        if (!link->cut)
            ++count;
    return count;
}

ChannelGraph::~ChannelGraph() { clear(); }

void ChannelGraph::clear()
{
    m_outsideNode = nullptr;
    for (ChannelNode* node : m_nodes)
        delete node;
    for (ChannelLink* link : m_links)
        delete link;
    for (ChannelFace* face : m_faces)
        delete face;
    m_nodes.clear();
    m_links.clear();
    m_faces.clear();
}

ChannelNode* ChannelGraph::createNode(const Sphere& sphere, CoreTier::VVertexCore* const& vertex)
{
    auto* node = new ChannelNode();
    node->id = static_cast<int>(m_nodes.size());
    node->sphere = sphere;
    node->vertex = vertex;
    m_nodes.push_back(node);
    return node;
}

ChannelNode* ChannelGraph::copyNode(const ChannelNode& n)
{
    // The copied link list names links that do not point back at the copy. applyOpening passes a
    // fresh node, whose list is empty.
    auto* node = new ChannelNode(n);
    node->id = static_cast<int>(m_nodes.size());
    m_nodes.push_back(node);
    return node;
}

ChannelLink* ChannelGraph::createLink(CoreTier::VEdgeCore* const& edge)
{
    auto* link = new ChannelLink();
    link->id = static_cast<int>(m_links.size());
    link->edge = edge;
    m_links.push_back(link);
    return link;
}

ChannelFace* ChannelGraph::createFace(CoreTier::VFaceCore* const& face)
{
    auto* item = new ChannelFace();
    item->id = static_cast<int>(m_faces.size());
    item->face = face;
    m_faces.push_back(item);
    return item;
}

void ChannelGraph::attachLinkEnds(ChannelLink* link, ChannelNode* first, ChannelNode* second)
{
    link->firstNode = first;
    link->secondNode = second;
    // Both ends must be non-null. A link whose two ends are the same node is listed there twice
    // and so counts as two uncut links.
    first->links.push_back(link);
    second->links.push_back(link);
}

std::vector<ChannelLink*> ChannelGraph::splitLink(ChannelLink* link, ChannelNode* n)
{
    auto* piece = new ChannelLink(*link);
    piece->id = static_cast<int>(m_links.size());
    m_links.push_back(piece);

    // For a link from P to Q split at n, link becomes P to n and piece n to Q, and Q's list trades
    // link for piece. The old second node has to be read before it is overwritten.
    ChannelNode* oldSecond = link->secondNode;
    link->secondNode = n;
    piece->firstNode = n;
    piece->secondNode = oldSecond;
    n->links.push_back(link);
    n->links.push_back(piece);
    if (oldSecond != nullptr) {
        oldSecond->links.remove(link);
        oldSecond->links.push_back(piece);
    }
    return {link, piece};
}

void ChannelGraph::collectComponents(std::list<std::list<ChannelLink*>>& out)
{
    std::list<std::list<ChannelLink*>*> collected;
    for (ChannelLink* seed : m_links) {
        if (seed->cut)
            continue;
        out.emplace_back();
        std::list<ChannelLink*>& component = out.back();
        // List elements stay put as out grows, so these addresses remain valid. They also limit
        // the final reset to the components added here, even if out already held others.
        collected.push_back(&component);
        std::deque<ChannelLink*> queue{seed};
        while (!queue.empty()) {
            ChannelLink* x = queue.front();
            queue.pop_front();
            // Links are marked when taken out, not when queued, so one link can wait in the queue
            // several times; its later entries stop here.
            if (x->cut)
                continue;
            component.push_back(x);
            x->cut = true;
            for (ChannelNode* end : {x->firstNode, x->secondNode}) {
                if (end == nullptr)
                    continue;
                for (ChannelLink* next : end->links)
                    if (!next->cut)
                        queue.push_back(next);
            }
        }
    }
    for (std::list<ChannelLink*>* component : collected)
        for (ChannelLink* link : *component)
            link->cut = false;
}

void ChannelGraph::buildFromComponent(const std::list<ChannelLink*>& component)
{
    // One copy per original node, so links that met at a node meet again in the new graph.
    std::map<const ChannelNode*, ChannelNode*> copies;
    for (const ChannelLink* link : component) {
        for (const ChannelNode* end : {link->firstNode, link->secondNode}) {
            if (end != nullptr && copies.find(end) == copies.end())
                copies[end] = createNode(end->sphere, end->vertex);
        }
    }
    for (const ChannelLink* link : component) {
        ChannelLink* copy = createLink(link->edge);
        copy->bottleneck = link->bottleneck;
        copy->top = link->top;
        if (link->firstNode == nullptr || link->secondNode == nullptr)
            continue;
        attachLinkEnds(copy, copies[link->firstNode], copies[link->secondNode]);
    }
}

}  // namespace GeometryTier
}  // namespace Q
