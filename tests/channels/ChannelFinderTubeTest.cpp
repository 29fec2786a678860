// The channel finder on tubes: rings of overlapping balls stacked around the z axis, so that a probe
// that fits the pore passes through while the wall lets nothing through. Each returned channel must
// have a graph that refers to its own renumbered sub-diagram only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <random>
#include <set>
#include <vector>

#include "channels/finder/ChannelClearance.h"
#include "channels/finder/ChannelFinder.h"
#include "channels/results/ChannelList.h"
#include "foundation/EntityPointerList.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

using namespace Q::CoreTier;
using namespace Q::GeometryTier;

namespace {

const int BALLS_PER_RING = 7;
const int RING_COUNT = 6;
const double BALL_RADIUS = 1.6;
const double WALL_RADIUS = 4.0;
const double RING_SPACING = 2.6;

// A tube along z with its axis through (x, y); rings staggered by half a step, positions jittered a
// little so that no seven balls lie on one sphere.
std::vector<Sphere> tube(double x, double y, unsigned seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> jitter(-0.05, 0.05);
    std::vector<Sphere> balls;
    for (int ring = 0; ring < RING_COUNT; ++ring) {
        for (int k = 0; k < BALLS_PER_RING; ++k) {
            const double angle = 2.0 * M_PI * (k + 0.5 * (ring % 2)) / BALLS_PER_RING;
            balls.emplace_back(x + WALL_RADIUS * std::cos(angle) + jitter(engine),
                               y + WALL_RADIUS * std::sin(angle) + jitter(engine),
                               ring * RING_SPACING + jitter(engine), BALL_RADIUS);
        }
    }
    return balls;
}

// A looser wall of larger rings around the tube's middle rings: its atoms face the tube's outside, not
// its pore.
std::vector<Sphere> outerWall(unsigned seed)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> jitter(-0.05, 0.05);
    std::vector<Sphere> balls;
    for (int ring = 1; ring + 1 < RING_COUNT; ++ring)
        for (int k = 0; k < 9; ++k) {
            const double angle = 2.0 * M_PI * (k + 0.25) / 9;
            balls.emplace_back(7.5 * std::cos(angle) + jitter(engine), 7.5 * std::sin(angle) + jitter(engine),
                               ring * RING_SPACING + jitter(engine), BALL_RADIUS);
        }
    return balls;
}

// A ball that plugs the tube's lower end.
Sphere plug(double x, double y) { return Sphere(x, y, -1.0, 3.2); }

template <class T>
bool hasIdsFromZero(const EntityPointerList<T>& entities)
{
    int expected = 0;
    for (const T* entity : entities)
        if (entity->getId() != expected++)
            return false;
    return true;
}

template <class T>
bool isListed(const EntityPointerList<T>& entities, const T* entity)
{
    return std::find(entities.begin(), entities.end(), entity) != entities.end();
}

bool isConnected(const ChannelGraph& graph)
{
    if (graph.getNodes().empty())
        return true;
    std::set<const ChannelNode*> reached{graph.getNodes().front()};
    std::vector<const ChannelNode*> stack{graph.getNodes().front()};
    while (!stack.empty()) {
        const ChannelNode* node = stack.back();
        stack.pop_back();
        for (const ChannelLink* link : node->links)
            for (const ChannelNode* end : {link->firstNode, link->secondNode})
                if (reached.insert(end).second)
                    stack.push_back(end);
    }
    return reached.size() == graph.getNodes().size();
}

using BallKeys = std::set<std::vector<double>>;

// Balls compared to a thousandth (the traced balls are perturbed by less than 1e-6).
std::vector<double> keyOf(const Sphere& ball)
{
    return {std::round(ball.centre.x * 1e3), std::round(ball.centre.y * 1e3), std::round(ball.centre.z * 1e3)};
}

// Checks what every channel must satisfy and returns the balls of each channel's cells.
std::vector<BallKeys> checkChannels(const ChannelCoreList& channels, double opening)
{
    std::vector<BallKeys> lining;
    for (const ChannelCore* channel : channels.getCores()) {
        const BallSetVoronoiDiagramCore& part = *channel->getSubDiagram().getDiagram();
        const VDEntityStore& store = part.getEntityStore();
        EXPECT_TRUE(hasIdsFromZero(store.getCells()) && hasIdsFromZero(store.getFaces()) &&
                    hasIdsFromZero(store.getLoops()) && hasIdsFromZero(store.getPartialEdges()) &&
                    hasIdsFromZero(store.getEdges()) && hasIdsFromZero(store.getVertices()));
        const ChannelGraph* graph = channel->getGraph();
        EXPECT_NE(graph, nullptr);
        if (graph == nullptr)
            continue;
        EXPECT_TRUE(isConnected(*graph));
        EXPECT_EQ(graph->getOutsideNode(), nullptr);
        for (const ChannelNode* node : graph->getNodes()) {
            if (node->vertex != nullptr) {
                EXPECT_TRUE(isListed(store.getVertices(), static_cast<const PVertex*>(node->vertex)));
            }
            if (node->links.size() == 1) {  // a mouth: where the opening probe got stuck
                EXPECT_NEAR(node->sphere.radius, opening, 1e-6);
            }
        }
        for (const ChannelLink* link : graph->getLinks()) {
            EXPECT_FALSE(link->cut);
            if (link->edge != nullptr) {
                EXPECT_TRUE(isListed(store.getEdges(), static_cast<const PEdge*>(link->edge)));
            }
        }
        BallKeys balls;
        for (const Generator* generator : part.getGenerators())
            balls.insert(keyOf(dynamic_cast<const BallGeneratorCore*>(generator)->getBall()));
        lining.push_back(balls);
    }
    return lining;
}

