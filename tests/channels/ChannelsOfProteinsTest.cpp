// Channels of bundled proteins through the molecule model: every channel graph is connected, refers only
// to its own sub-diagram, begins at mouths where the opening probe got stuck, and holds no vertex that a
// probe of the opening size reaches from outside (checked against the outside part of the voids
// computation at the opening radius).
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <utility>
#include <set>
#include <string>
#include <vector>

#include "channels/finder/ChannelFinder.h"
#include "channels/results/ChannelList.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "support/ProgramRun.h"
#include "quasitriangulation/voids/VoidFinder.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

using namespace Q::CoreTier;
using namespace Q::GeometryTier;

namespace {

// One run of the finder: a file in the test data folder and the radii of the two probes. The
// opening radius is the larger one in each case below.
struct ProteinCase {
    const char* file;
    double probe;
    double opening;
};

using Centre = std::vector<double>;

// Vertices of separate sub-diagrams are different objects, so pointers cannot tell whether two
// stand for the same place. The coordinates serve as the key instead; they are compared exactly,
// without a tolerance, and a vector of them can be ordered in a set.
Centre centreOf(const VVertexCore* v)
{
    const zq_Point3D c = v->getTangentSphere().centre;
    return {c.x, c.y, c.z};
}

// Runs the voids computation with the given radius and collects the vertices of its outside part.
// The centres are copied out before the finder is released, so the result does not depend on the
// finder's diagram.
std::set<Centre> verticesReachedFromOutside(const BallSetVoronoiDiagramCore& diagram, double probe)
{
    VoidFinder* finder = new VoidFinder();
    finder->run(diagram, probe);
    std::list<VVertexCore*> vertices;
    finder->getOutside().getDiagram()->getVertices(vertices);
    std::set<Centre> centres;
    for (const VVertexCore* v : vertices)
        centres.insert(centreOf(v));
    finder->release();
    return centres;
}

// Walks the graph from its first node with a stack and compares the number of nodes reached with
// the total: two pieces of 5 and 2 nodes give 5 or 2 against 7, hence false. The graph must have a
// node, since front() of an empty container is undefined; the caller asserts that first.
bool isConnected(const ChannelGraph& graph)
{
    std::set<const ChannelNode*> reached{graph.getNodes().front()};
    std::vector<const ChannelNode*> stack{graph.getNodes().front()};
    while (!stack.empty()) {
        const ChannelNode* node = stack.back();
        stack.pop_back();
        // Both ends of a link are tried because the node may be either one. The insertion succeeds
        // only on the first visit, so the node itself is skipped and cycles come to an end.
        for (const ChannelLink* link : node->links)
            for (const ChannelNode* end : {link->firstNode, link->secondNode})
                if (reached.insert(end).second)
                    stack.push_back(end);
    }
    return reached.size() == graph.getNodes().size();
}

class ChannelsOfProteins : public ::testing::TestWithParam<ProteinCase> {};

}  // namespace

TEST_P(ChannelsOfProteins, ChannelsAreConnectedOwnPartsOutOfTheOpeningProbesReach)
{
    const ProteinCase& c = GetParam();
    MoleculeModel* model = new MoleculeModel();
    ASSERT_TRUE(model->loadMolecule(std::string(NORVAN_TEST_DATA_DIR) + "/" + c.file));
    ASSERT_TRUE(model->computeStructures(false, false, "", ""));
    // Addresses are collected, not serials, so that the check at the end shows the lining atoms to
    // be the model's own records.
    std::set<const AtomRecord*> modelAtoms;
    for (const AtomRecord& atom : model->getAtoms())
        modelAtoms.insert(&atom);

    ChannelCoreList* cores = nullptr;
    findChannels(cores, model->getVoronoiDiagram(), 0, c.probe, c.opening);
    ChannelList* channels = new ChannelList(*cores);
    // The count belongs to the record list, so it is read before that list is released; the
    // channels keep the records they need.
    EXPECT_EQ(cores->getWithheldCount(), 0);
    cores->release();
    EXPECT_GT(channels->size(), 0);
    const std::set<Centre> openingReach = verticesReachedFromOutside(*model->getVoronoiDiagram(), c.opening);

    // -1 stands for no earlier channel. After that the link counts may stay equal or fall, but not
    // rise.
    int previousLinks = -1;
    for (const Channel* channel : channels->getChannels()) {
        const ChannelCore& core = channel->getCore();
        const ChannelGraph& graph = *core.getGraph();
        const VDEntityStore& store = core.getSubDiagram().getDiagram()->getEntityStore();
        const std::set<const PVertex*> ownVertices(store.getVertices().begin(), store.getVertices().end());
        const std::set<const PEdge*> ownEdges(store.getEdges().begin(), store.getEdges().end());
        if (previousLinks >= 0) {
            EXPECT_LE(graph.countLinks(), previousLinks);
        }
        previousLinks = graph.countLinks();

        ASSERT_FALSE(graph.getNodes().empty());
        EXPECT_TRUE(isConnected(graph));
        int mouths = 0;
        for (const ChannelNode* node : graph.getNodes()) {
            // A node with a single link can only be a mouth: its sphere has the opening radius and
            // it has no vertex. A dead end left inside the channel would fail these checks.
            if (node->links.size() == 1) {
                ++mouths;
                EXPECT_NEAR(node->sphere.radius, c.opening, 1e-6);
                EXPECT_EQ(node->vertex, nullptr);
                continue;
            }
            // The check stops the test here because the next lines read through the pointer.
            ASSERT_NE(node->vertex, nullptr) << "an inner node lost its vertex";
            EXPECT_EQ(ownVertices.count(node->vertex), 1u);
            EXPECT_EQ(openingReach.count(centreOf(node->vertex)), 0u) << "the opening probe reaches a channel vertex";
        }
        EXPECT_GE(mouths, 1);
        for (const ChannelLink* link : graph.getLinks()) {
            EXPECT_FALSE(link->cut);
            ASSERT_NE(link->edge, nullptr);
            EXPECT_EQ(ownEdges.count(link->edge), 1u);
            // A link with a wider bottleneck would let the opening probe pass.
            EXPECT_LE(link->bottleneck, c.opening);
        }

        CountedList* atoms = channel->sortedAtoms();
        EXPECT_EQ(atoms->size(), channel->getAtomCount());
        // A Voronoi edge runs between three balls, so even a channel of one edge has three lining
        // atoms.
        EXPECT_GE(atoms->size(), 3);
        for (const AtomRecord* atom : atoms->getAtoms())
            EXPECT_EQ(modelAtoms.count(atom), 1u);
        atoms->release();
    }
    // The channels go before the model, because their atoms are records that the model holds.
    channels->release();
    model->release();
}

