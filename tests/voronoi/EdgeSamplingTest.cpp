// Sampling of Voronoi edges as chains of tangent spheres: every sample touches the edge's three balls,
// lies on the arc between the given points (the arc an oriented edge covers, checked by the fourth
// balls that end it, and by emptiness on traced diagrams), and runs from the first point to the
// second; the counts and spacings of straight, closed and degenerate edges, and half ellipses whose
// end tangents are parallel.
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/edgegeometry/VoronoiEdgeSamples.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/SpheresOfRadiusTangentTo3Spheres.h"
#include "support/AtomBallsFromPdb.h"
#include "support/BallSetFixtures.h"
#include "support/EdgeSamples.h"
#include "support/SphereTangencyResidual.h"
#include "support/TracedVoronoiVertices.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

using namespace Q::GeometryTier;
using Q::CoreTier::BallSetVoronoiDiagramCore;
using Q::CoreTier::VEdgeCore;
using Q::CoreTier::VVertexCore;

namespace {

const double PI = 4 * std::atan(1.0);
// A sample touches a ball when its distance to the ball's surface equals its radius within this.
const double TANGENCY_TOLERANCE = 1e-6;
// On traced diagrams, whose nearly degenerate vertices and tangent spheres carry errors of their own,
// tangency and emptiness are judged relative to the lengths involved.
const double RELATIVE_TOLERANCE = 1e-6;
// Samples meant to be the same point.
const double SAME_POINT_TOLERANCE = 1e-9;
// Angles of samples may step back by this much and still run forward.
const double ANGLE_ORDER_TOLERANCE = 1e-9;

void expectSamePoint(const zq_Point3D& a, const zq_Point3D& b, double tolerance = SAME_POINT_TOLERANCE)
{
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// Largest difference between the sample's radius and its distance to a ball's surface.
double tangencyResidual(const Sphere balls[3], const Sphere& sample)
{
    double worst = 0;
    for (int i = 0; i < 3; ++i)
        worst = std::max(worst, std::fabs(balls[i].distanceToPoint(sample.centre) - sample.radius));
    return worst;
}

void expectTouchingSamples(const Sphere balls[3], const std::vector<Sphere>& samples)
{
    for (std::size_t i = 0; i < samples.size(); ++i) {
        ASSERT_TRUE(isFinite(samples[i])) << "sample " << i;
        EXPECT_LE(tangencyResidual(balls, samples[i]), TANGENCY_TOLERANCE) << "sample " << i;
    }
}

// The samples run counter-clockwise from p0 to p2 without stepping back and stay on that arc.
void expectRunningAlongArc(const EdgeFrame& frame, const zq_Point3D& p0, const zq_Point3D& p2,
                           const std::vector<Sphere>& samples)
{
    const double arc = frame.angleFromTo(p0, p2);
    double previous = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        EXPECT_TRUE(frame.isOnArc(p0, p2, samples[i].centre)) << "sample " << i;
        const double angle = i + 1 == samples.size() ? arc : frame.angleFromTo(p0, samples[i].centre);
        EXPECT_GE(angle, previous - ANGLE_ORDER_TOLERANCE) << "sample " << i;
        previous = angle;
    }
}

// Angles of the samples about the centre point, sorted, and their largest gap around the full turn.
double largestAngularGap(const EdgeFrame& frame, const std::vector<Sphere>& samples)
{
    std::vector<double> angles;
    for (const Sphere& s : samples)
        angles.push_back(frame.angleFromTo(samples[0].centre, s.centre));
    std::sort(angles.begin(), angles.end());
    double gap = 2 * PI - angles.back() + angles.front();
    for (std::size_t i = 1; i < angles.size(); ++i)
        gap = std::max(gap, angles[i] - angles[i - 1]);
    return gap;
}

std::vector<Sphere> sampled(const EdgeFrame& frame, const zq_Point3D& p0, const zq_Point3D& p2)
{
    std::vector<Sphere> samples;
    frame.sampleEdge(p0, p2, samples);
    return samples;
}

EdgeFrame frameOfType(int type)
{
    for (const BallTriple& triple : EDGE_FRAME_TRIPLES)
        if (triple.type == type)
            return EdgeFrame(triple.balls[0], triple.balls[1], triple.balls[2]);
    ADD_FAILURE() << "no triple of type " << type;
    return EdgeFrame();
}

} // namespace