struct TubeCase {
    const char* name;
    std::vector<Sphere> balls;
    double probe;
    double opening;
    int channels;
    // The balls of the first channel's cells; not checked when empty.
    std::vector<Sphere> lining;
};

class TubeChannels : public ::testing::TestWithParam<TubeCase> {};

}  // namespace

TEST_P(TubeChannels, ChannelCountAndOwnSubDiagrams)
{
    const TubeCase& c = GetParam();
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    ASSERT_EQ(buildQuasiTriangulationOfBalls(c.balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    qt.computeBetaSpans();

    ChannelCoreList* channels = nullptr;
    BallSetVoronoiDiagramCore* diagram = &vd;
    findChannels(channels, diagram, 0, c.probe, c.opening);
    ASSERT_NE(channels, nullptr);
    EXPECT_EQ(channels->getReferenceCount(), 1);
    EXPECT_EQ(channels->size(), c.channels);
    const std::vector<BallKeys> lining = checkChannels(*channels, c.opening);
    if (!c.lining.empty() && !lining.empty()) {
        BallKeys expected;
        for (const Sphere& ball : c.lining)
            expected.insert(keyOf(ball));
        EXPECT_EQ(lining.front(), expected);
    }
    for (std::size_t i = 1; i < channels->getCores().size(); ++i)
        EXPECT_GE(channels->getCores()[i - 1]->countGraphLinks(), channels->getCores()[i]->countGraphLinks());
    channels->release();
}

std::vector<Sphere> twoTubes()
{
    std::vector<Sphere> balls = tube(0, 0, 1);
    const std::vector<Sphere> second = tube(20, 0, 2);
    balls.insert(balls.end(), second.begin(), second.end());
    return balls;
}

std::vector<Sphere> doubleWalledTube()
{
    std::vector<Sphere> balls = tube(0, 0, 1);
    const std::vector<Sphere> outer = outerWall(3);
    balls.insert(balls.end(), outer.begin(), outer.end());
    return balls;
}

std::vector<Sphere> pluggedTube()
{
    std::vector<Sphere> balls = tube(0, 0, 1);
    balls.push_back(plug(0, 0));
    return balls;
}

INSTANTIATE_TEST_SUITE_P(
    Tubes, TubeChannels,
    ::testing::Values(TubeCase{"open tube, probe fits", doubleWalledTube(), 1.4, 3.0, 1, tube(0, 0, 1)},
                      TubeCase{"open tube, probe wider than the pore", tube(0, 0, 1), 2.7, 3.0, 0, {}},
                      TubeCase{"tube closed at one end", pluggedTube(), 1.4, 3.0, 0, {}},
                      TubeCase{"two parallel tubes", twoTubes(), 1.4, 3.0, 2, {}},
                      // Sizes that are no finite number give no channel; the open tube gave one for a size
                      // that is not a number and for an infinite opening, with links that are no channel.
                      TubeCase{"probe not a number", doubleWalledTube(), std::nan(""), 3.0, 0, {}},
                      TubeCase{"opening not a number", doubleWalledTube(), 1.4, std::nan(""), 0, {}},
                      TubeCase{"infinite probe", doubleWalledTube(), HUGE_VAL, 3.0, 0, {}},
                      TubeCase{"infinite opening", doubleWalledTube(), 1.4, HUGE_VAL, 0, {}}),
    [](const ::testing::TestParamInfo<TubeCase>& info) {
        std::string name = info.param.name;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return name;
    });

// The finder's clearance check: the open tube's channel keeps every sphere of the viewer the probe radius
// from the wall, but not that of a probe wider than the pore; a point is clear just beyond the probe
// radius from the nearest ball's surface and not just within, clear far beyond the balls and not clear
// when it is not a number.
TEST(ChannelClearance, TubeChannelClearsTheWallByItsProbeOnly)
{
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    ASSERT_EQ(buildQuasiTriangulationOfBalls(doubleWalledTube(), vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    qt.computeBetaSpans();
    ChannelCoreList* channels = nullptr;
    findChannels(channels, &vd, 0, 1.4, 3.0);
    ASSERT_EQ(channels->size(), 1);
    EXPECT_EQ(channels->getWithheldCount(), 0);
    const ChannelGraph& graph = *channels->getCores().front()->getGraph();
    EXPECT_TRUE(BallClearance(vd, 1.4).isClear(graph));
    EXPECT_FALSE(BallClearance(vd, 2.6).isClear(graph));
    channels->release();

    const std::vector<Sphere> balls = tube(0, 0, 1);
    BallSetVoronoiDiagramCore alone;
    QuasiTriangulationCore aloneQt;
    ASSERT_EQ(buildQuasiTriangulationOfBalls(balls, alone, aloneQt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    const BallClearance clearance(alone, 1.4);
    const Sphere& wall = balls.front();
    const zq_Point3D outward = zq_Point3D(wall.centre.x, wall.centre.y, 0.0).getUnitVector();
    EXPECT_FALSE(clearance.isClear(wall.centre));
    EXPECT_FALSE(clearance.isClear(wall.centre + (wall.radius + 1.4 - 1e-3) * outward));
    EXPECT_TRUE(clearance.isClear(wall.centre + (wall.radius + 1.4 + 1e-3) * outward));
    EXPECT_TRUE(clearance.isClear(zq_Point3D(1e6, -1e6, 1e6)));
    EXPECT_FALSE(clearance.isClear(zq_Point3D(std::nan(""), 0.0, 0.0)));
}