INSTANTIATE_TEST_SUITE_P(DataFolder, ChannelsOfProteins,
                         ::testing::Values(ProteinCase{"1aoj.pdb", 1.4, 2.8}, ProteinCase{"1ubq.pdb", 1.4, 2.8},
                                           ProteinCase{"1ubq.pdb", 1.2, 3.2}),
                         [](const ::testing::TestParamInfo<ProteinCase>& info) {
                             // The sizes are part of the name because 1ubq.pdb occurs twice and
                             // test names must be unique. GoogleTest takes only letters, digits
                             // and underscores, so 1.2 and 3.2 become 12 and 32 and the dot of the
                             // file name is replaced: 1ubq_pdb_12_32.
                             std::string name = std::string(info.param.file) + "_" +
                                                std::to_string(static_cast<int>(info.param.probe * 10)) + "_" +
                                                std::to_string(static_cast<int>(info.param.opening * 10));
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

namespace {

// Each channel as its number of links and the serials of its lining atoms, as a multiset: channels with
// equally many links come in no fixed order.
std::multiset<std::pair<int, std::vector<int>>> channelSignatures(MoleculeModel& model)
{
    ChannelCoreList* cores = nullptr;
    findChannels(cores, model.getVoronoiDiagram(), 0, 1.4, 2.8);
    ChannelList* channels = new ChannelList(*cores);
    cores->release();
    std::multiset<std::pair<int, std::vector<int>>> signatures;
    for (const Channel* channel : channels->getChannels()) {
        CountedList* atoms = channel->sortedAtoms();
        std::vector<int> serials;
        for (const AtomRecord* atom : atoms->getAtoms())
            serials.push_back(atom->serial);
        atoms->release();
        // Serials are plain numbers, so signatures of two separately loaded models can be compared
        // and outlive both; record addresses would differ between them.
        signatures.emplace(channel->getCore().countGraphLinks(), serials);
    }
    channels->release();
    return signatures;
}

// Loads the source into a new model, checks where its structures came from and returns the
// signatures. The checks are EXPECT ones because ASSERT cannot be used in a function that returns
// a value.
std::multiset<std::pair<int, std::vector<int>>> channelsOfRun(const std::string& source,
                                                              MoleculeModel::StructureStatus expected)
{
    MoleculeModel* model = new MoleculeModel();
    EXPECT_TRUE(model->loadMolecule(source));
    EXPECT_TRUE(model->computeStructures(true, true, "", ""));
    EXPECT_EQ(model->getStructureStatus(), expected);
    const auto signatures = channelSignatures(*model);
    model->release();
    return signatures;
}

}  // namespace

TEST(ChannelsOfProteins, ARunReadingTheCacheFindsTheSameChannels)
{
    const std::string folder = makeScratchFolder("channels_cache");
    const std::string source = folder + "/1ubq.pdb";
    // The molecule is copied to a scratch folder so that the first run starts without a cache and
    // the second finds what the first one left.
    std::filesystem::copy_file(std::string(NORVAN_TEST_DATA_DIR) + "/1ubq.pdb", source);
    // The order of the two calls matters: the same source has to be built once before it can be
    // read back.
    const auto built = channelsOfRun(source, MoleculeModel::StructureStatus::Built);
    const auto read = channelsOfRun(source, MoleculeModel::StructureStatus::ReadFromFile);
    // Two empty results would compare equal, so the first run must have found channels for the
    // comparison to mean anything.
    EXPECT_FALSE(built.empty());
    EXPECT_EQ(built, read);
}
