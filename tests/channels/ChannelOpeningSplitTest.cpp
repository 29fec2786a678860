// The split of links where the opening probe gets stuck, on a traced edge with a known answer: three
// unit balls around the z axis at distance 2.5, closed by two balls on the axis. Their Voronoi edge runs
// along the axis; its empty tangent sphere has radius sqrt(6.25 + z^2) - 1, so a probe of radius d
// stops at z = +-sqrt((d + 1)^2 - 6.25).
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <list>
#include <vector>

#include "channels/collectors/BallLookups.h"
#include "channels/graph/ChannelGraph.h"
#include "channels/graph/LinkMeasures.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "quasitriangulation/betacomplex/BetaSpanComputation.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "support/QuasiTriangulationOfBalls.h"
#include "support/SphereTangencyResidual.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

using namespace Q::CoreTier;
using namespace Q::GeometryTier;

namespace {

// With unit balls, the narrowest tangent sphere on the axis, at z = 0, has radius 2.5 - 1 = 1.5.
const double RING_RADIUS = 2.5;

std::vector<Sphere> bipyramidBalls()
{
    std::vector<Sphere> balls;
    // The ring balls must stay the first three in the vector: SetUp passes balls.data() to look up
    // their edge, and expectStuckPoint and the EdgeFrame test index them as 0 to 2.
    for (int k = 0; k < 3; ++k) {
        const double angle = 2.0 * M_PI * k / 3.0;
        balls.emplace_back(RING_RADIUS * std::cos(angle), RING_RADIUS * std::sin(angle), 0.0, 1.0);
    }
    // The axis balls bound the edge. A sphere touching the ring and the ball at z = 6 satisfies
    // sqrt(6.25 + z^2) = 6 - z, so the vertices lie near z = +-2.48 with radius about 2.52. A
    // probe of 1.8 therefore passes both vertices and gets stuck between them and the middle.
    balls.emplace_back(0.0, 0.0, 6.0, 1.0);
    balls.emplace_back(0.0, 0.0, -6.0, 1.0);
    return balls;
}

// For probe 1.8 this is sqrt(7.84 - 6.25), about 1.261. A probe below 1.5 makes the root's
// argument negative and the result not a number, so callers stay at or above 1.5.
double stuckHeight(double probe) { return std::sqrt((probe + 1) * (probe + 1) - RING_RADIUS * RING_RADIUS); }

// Builds the diagram anew for each test and finds the edge along the axis. A failed ASSERT in
// SetUp keeps the test body from running, so the tests use axis, start and end without checking
// them for null.
class AxisEdge : public ::testing::Test {
protected:
    void SetUp() override
    {
        balls = bipyramidBalls();
        ASSERT_EQ(buildQuasiTriangulationOfBalls(balls, vd, qt), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
        // The link measures read the beta spans of the triangle dual to an edge, so the spans must
        // exist before a test measures the axis edge.
        qt.computeBetaSpans();
        std::list<VEdgeCore*> edges;
        ASSERT_TRUE(findEdgesOfBalls(vd, balls.data(), edges));
        ASSERT_EQ(edges.size(), 1u);
        axis = edges.front();
        ASSERT_NE(axis->getStartVertex(), nullptr);
        ASSERT_NE(axis->getEndVertex(), nullptr);
        start = static_cast<VVertexCore*>(axis->getStartVertex());
        end = static_cast<VVertexCore*>(axis->getEndVertex());
    }

    // Checks that the sphere has radius probe, touches the three ring balls and sits on the axis at
    // the stuck height on the side of `near`.
    void expectStuckPoint(const Sphere& s, double probe, const VVertexCore* near)
    {
        EXPECT_NEAR(s.radius, probe, 1e-9);
        for (int k = 0; k < 3; ++k)
            EXPECT_LT(sphereTangencyResidual(s, balls[k]), 1e-5);  // the traced balls are perturbed by 1e-6
        EXPECT_NEAR(std::hypot(s.centre.x, s.centre.y), 0.0, 1e-5);
        EXPECT_NEAR(std::fabs(s.centre.z), stuckHeight(probe), 1e-5);
        // A positive product means both heights have the same sign. This avoids assuming whether
        // the start vertex lies above or below the ring.
        EXPECT_GT(s.centre.z * near->getTangentSphere().centre.z, 0.0);
    }

    std::vector<Sphere> balls;
    BallSetVoronoiDiagramCore vd;
    QuasiTriangulationCore qt;
    // These three point into vd and are valid only as long as the fixture's diagram.
    VEdgeCore* axis = nullptr;
    VVertexCore* start = nullptr;
    VVertexCore* end = nullptr;
};

// Joins two nodes by hand as a graph build would. For links on the axis edge, a stands for the
// edge's start vertex and b for its end vertex. If a and b are the same node, the link enters that
// node's list twice, once for each end.
ChannelLink* addLink(ChannelGraph& g, ChannelNode* a, ChannelNode* b, double bottleneck, VEdgeCore* edge = nullptr)
{
    ChannelLink* l = g.createLink(edge);
    l->firstNode = a;
    l->secondNode = b;
    l->bottleneck = bottleneck;
    a->links.push_back(l);
    b->links.push_back(l);
    return l;
}

// WIDE exceeds every opening used here, so the flood passes such links whole. NARROW lies below
// the opening of 1.8 and equals the true bottleneck of the axis edge.
const double WIDE = 5.0;
const double NARROW = 1.5;

}  // namespace

TEST(EdgeFramePointsAtRadius, KnownAnswers)
{
    const std::vector<Sphere> balls = bipyramidBalls();
    const EdgeFrame frame(balls[0], balls[1], balls[2]);
    std::vector<Sphere> points;
    frame.pointsAtRadius(points, 1.8);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(std::fabs(points[0].centre.z), stuckHeight(1.8), 1e-9);
    const zq_Point3D normal = frame.centrePlane.getNormal();
    // The points come ordered along the plane's normal, the one with the smaller signed distance
    // first.
    EXPECT_LT(dotProduct(normal, points[0].centre) - frame.centrePlane.d,
              dotProduct(normal, points[1].centre) - frame.centrePlane.d);
    // Smaller than every tangent sphere along the edge: nothing.
    frame.pointsAtRadius(points, 1.0);
    // The vector still held the two points of the previous call, so this also shows that the call
    // discards old contents.
    EXPECT_TRUE(points.empty());
}

TEST_F(AxisEdge, NarrowLinkReachedAtBothEndsBecomesThreeLinks)
{
    ChannelGraph g;
    ChannelNode* outside = g.createNode(Sphere(0, 0, 0, DBL_MAX), nullptr);
    g.setOutsideNode(outside);
    ChannelNode* a = g.createNode(start->getTangentSphere(), start);
    ChannelNode* b = g.createNode(end->getTangentSphere(), end);
    addLink(g, outside, a, WIDE);
    ChannelLink* narrow = addLink(g, a, b, NARROW, axis);
    addLink(g, b, outside, WIDE);

    g.applyOpening(1.8);

    // Two wide links plus three pieces of the narrow one, which was split once at each stuck
    // point.
    ASSERT_EQ(g.getLinks().size(), 5u);
    std::list<std::list<ChannelLink*>> components;
    g.collectComponents(components);
    ASSERT_EQ(components.size(), 1u);
    ASSERT_EQ(components.front().size(), 1u);
    const ChannelLink* middle = components.front().front();
    EXPECT_EQ(middle->edge, axis);
    EXPECT_EQ(middle->firstNode->vertex, nullptr);
    EXPECT_EQ(middle->secondNode->vertex, nullptr);
    // Splitting keeps the direction from start to end, so the middle piece begins at the stuck
    // point nearer the start vertex.
    expectStuckPoint(middle->firstNode->sphere, 1.8, start);
    expectStuckPoint(middle->secondNode->sphere, 1.8, end);
    // The original link object remains as the first piece, from a to the first stuck point, which
    // the probe has passed.
    EXPECT_TRUE(narrow->cut);
    EXPECT_EQ(narrow->firstNode, a);
}

TEST_F(AxisEdge, LinkWithBothEndsAtTheOutsideNodeIsReachedAtBoth)
{
    ChannelGraph g;
    ChannelNode* outside = g.createNode(Sphere(0, 0, 0, DBL_MAX), nullptr);
    g.setOutsideNode(outside);
    // Both ends share one node, so the nodes cannot tell which stuck point belongs to which end;
    // the link's direction along the edge has to decide.
    addLink(g, outside, outside, NARROW, axis);
    g.applyOpening(1.8);
    std::list<std::list<ChannelLink*>> components;
    g.collectComponents(components);
    ASSERT_EQ(components.size(), 1u);
    ASSERT_EQ(components.front().size(), 1u);
    expectStuckPoint(components.front().front()->firstNode->sphere, 1.8, start);
    expectStuckPoint(components.front().front()->secondNode->sphere, 1.8, end);
}

TEST_F(AxisEdge, OneSidedSplitStopsNearTheReachedEnd)
{
    // Both directions matter because the original link object keeps the piece at a, which is the
    // passed piece in one case and the surviving piece in the other.
    for (const bool reachStart : {true, false}) {
        SCOPED_TRACE(reachStart ? "reached at the start vertex" : "reached at the end vertex");
        ChannelGraph g;
        ChannelNode* outside = g.createNode(Sphere(0, 0, 0, DBL_MAX), nullptr);
        g.setOutsideNode(outside);
        ChannelNode* a = g.createNode(start->getTangentSphere(), start);
        ChannelNode* b = g.createNode(end->getTangentSphere(), end);
        ChannelNode* c = g.createNode(Sphere(9, 9, 9, 1), nullptr);
        ChannelNode* d = g.createNode(Sphere(9, 9, -9, 1), nullptr);
        ChannelNode* inner = reachStart ? b : a;
        addLink(g, outside, reachStart ? a : b, WIDE);
        ChannelLink* narrow = addLink(g, a, b, NARROW, axis);
        // These three links form a cycle behind the narrow link. They are wide enough for the
        // probe and survive only because the flood gets stuck before reaching them.
        addLink(g, inner, c, WIDE);
        addLink(g, c, d, WIDE);
        addLink(g, d, inner, WIDE);

        g.applyOpening(1.8);

        ASSERT_EQ(g.getLinks().size(), 6u);
        // The split appends its new piece to the graph's list, so the piece ending at b is the
        // last link.
        ChannelLink* second = g.getLinks().back();
        ChannelNode* mouth = narrow->secondNode;
        EXPECT_EQ(second->firstNode, mouth);
        EXPECT_EQ(mouth->vertex, nullptr);
        EXPECT_EQ(narrow->cut, reachStart);
        EXPECT_EQ(second->cut, !reachStart);
        expectStuckPoint(mouth->sphere, 1.8, reachStart ? start : end);
        std::list<std::list<ChannelLink*>> components;
        g.collectComponents(components);
        ASSERT_EQ(components.size(), 1u);
        // The three links of the cycle and the unreached piece of the narrow link.
        EXPECT_EQ(components.front().size(), 4u);
    }
}

TEST_F(AxisEdge, ReachedLinkWithoutTwoStuckPointsIsCut)
{
    // The recorded bottleneck lets the probe in, but the geometry has no sphere of radius 1.0 on the
    // edge: the link is cut, not split at a missing point.
    ChannelGraph g;
    ChannelNode* outside = g.createNode(Sphere(0, 0, 0, DBL_MAX), nullptr);
    g.setOutsideNode(outside);
    ChannelNode* a = g.createNode(start->getTangentSphere(), start);
    ChannelNode* b = g.createNode(end->getTangentSphere(), end);
    addLink(g, outside, a, WIDE);
    // A bottleneck of 0.5 is below the opening of 1.0, so the link counts as narrow, while the
    // smallest tangent sphere on the edge has radius 1.5.
    ChannelLink* narrow = addLink(g, a, b, 0.5, axis);
    addLink(g, b, outside, WIDE);
    g.applyOpening(1.0);
    EXPECT_EQ(g.getLinks().size(), 3u);
    EXPECT_TRUE(narrow->cut);
}

TEST_F(AxisEdge, LinkMeasuresReadTheDualTriangle)
{
    // The triangle of the ring balls opens at the narrowest tangent sphere of the edge, radius 1.5.
    EXPECT_NEAR(computeLinkBottleneck(0.0, axis), RING_RADIUS - 1.0, 1e-5);
    // The first argument is a lower bound: 2.0 exceeds the triangle's 1.5 and must come back
    // exactly.
    EXPECT_NEAR(computeLinkBottleneck(2.0, axis), 2.0, 0.0);
    EXPECT_GT(computeLinkTop(0.0, axis), RING_RADIUS - 1.0);
    EXPECT_EQ(computeLinkBottleneck(0.0, nullptr), 0.0);
    EXPECT_EQ(computeLinkTop(0.0, nullptr), 0.0);
}

TEST_F(AxisEdge, LinkWhoseEndsHaveNoNodeIsLeftOut)
{
    // In the part of the axis edge alone both vertices have one edge: cut points without a node.
    SubVoronoiDiagram part;
    part.buildPart(0.5, std::list<VEdgeCore*>{axis});
    ChannelGraph g;
    g.build(part);
    ASSERT_EQ(g.getNodes().size(), 1u);
    EXPECT_EQ(g.getNodes().front(), g.getOutsideNode());
    EXPECT_EQ(g.getOutsideNode()->sphere.radius, DBL_MAX);
    ASSERT_EQ(g.getLinks().size(), 1u);
    const ChannelLink* link = g.getLinks().front();
    // The link stays in the graph's list with null ends, so code that walks the links must skip
    // cut ones before following their nodes.
    EXPECT_TRUE(link->cut);
    EXPECT_EQ(link->firstNode, nullptr);
    EXPECT_TRUE(g.getOutsideNode()->links.empty());
    EXPECT_NEAR(link->bottleneck, RING_RADIUS - 1.0, 1e-5);
}

TEST(LinkMeasures, TopIsZeroWithoutASingularOrRegularInterval)
{
    // A triangle that goes from exterior straight to interior at 2.0.
    QTFaceCore triangle;
    // Each state holds between two neighbouring bounds, so n states need n + 1 bounds.
    triangle.setBetaSpan(makeBetaSpan({BETA_EXTERIOR, BETA_INTERIOR}, {-DBL_MAX, 2.0, DBL_MAX}));
    VEdgeCore edge;
    edge.setDual(&triangle);
    // Unlike the bottleneck, the top does not fall back to the first argument: 1.0 goes in and 0.0
    // comes out.
    EXPECT_EQ(computeLinkTop(1.0, &edge), 0.0);
    EXPECT_EQ(computeLinkBottleneck(1.0, &edge), 2.0);
    EXPECT_EQ(computeLinkBottleneck(3.0, &edge), 3.0);

    // Exterior up to 1.5, regular up to 2.5, singular up to 4.0, then interior. The bottleneck is
    // where the exterior ends, 1.5, and the top is where the last regular or singular interval
    // ends, 4.0.
    triangle.setBetaSpan(makeBetaSpan({BETA_EXTERIOR, BETA_REGULAR, BETA_SINGULAR, BETA_INTERIOR},
                                      {-DBL_MAX, 1.5, 2.5, 4.0, DBL_MAX}));
    EXPECT_EQ(computeLinkTop(1.0, &edge), 4.0);
    EXPECT_EQ(computeLinkBottleneck(1.0, &edge), 1.5);
}
