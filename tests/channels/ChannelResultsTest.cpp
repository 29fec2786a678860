// Channel records and their views: counts, ownership of the graph, the channel order and the lining
// atoms read from a channel's sub-diagram.
#include <gtest/gtest.h>

#include <list>
#include <vector>

#include "channels/results/ChannelCoreList.h"
#include "channels/results/ChannelGraphRef.h"
#include "channels/results/ChannelList.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"

using namespace Q::CoreTier;
using namespace Q::GeometryTier;

namespace {

// A graph of n links between two nodes.
ChannelGraph* graphOfLinks(int n)
{
    // Only the number of links matters to the tests, so no node is created and each link gets a
    // null argument; n = 0 gives an empty graph. The graph is handed to a record with setGraph,
    // and the tests never delete it themselves.
    auto* graph = new ChannelGraph();
    for (int i = 0; i < n; ++i)
        graph->createLink(nullptr);
    return graph;
}

}  // namespace

TEST(ChannelResults, FreshChannelHasNoAtomsAndNoGraph)
{
    Channel* channel = new Channel();
    EXPECT_EQ(channel->getAtomCount(), 0);
    EXPECT_EQ(channel->getCore().getGraph(), nullptr);
    EXPECT_EQ(channel->getCore().countGraphLinks(), 0);
    EXPECT_EQ(channel->getCore().getMeasures().getVolume(), 0.0);
    // A channel without atoms still returns a list, which the caller has to release like a filled
    // one.
    CountedList* atoms = channel->sortedAtoms();
    EXPECT_EQ(atoms->size(), 0);
    atoms->release();
    channel->release();

    auto* cores = new ChannelCoreList();
    auto* channels = new ChannelList(*cores);
    EXPECT_EQ(channels->size(), 0);
    channels->release();
    cores->release();
}

TEST(ChannelResults, ListsShareRecordsAndSortByGraphSize)
{
    auto* cores = new ChannelCoreList();
    // The sizes are neither rising nor falling, so the sort has to move records, and 0 covers a
    // graph without links.
    for (int links : {1, 4, 0, 2}) {
        auto* core = new ChannelCore();
        core->setGraph(graphOfLinks(links));
        cores->append(core);
        // The list holds its own reference, so dropping the creator's leaves the count at 1, which
        // the loop below checks.
        core->release();
    }
    cores->sortByGraphSize();
    std::vector<int> order;
    for (const ChannelCore* core : cores->getCores()) {
        order.push_back(core->countGraphLinks());
        EXPECT_EQ(core->getReferenceCount(), 1);
    }
    EXPECT_EQ(order, (std::vector<int>{4, 2, 1, 0}));

    auto* channels = new ChannelList(*cores);
    ASSERT_EQ(channels->size(), 4);
    for (std::size_t i = 0; i < 4; ++i) {
        // Comparing addresses proves that the view refers to the record itself and not to a copy;
        // the count of 2 is the record list plus the channel.
        EXPECT_EQ(&channels->getChannels()[i]->getCore(), cores->getCores()[i]);
        EXPECT_EQ(cores->getCores()[i]->getReferenceCount(), 2);
    }

    ChannelGraph* firstGraph = channels->getChannels()[0]->getCore().getGraph();
    // Taking and dropping a further hold on the graph must not free it, because the record still
    // uses it.
    auto* ref = new ChannelGraphRef(firstGraph);
    ref->release();
    EXPECT_EQ(firstGraph->countLinks(), 4);

    // The views keep the records (and their graphs) after the record list is gone; the sanitizer
    // build checks that each record and graph is freed exactly once.
    cores->release();
    // With the record list gone the count falls from 2 to 1, the channel's own reference.
    EXPECT_EQ(channels->getChannels()[0]->getCore().getReferenceCount(), 1);
    EXPECT_EQ(channels->getChannels()[0]->getCore().countGraphLinks(), 4);
    channels->release();
}

TEST(ChannelResults, LiningAtomsAreTheRecordsOfTheSubDiagramsGenerators)
{
    // Three balls about 3 apart form a triangle in the plane z = 0, with one more ball above it
    // and one below.
    const std::vector<Sphere> balls = {Sphere(0, 0, 0, 1.5), Sphere(3, 0, 0, 1.5), Sphere(1.5, 2.6, 0, 1.5),
                                       Sphere(1.5, 0.9, 2.4, 1.5), Sphere(1.5, 0.9, -2.4, 1.5)};
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    ASSERT_EQ(buildQuasiTriangulationOfBalls(balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    // Serials in reverse of the generator order; the fourth generator has no record.
    std::vector<AtomRecord> records(balls.size());
    int index = 0;
    for (Generator* generator : vd.getGenerators()) {
        auto* ball = dynamic_cast<BallGeneratorCore*>(generator);
        ASSERT_NE(ball, nullptr);
        // The serials run 100, 99, 98, 97, 96. The ball at index 3 gets null user data, so serial
        // 97 must not turn up among the lining atoms. The vector has its full size already, so the
        // stored pointers stay valid.
        records[index].serial = 100 - index;
        ball->setUserData(index == 3 ? nullptr : &records[index]);
        ++index;
    }
    std::list<VEdgeCore*> edges;
    vd.getEdges(edges);

    auto* core = new ChannelCore();
    // The part is built from all edges of the diagram, so all five balls take part and four of
    // them have a record.
    core->getSubDiagram().buildPart(0.0, edges);
    Channel* channel = Channel::ChannelFromCore(core);
    core->release();
    EXPECT_EQ(channel->getAtomCount(), static_cast<int>(balls.size()) - 1);
    for (const auto& entry : channel->getAtomMap())
        EXPECT_EQ(entry.second, nullptr);
    CountedList* atoms = channel->sortedAtoms();
    std::vector<int> serials;
    for (const AtomRecord* atom : atoms->getAtoms())
        serials.push_back(atom->serial);
    // The order is ascending by serial, the reverse of the generator order, so a list left in
    // generator order would fail here.
    EXPECT_EQ(serials, (std::vector<int>{96, 98, 99, 100}));
    atoms->release();
    channel->release();
}
