// The passes of the channel graph on small hand-built graphs whose links carry no Voronoi edge: face
// collapse, dead-end pruning, the opening flood, components and their copies.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <set>
#include <vector>

#include "channels/graph/ChannelGraph.h"
#include "channels/graph/LinkHeap.h"

using namespace Q::GeometryTier;

namespace {

struct HandBuiltGraph {
    ChannelGraph graph;
    std::vector<ChannelNode*> nodes;
    std::vector<ChannelLink*> links;

    explicit HandBuiltGraph(int nodeCount)
    {
        for (int i = 0; i < nodeCount; ++i)
            nodes.push_back(graph.createNode(Sphere(i, 0, 0, 1), nullptr));
    }
    ChannelLink* link(int a, int b, double bottleneck = 1.0, double top = 2.0)
    {
        ChannelLink* l = graph.createLink(nullptr);
        l->firstNode = nodes[a];
        l->secondNode = nodes[b];
        l->bottleneck = bottleneck;
        l->top = top;
        nodes[a]->links.push_back(l);
        nodes[b]->links.push_back(l);
        links.push_back(l);
        return l;
    }
    ChannelFace* face(const std::vector<int>& linkIndices)
    {
        ChannelFace* f = graph.createFace(nullptr);
        for (int i : linkIndices) {
            f->links.push_back(links[i]);
            links[i]->faces.push_back(f);
        }
        return f;
    }
    bool isLive(const ChannelLink* l) const
    {
        const auto& all = graph.getLinks();
        return std::find(all.begin(), all.end(), l) != all.end();
    }
};

std::vector<bool> cutMarks(const std::vector<ChannelLink*>& links)
{
    std::vector<bool> marks;
    for (const ChannelLink* l : links)
        marks.push_back(l->cut);
    return marks;
}

}  // namespace

TEST(ChannelGraph, ItemIdsCountPerListAndSplitKeepsFacesOnFirstPiece)
{
    HandBuiltGraph g(3);
    ChannelLink* l = g.link(0, 1, 0.7, 1.9);
    g.face({0});
    EXPECT_EQ(g.nodes[2]->id, 2);
    EXPECT_EQ(l->id, 0);

    const std::vector<ChannelLink*> pieces = g.graph.splitLink(l, g.nodes[2]);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0], l);
    ChannelLink* second = pieces[1];
    EXPECT_EQ(second->id, 1);
    EXPECT_EQ(l->firstNode, g.nodes[0]);
    EXPECT_EQ(l->secondNode, g.nodes[2]);
    EXPECT_EQ(second->firstNode, g.nodes[2]);
    EXPECT_EQ(second->secondNode, g.nodes[1]);
    EXPECT_EQ(second->bottleneck, 0.7);
    EXPECT_EQ(second->top, 1.9);
    EXPECT_EQ(g.nodes[2]->links, (std::list<ChannelLink*>{l, second}));
    EXPECT_EQ(g.nodes[1]->links, (std::list<ChannelLink*>{second}));
    EXPECT_EQ(g.graph.getFaces().front()->links, (std::list<ChannelLink*>{l}));

    ChannelNode* copy = g.graph.copyNode(*g.nodes[2]);
    EXPECT_EQ(copy->id, 3);
    EXPECT_EQ(copy->links.size(), 2u);
}

TEST(ChannelGraph, LinkHeapPopsByBottleneckThenTop)
{
    HandBuiltGraph g(2);
    const double keys[][2] = {{3, 1}, {1, 5}, {2, 2}, {1, 4}, {0.5, 9}, {2, 1}, {NAN, 0}, {7, 7}};
    LinkHeap heap;
    for (const auto& key : keys)
        heap.push(g.link(0, 1, key[0], key[1]));
    std::vector<std::pair<double, double>> popped;
    while (!heap.empty()) {
        const ChannelLink* l = heap.pop();
        popped.emplace_back(l->bottleneck, l->top);
    }
    ASSERT_EQ(popped.size(), 8u);
    const std::vector<std::pair<double, double>> expected = {{0.5, 9}, {1, 4}, {1, 5}, {2, 1}, {2, 2}, {3, 1}, {7, 7}};
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(popped[i], expected[i]) << i;
    EXPECT_TRUE(std::isnan(popped.back().first));
}