TEST(EdgeSampling, ArcBetweenTheVerticesOfAnOrientedEdgeStaysOnTheEdge)
{
    for (const BallTriple& triple : EDGE_FRAME_TRIPLES) {
        SCOPED_TRACE(triple.name);
        const EdgeFrame unoriented(triple.balls[0], triple.balls[1], triple.balls[2]);
        for (const EdgeArcFixture& arc : makeEdgeArcFixtures(unoriented, sampleEdgeInOrder(unoriented, 240))) {
            SCOPED_TRACE(arc.name);
            EdgeFrame frame = unoriented;
            ASSERT_TRUE(frame.orientAtVertex(arc.start.point, arc.startBall, true));
            const std::vector<Sphere> samples = sampled(frame, arc.start.point, arc.end.point);
            ASSERT_EQ(samples.size(), 21u);
            expectSamePoint(samples.front().centre, arc.start.point);
            expectSamePoint(samples.back().centre, arc.end.point);
            EXPECT_NEAR(samples.front().radius, arc.start.radius, TANGENCY_TOLERANCE);
            expectTouchingSamples(frame.balls, samples);
            expectRunningAlongArc(frame, arc.start.point, arc.end.point, samples);
            for (const Sphere& s : samples) {
                const EdgeSample q = {s.centre, s.radius};
                if (!arc.isNearAVertex(q)) {
                    EXPECT_TRUE(arc.isFree(q)) << "a fourth ball reaches into the sample: off the edge";
                }
            }
        }
    }
}

TEST(EdgeSampling, HalfEllipseWithParallelEndTangentsIsDrawnInTwoParts)
{
    for (const BallTriple& triple : EDGE_FRAME_TRIPLES) {
        if (triple.type != EdgeFrame::CIRCLE && triple.type != EdgeFrame::ELLIPSE)
            continue;
        SCOPED_TRACE(triple.name);
        const EdgeFrame frame(triple.balls[0], triple.balls[1], triple.balls[2]);
        const std::vector<EdgeSample> conic = sampleEdgeInOrder(frame, 24);
        // Ends of diameters: a point and its mirror image through the conic's centre, among them the
        // two tangent spheres, where the arc's ends are themselves the candidate middle points.
        std::vector<std::pair<zq_Point3D, zq_Point3D>> diameters = {
            {frame.tangentSpheres[0].centre, frame.tangentSpheres[1].centre},
            {frame.tangentSpheres[1].centre, frame.tangentSpheres[0].centre}};
        for (std::size_t k = 3; k < conic.size(); k += 7)
            diameters.push_back({conic[k].point, 2.0 * frame.centrePoint - conic[k].point});
        for (const auto& ends : diameters) {
            const zq_Point3D& p0 = ends.first;
            const zq_Point3D& p2 = ends.second;
            zq_RBzCurve3D curve(2);
            EXPECT_FALSE(frame.conicArc(p0, p2, curve)) << "end tangents are parallel";
            const std::vector<Sphere> samples = sampled(frame, p0, p2);
            ASSERT_EQ(samples.size(), 21u);
            expectSamePoint(samples.front().centre, p0);
            expectSamePoint(samples.back().centre, p2);
            expectTouchingSamples(frame.balls, samples);
            expectRunningAlongArc(frame, p0, p2, samples);
            double largestStep = 0;
            for (std::size_t i = 1; i < samples.size(); ++i)
                largestStep = std::max(largestStep, frame.angleFromTo(samples[i - 1].centre, samples[i].centre));
            EXPECT_LT(largestStep, PI / 4) << "the half is not swept";
        }
    }
}

