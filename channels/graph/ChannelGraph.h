// The graph from which the channel finder cuts the channels: laid over the part of a Voronoi diagram
// that a probe reaches from outside, its faces collapsed from the narrowest free link inward, its dead
// ends cut, then cut and split by the opening size; each remaining connected component is a channel.
#pragma once

#include <list>
#include <vector>

#include "channels/graph/ChannelGraphItems.h"

namespace Q {
namespace GeometryTier {

class SubVoronoiDiagram;

class ChannelGraph {
public:
    // Empty lists, no outside node.
    ChannelGraph() = default;
    ChannelGraph(const ChannelGraph&) = delete;
    ChannelGraph& operator=(const ChannelGraph&) = delete;
    ~ChannelGraph();

    // No outside node; every item deleted, lists emptied.
    void clear();

    // Each appends a new item whose id is the size of its list before the append.
    ChannelNode* createNode(const Sphere& sphere, CoreTier::VVertexCore* const& vertex);
    // A copy of n (its link list included) with the next id.
    ChannelNode* copyNode(const ChannelNode& n);
    ChannelLink* createLink(CoreTier::VEdgeCore* const& edge);
    ChannelFace* createFace(CoreTier::VFaceCore* const& face);

    // Splits link at n: link keeps its first node and ends at n; the new second piece (a copy of link
    // with the next id) runs from n to link's old second node. Face items keep listing only link.
    // Returns {link, second piece}.
    std::vector<ChannelLink*> splitLink(ChannelLink* link, ChannelNode* n);

    // The graph of an outside part (a part cut at a probe radius, the outside node standing for the
    // unbounded region), built on an empty graph.
    void build(const SubVoronoiDiagram& outsidePart);
    // Removes the face items, narrowest free link first: a free link (one face item left) takes its face
    // item and itself out of the graph.
    void collapseFaces();
    // Cuts the chains that lead nowhere: repeatedly the one uncut link of a node with one uncut link.
    void pruneDeadEnds();
    // Cuts what a probe of radius opening reaches from outside and splits the links where it gets stuck.
    void applyOpening(const double& opening);
    // build, collapseFaces, pruneDeadEnds and applyOpening on an empty graph, in this order.
    static void buildAndPrune(const SubVoronoiDiagram& outsidePart, const double& opening, ChannelGraph& graph);

    // The connected components of the uncut links, each in breadth-first order; the cut marks of the
    // components' links are cleared afterwards.
    void collectComponents(std::list<std::list<ChannelLink*>>& out);
    // Fills an empty graph with copies of the component's links and their end nodes (same spheres,
    // vertices, edges, bottlenecks and tops); no face items, no outside node.
    void buildFromComponent(const std::list<ChannelLink*>& component);

    const std::list<ChannelNode*>& getNodes() const { return m_nodes; }
    const std::list<ChannelLink*>& getLinks() const { return m_links; }
    const std::list<ChannelFace*>& getFaces() const { return m_faces; }
    ChannelNode* getOutsideNode() const { return m_outsideNode; }
    // Makes a node of this graph the outside node (build does so itself).
    void setOutsideNode(ChannelNode* node) { m_outsideNode = node; }
    int countLinks() const { return static_cast<int>(m_links.size()); }

private:
    void attachLinkEnds(ChannelLink* link, ChannelNode* first, ChannelNode* second);
    // Splits every link the opening probe reached, by the ends it reached.
    void splitReachedLink(ChannelLink* link, bool reachedAtFirst, bool reachedAtSecond, const double& opening);

    std::list<ChannelNode*> m_nodes;
    std::list<ChannelLink*> m_links;
    std::list<ChannelFace*> m_faces;
    ChannelNode* m_outsideNode = nullptr;
};

}  // namespace GeometryTier
}  // namespace Q