TEST(ChannelGraph, LinkHeapPopsLinksOfEqualKeysByTheirEndsWhateverTheOrderOfPushing)
{
    // Equal bottlenecks and tops, no edges: the ends decide (the smaller end's centre, then the larger's),
    // as they do between a diagram and the same diagram read back from its file, which list their edges
    // in other orders.
    HandBuiltGraph g(4);
    const int ends[][2] = {{3, 0}, {1, 2}, {2, 0}, {1, 3}, {2, 3}};
    for (const auto& e : ends)
        g.link(e[0], e[1], 1.0, 2.0);
    const std::vector<ChannelLink*> expected = {g.links[2], g.links[0], g.links[1], g.links[3], g.links[4]};
    std::vector<ChannelLink*> order = g.links;
    std::sort(order.begin(), order.end());
    int orders = 0;
    do {
        LinkHeap heap;
        for (ChannelLink* l : order)
            heap.push(l);
        std::vector<ChannelLink*> popped;
        while (!heap.empty())
            popped.push_back(heap.pop());
        EXPECT_EQ(popped, expected) << "pushing order " << orders;
        ++orders;
    } while (std::next_permutation(order.begin(), order.end()));
    EXPECT_EQ(orders, 120);
}

TEST(ChannelGraph, CollapseRemovesFacesFromTheNarrowestFreeLinkInward)
{
    // Two triangles sharing link 2: face A (links 0, 1, 2) and face B (links 2, 3, 4). Link 0 is the
    // narrowest free link; removing A frees link 2, which is narrower than 3 and 4 and takes B.
    HandBuiltGraph g(4);
    g.link(0, 1, 0.1);
    g.link(1, 2, 0.5);
    g.link(2, 0, 0.2);
    g.link(2, 3, 0.9);
    g.link(3, 0, 0.8);
    g.face({0, 1, 2});
    g.face({2, 3, 4});

    g.graph.collapseFaces();

    EXPECT_TRUE(g.graph.getFaces().empty());
    EXPECT_FALSE(g.isLive(g.links[0]));
    EXPECT_FALSE(g.isLive(g.links[2]));
    ASSERT_EQ(g.graph.getLinks().size(), 3u);
    for (int kept : {1, 3, 4}) {
        EXPECT_TRUE(g.isLive(g.links[kept])) << kept;
        EXPECT_TRUE(g.links[kept]->faces.empty()) << kept;
    }
    // Removed links left their nodes' lists.
    EXPECT_EQ(g.nodes[0]->links, (std::list<ChannelLink*>{g.links[4]}));
    EXPECT_EQ(g.nodes[2]->links, (std::list<ChannelLink*>{g.links[1], g.links[3]}));
}

TEST(ChannelGraph, CollapseKeepsAClosedSheetOfFaces)
{
    // The four triangles of a tetrahedron: every link borders two faces, none is ever free.
    HandBuiltGraph g(4);
    g.link(0, 1);
    g.link(0, 2);
    g.link(0, 3);
    g.link(1, 2);
    g.link(1, 3);
    g.link(2, 3);
    g.face({0, 1, 3});
    g.face({0, 2, 4});
    g.face({1, 2, 5});
    g.face({3, 4, 5});
    g.graph.collapseFaces();
    EXPECT_EQ(g.graph.getFaces().size(), 4u);
    EXPECT_EQ(g.graph.getLinks().size(), 6u);
}

TEST(ChannelGraph, DeadEndChainIsCutCompletelyAndCycleKept)
{
    // Cycle 0-1-2-0; chain 2-3-4-5 hangs from node 2 (free degree 3); link 6-7 stands alone.
    HandBuiltGraph g(8);
    g.link(0, 1);
    g.link(1, 2);
    g.link(2, 0);
    g.link(2, 3);
    g.link(3, 4);
    g.link(4, 5);
    g.link(6, 7);
    g.graph.pruneDeadEnds();
    EXPECT_EQ(cutMarks(g.links), (std::vector<bool>{false, false, false, true, true, true, true}));
}