// A tangent sphere within reach of an end of the arc is that end, not a point inside the arc to draw
// it through: the arc of an ellipse of a big-world ball whose near tangent sphere lies 2e-7 of a turn
// (8 Angstrom) before its start, and arcs of a one-sided conic that end just short of its vertex or
// just past it.
TEST(EdgeSampling, ATangentSphereAtAnEndOfTheArcIsNoMiddlePoint)
{
    struct Arc {
        std::string name;
        EdgeFrame frame;
        zq_Point3D p0, p2;
    };
    std::vector<Arc> arcs;
    {
        Arc arc = {"ellipse of a big-world ball",
                   EdgeFrame(Sphere(2.0501089096069336, 2.5241332054138184, 0.23791411519050598, 1.797700047492981),
                             Sphere(2.7859630584716797, 4.4214334487915039, 0.39658403396606445, 1.0355772972106934),
                             Sphere(21.797092772415322, 35.380864609685787, -10.406091363933969, 1.9974938631057739)),
                   zq_Point3D(10.045346973123465, 13.698581330138678, -24.257792566193338),
                   zq_Point3D(5.415960117019992, 16.074042096840341, -25.491292765978422)};
        if (arc.frame.angleFromTo(arc.p0, arc.p2) > PI)
            arc.frame.edgePlane.flip();
        arcs.push_back(arc);
    }
    const Sphere oneSided[3] = {Sphere(0, 0, 0, 1), Sphere(4, 0, 0, 1.5), Sphere(1, 3.5, 0, 0.5)};
    EdgeFrame frame(oneSided[0], oneSided[1], oneSided[2]);
    ASSERT_EQ(frame.type, EdgeFrame::ONE_SIDED);
    const zq_Point3D vertex = frame.tangentSpheres[0].centre;
    Sphere far[2];
    ASSERT_EQ(computeSpheresOfRadiusTangentTo3Spheres(frame.tangentSpheres[0].radius + 2, frame.balls, far), 2);
    if (frame.angleFromTo(far[0].centre, vertex) > PI)
        frame.edgePlane.flip();
    const double reach = arcEndTolerance(oneSided);
    arcs.push_back({"one-sided, ending just short of the vertex", frame, far[0].centre, alongEdge(frame, vertex, -reach / 2)});
    arcs.push_back({"one-sided, ending just past the vertex", frame, far[0].centre, alongEdge(frame, vertex, reach / 2)});

    for (const Arc& arc : arcs) {
        SCOPED_TRACE(arc.name);
        zq_Point3D m;
        ASSERT_TRUE(arc.frame.arcMiddlePoint(arc.p0, arc.p2, m));
        const double share = arc.frame.angleFromTo(arc.p0, m) / arc.frame.angleFromTo(arc.p0, arc.p2);
        EXPECT_GT(share, 0.05);
        EXPECT_LT(share, 0.95);
        const std::vector<Sphere> samples = sampled(arc.frame, arc.p0, arc.p2);
        ASSERT_EQ(samples.size(), 21u);
        expectSamePoint(samples.front().centre, arc.p0);
        expectSamePoint(samples.back().centre, arc.p2);
        expectTouchingSamples(arc.frame.balls, samples);
        expectRunningAlongArc(arc.frame, arc.p0, arc.p2, samples);
    }
}

TEST(EdgeSampling, ClosedEdgesGoOnceAround)
{
    const double h = std::sqrt(0.5);
    for (const BallTriple& triple : EDGE_FRAME_TRIPLES) {
        SCOPED_TRACE(triple.name);
        const EdgeFrame frame(triple.balls[0], triple.balls[1], triple.balls[2]);
        zq_RBzCurve3D curve(2);
        std::vector<Sphere> samples;
        frame.sampleClosedEdge(samples);
        if (triple.type != EdgeFrame::CIRCLE && triple.type != EdgeFrame::ELLIPSE) {
            EXPECT_FALSE(frame.closedEdgeArc(curve));
            EXPECT_TRUE(samples.empty());
            continue;
        }
        ASSERT_TRUE(frame.closedEdgeArc(curve));
        if (triple.type == EdgeFrame::CIRCLE) {
            EXPECT_NEAR(curve.weights[1], h, 1e-12) << "a quarter of the circle";
        }
        ASSERT_EQ(samples.size(), 42u);
        expectSamePoint(samples.front().centre, frame.tangentSpheres[0].centre);
        expectSamePoint(samples.back().centre, samples.front().centre);
        expectSamePoint(samples[20].centre, samples[21].centre);
        expectTouchingSamples(frame.balls, samples);
        EXPECT_LT(largestAngularGap(frame, samples), PI / 4);
    }
}