TEST(ChannelGraph, OpeningCutsWideLinksReachedFromOutside)
{
    // Outside node 0; every link is wider than the opening and reached: all cut, no component.
    HandBuiltGraph g(4);
    g.graph.setOutsideNode(g.nodes[0]);
    g.link(0, 1, 5.0);
    g.link(1, 2, 4.0);
    g.link(2, 3, 6.0);
    g.link(3, 0, 3.5);
    g.link(1, 3, 3.1);
    g.graph.applyOpening(3.0);
    EXPECT_EQ(cutMarks(g.links), std::vector<bool>(5, true));
    std::list<std::list<ChannelLink*>> components;
    g.graph.collectComponents(components);
    EXPECT_TRUE(components.empty());
}

TEST(ChannelGraph, OpeningFloodStopsAtNarrowLinksAndSkipsCutOnes)
{
    // Node 3 lies behind a cut link; the narrow link 1-2 cannot be split (no Voronoi edge) and is cut
    // as wholly passed. The island 4-5-6 is not reached.
    HandBuiltGraph g(7);
    g.graph.setOutsideNode(g.nodes[0]);
    g.link(0, 1, 5.0);
    ChannelLink* narrow = g.link(1, 2, 1.0);
    ChannelLink* behindCut = g.link(0, 3, 5.0);
    behindCut->cut = true;
    ChannelLink* beyondCut = g.link(3, 4, 1.0);
    g.link(4, 5, 1.0);
    g.link(5, 6, 1.0);
    g.link(6, 4, 1.0);
    g.graph.applyOpening(2.0);
    EXPECT_TRUE(g.links[0]->cut);
    EXPECT_TRUE(narrow->cut);
    EXPECT_FALSE(beyondCut->cut);
    EXPECT_FALSE(g.links[4]->cut);
    EXPECT_EQ(g.graph.getLinks().size(), 7u);
}

TEST(ChannelGraph, ComponentsShareNoNodeAndCarryNoCutMark)
{
    HandBuiltGraph g(8);
    g.link(0, 1);
    g.link(1, 2);
    g.link(2, 0);
    g.link(2, 3)->cut = true;
    g.link(3, 4);
    g.link(4, 5);
    g.link(5, 3);
    g.link(6, 7)->cut = true;
    std::list<std::list<ChannelLink*>> components;
    g.graph.collectComponents(components);
    ASSERT_EQ(components.size(), 2u);
    std::set<const ChannelNode*> seen;
    for (const auto& component : components) {
        EXPECT_EQ(component.size(), 3u);
        std::set<const ChannelNode*> own;
        for (const ChannelLink* l : component) {
            EXPECT_FALSE(l->cut);
            own.insert(l->firstNode);
            own.insert(l->secondNode);
        }
        for (const ChannelNode* n : own)
            EXPECT_TRUE(seen.insert(n).second) << "node " << n->id << " in two components";
    }
    EXPECT_TRUE(g.links[3]->cut);
    EXPECT_TRUE(g.links[7]->cut);

    ChannelGraph copy;
    copy.buildFromComponent(components.front());
    EXPECT_EQ(copy.getLinks().size(), 3u);
    EXPECT_EQ(copy.getNodes().size(), 3u);
    EXPECT_TRUE(copy.getFaces().empty());
    EXPECT_EQ(copy.getOutsideNode(), nullptr);
    for (const ChannelNode* n : copy.getNodes())
        EXPECT_EQ(n->links.size(), 2u);
    auto original = components.front().begin();
    for (const ChannelLink* l : copy.getLinks()) {
        EXPECT_EQ(l->bottleneck, (*original)->bottleneck);
        EXPECT_EQ(l->firstNode->sphere.centre.x, (*original)->firstNode->sphere.centre.x);
        ++original;
    }
}