TEST(EdgeSampling, KnownCountsAndSpacings)
{
    {
        SCOPED_TRACE("coinciding ends: one sample");
        const EdgeFrame frame = frameOfType(EdgeFrame::ELLIPSE);
        const zq_Point3D p = sampleEdgeInOrder(frame, 8)[3].point;
        const std::vector<Sphere> samples = sampled(frame, p, p + zq_Point3D(4e-7, -4e-7, 0));
        ASSERT_EQ(samples.size(), 1u);
        expectSamePoint(samples[0].centre, p);
        expectTouchingSamples(frame.balls, samples);
    }
    // A straight edge (three equal balls), and a frame without a tangent sphere in the centres' plane
    // whose two points are taken off its edge: both along the segment, evenly spaced.
    const EdgeFrame straight = frameOfType(EdgeFrame::STRAIGHT);
    const std::vector<EdgeSample> line = sampleEdgeInOrder(straight, 8);
    const EdgeFrame none(Sphere(0, 0, 0, 1), Sphere(1, 0, 0, 1), Sphere(0, 1, 0, 5));
    ASSERT_EQ(none.type, EdgeFrame::NO_TANGENT_SPHERE);
    struct Case {
        const char* name;
        const EdgeFrame& frame;
        zq_Point3D p0, p2;
    };
    const Case cases[] = {{"straight edge", straight, line[2].point, line[13].point},
                          {"no tangent sphere", none, zq_Point3D(-3, 2, 5), zq_Point3D(4, 1, -6)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Sphere> samples = sampled(c.frame, c.p0, c.p2);
        ASSERT_EQ(samples.size(), 21u);
        for (int i = 0; i <= 20; ++i) {
            expectSamePoint(samples[i].centre, c.p0 + (i / 20.0) * (c.p2 - c.p0));
            EXPECT_NEAR(samples[i].radius, c.frame.balls[0].distanceToPoint(samples[i].centre), 1e-12);
        }
        if (c.frame.type == EdgeFrame::STRAIGHT)
            expectTouchingSamples(c.frame.balls, samples);
    }
}

TEST(EdgeSampling, SamplesAreFiniteForAnyPairOfPointsAndEitherOrientation)
{
    for (const BallTriple& triple : EDGE_FRAME_TRIPLES) {
        SCOPED_TRACE(triple.name);
        EdgeFrame frame(triple.balls[0], triple.balls[1], triple.balls[2]);
        const std::vector<EdgeSample> conic = sampleEdgeInOrder(frame, 12);
        for (int flip = 0; flip < 2; ++flip) {
            for (const EdgeSample& a : conic)
                for (const EdgeSample& b : conic)
                    for (const Sphere& s : sampled(frame, a.point, b.point))
                        ASSERT_TRUE(isFinite(s));
            frame.edgePlane.flip();
        }
    }
}

namespace {

struct Diagram {
    const char* name;
    std::vector<Sphere> balls;
};

std::vector<Sphere> sphereBallsOf(const VEdgeCore& edge)
{
    std::vector<Sphere> balls;
    for (const Q::CoreTier::BallGeneratorCore* generator : Q::CoreTier::getBallGeneratorsOfEdge(&edge))
        balls.push_back(generator->getBall());
    return balls;
}

// The balls sorted by the x of their centres, for emptiness checks over the x range a sphere can reach.
struct BallsByX {
    std::vector<Sphere> balls;
    double largestRadius = 0;

    explicit BallsByX(std::vector<Sphere> all) : balls(std::move(all))
    {
        std::sort(balls.begin(), balls.end(), [](const Sphere& a, const Sphere& b) { return a.centre.x < b.centre.x; });
        for (const Sphere& ball : balls)
            largestRadius = std::max(largestRadius, ball.radius);
    }

    // No ball reaches into the sample's sphere by more than the tolerance relative to its size.
    bool isEmpty(const Sphere& sample) const
    {
        const double tolerance = RELATIVE_TOLERANCE * std::max(1.0, std::fabs(sample.radius));
        const double reach = sample.radius + largestRadius;
        auto it = std::lower_bound(balls.begin(), balls.end(), sample.centre.x - reach,
                                   [](const Sphere& ball, double x) { return ball.centre.x < x; });
        for (; it != balls.end() && it->centre.x <= sample.centre.x + reach; ++it)
            if (it->distanceToPoint(sample.centre) < sample.radius - tolerance)
                return false;
        return true;
    }
};

bool touchesRelatively(const std::vector<Sphere>& edgeBalls, const Sphere& sample)
{
    for (const Sphere& ball : edgeBalls)
        if (!(sphereTangencyResidual(sample, ball) <= RELATIVE_TOLERANCE))
            return false;
    return true;
}

} // namespace

// On traced diagrams the samples of every edge are empty tangent spheres (they lie on the edge's own
// arc, not on the rest of its conic), in either direction between its vertices, and closed edges
// are sampled all around.
TEST(EdgeSampling, EveryEdgeOfTracedDiagramsGivesEmptyTangentSpheres)
{
    const std::vector<Diagram> diagrams = {{"gate", gateBalls()},
                                           {"random balls", randomBalls(7, 60, 12.0, 0.8, 2.0)},
                                           {"1ubq", toSpheres(readAtomBallsFromPdb(testDataPath("1ubq.pdb")))}};
    for (const Diagram& diagram : diagrams) {
        SCOPED_TRACE(diagram.name);
        BallSetVoronoiDiagramCore core;
        ASSERT_EQ(constructDiagram(diagram.balls, core), BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
        const BallsByX balls(generatorBalls(core));
        std::list<VEdgeCore*> edges;
        core.getEdges(edges);
        int sampledEdges = 0, closedEdges = 0, notTouching = 0, nonEmpty = 0;
        for (const VEdgeCore* edge : edges) {
            const std::vector<Sphere> edgeBalls = sphereBallsOf(*edge);
            if (edgeBalls.size() != 3)
                continue;
            std::vector<Sphere> samples;
            if (edge->isClosed()) {
                sampleClosedVoronoiEdge(*edge, samples);
                ASSERT_EQ(samples.size(), 42u);
                ++closedEdges;
            } else {
                const zq_Point3D& start = dynamic_cast<const VVertexCore*>(edge->getStartVertex())->getTangentSphere().centre;
                const zq_Point3D& end = dynamic_cast<const VVertexCore*>(edge->getEndVertex())->getTangentSphere().centre;
                sampleVoronoiEdgeArc(*edge, start, end, samples);
                ASSERT_TRUE(samples.size() == 21u || (samples.size() == 1u && start == end));
                expectSamePoint(samples.front().centre, start);
                expectSamePoint(samples.back().centre, end);
                std::vector<Sphere> backwards;
                sampleVoronoiEdgeArc(*edge, end, start, backwards);
                ASSERT_EQ(backwards.size(), samples.size());
                for (std::size_t i = 0; i < samples.size(); ++i)
                    expectSamePoint(backwards[i].centre, samples[samples.size() - 1 - i].centre, 1e-7);
            }
            ++sampledEdges;
            for (const Sphere& s : samples) {
                notTouching += !touchesRelatively(edgeBalls, s);
                nonEmpty += !balls.isEmpty(s);
            }
        }
        EXPECT_EQ(notTouching, 0) << "of " << sampledEdges << " edges";
        EXPECT_EQ(nonEmpty, 0) << "of " << sampledEdges << " edges";
        EXPECT_GT(sampledEdges, 0);
        if (std::string(diagram.name) == "gate") {
            EXPECT_GT(closedEdges, 0);
        }
    }
}
