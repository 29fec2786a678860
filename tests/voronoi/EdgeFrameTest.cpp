#include "voronoi/edgegeometry/EdgeFrame.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "foundation/SpheresOfRadiusTangentTo3Spheres.h"
#include "support/EdgeSamples.h"

using namespace Q::GeometryTier;

namespace {

const double PI = 4 * std::atan(1.0);

double distanceToPlane(const Plane3D& plane, const zq_Point3D& p) { return dotProduct(plane.getNormal(), p) - plane.d; }

// An arc of an edge from the first tangent sphere's centre (the vertex of the conic) to the point
// where the tangent sphere has the given radius (a quarter turn on a circle), its frame turned so
// that the arc is the shorter way round.
struct ArcOfEdge {
    const char* name;
    Sphere balls[3];
    double endRadius;
};

bool makeArc(const ArcOfEdge& row, EdgeFrame& frame, zq_Point3D& start, zq_Point3D& end)
{
    frame = EdgeFrame(row.balls[0], row.balls[1], row.balls[2]);
    if (frame.tangentSpheres.empty())
        return false;
    start = frame.tangentSpheres[0].centre;
    if (frame.type == EdgeFrame::CIRCLE) {
        end = frame.centrePoint + crossProduct(frame.edgePlane.getNormal(), start - frame.centrePoint);
    } else {
        Sphere spheres[2];
        if (computeSpheresOfRadiusTangentTo3Spheres(row.endRadius, frame.balls, spheres) == 0)
            return false;
        end = spheres[0].centre;
    }
    if (frame.angleFromTo(start, end) > PI)
        frame.edgePlane.flip();
    return true;
}

Sphere scaled(const Sphere& ball, double factor) { return Sphere(factor * ball.centre, factor * ball.radius); }

} // namespace

TEST(EdgeFrame, KnownFrames)
{
    const EdgeFrame straight(Sphere(0, 0, 0, 1), Sphere(2, 0, 0, 1), Sphere(1, 2, 0, 1));
    EXPECT_EQ(straight.type, EdgeFrame::STRAIGHT);
    ASSERT_EQ(straight.tangentSpheres.size(), 1u);
    EXPECT_NEAR(straight.tangentSpheres[0].centre.distance(zq_Point3D(1, 0.75, 0)), 0, 1e-9);
    EXPECT_NEAR(straight.tangentSpheres[0].radius, 0.25, 1e-9);
    EXPECT_NEAR(straight.centrePoint.magnitude(), 0, 1e-12);
    EXPECT_NEAR(straight.edgePlane.getNormal().distance(zq_Point3D(0.6, -0.8, 0)), 0, 1e-9);
    EXPECT_NEAR(straight.edgePlane.d, 0, 1e-12);

    const EdgeFrame circle(Sphere(0, 0, 0, 1), Sphere(3, 0, 0, 0.2), Sphere(6, 0, 0, 1));
    EXPECT_EQ(circle.type, EdgeFrame::CIRCLE);
    ASSERT_EQ(circle.tangentSpheres.size(), 2u);
    for (const Sphere& s : circle.tangentSpheres) {
        EXPECT_NEAR(s.radius, 5.025, 1e-9);
        EXPECT_NEAR(std::fabs(s.centre.y), 5.225, 1e-9);
        EXPECT_NEAR(s.centre.x, 3, 1e-9);
    }
    EXPECT_NEAR(circle.centrePoint.distance(zq_Point3D(3, 0, 0)), 0, 1e-9);
    EXPECT_NEAR(std::fabs(circle.edgePlane.a), 1, 1e-9);
    EXPECT_NEAR(std::fabs(circle.edgePlane.d), 3, 1e-9);

    const EdgeFrame none(Sphere(0, 0, 0, 1), Sphere(1, 0, 0, 1), Sphere(0, 1, 0, 5));
    EXPECT_EQ(none.type, EdgeFrame::NO_TANGENT_SPHERE);
    EXPECT_EQ(none.edgePlane.getNormal().magnitude(), 0);
}

TEST(EdgeFrame, TangentSpheresTouchTheBallsInTheCentresPlane)
{
    for (const BallTriple& triple : EDGE_FRAME_TRIPLES) {
        SCOPED_TRACE(triple.name);
        const EdgeFrame frame(triple.balls[0], triple.balls[1], triple.balls[2]);
        ASSERT_EQ(frame.type, triple.type);
        ASSERT_FALSE(frame.tangentSpheres.empty());
        for (const Sphere& s : frame.tangentSpheres) {
            for (const Sphere& ball : triple.balls)
                EXPECT_NEAR(s.centre.distance(ball.centre), s.radius + ball.radius, 1e-9);
            EXPECT_NEAR(distanceToPlane(frame.centrePlane, s.centre), 0, 1e-9);
            EXPECT_NEAR(distanceToPlane(frame.edgePlane, s.centre), 0, 1e-9);
        }
        // The edge plane is perpendicular to the centres' plane and holds the centre point.
        EXPECT_NEAR(dotProduct(frame.edgePlane.getNormal(), frame.centrePlane.getNormal()), 0, 1e-9);
        EXPECT_NEAR(frame.edgePlane.getNormal().magnitude(), 1, 1e-12);
        EXPECT_NEAR(distanceToPlane(frame.edgePlane, frame.centrePoint), 0, 1e-9);
        EXPECT_NEAR(distanceToPlane(frame.centrePlane, frame.centrePoint), 0, 1e-9);
    }
}

TEST(EdgeFrame, SamplesOfTheEdgeLieInTheEdgePlane)
{
    for (const BallTriple& triple : EDGE_FRAME_TRIPLES) {
        SCOPED_TRACE(triple.name);
        const EdgeFrame frame(triple.balls[0], triple.balls[1], triple.balls[2]);
        const std::vector<EdgeSample> samples = sampleEdgeInOrder(frame, 200);
        ASSERT_GT(samples.size(), 100u);
        for (const EdgeSample& s : samples) {
            for (const Sphere& ball : triple.balls)
                ASSERT_NEAR(s.point.distance(ball.centre), s.radius + ball.radius, 1e-8);
            EXPECT_NEAR(distanceToPlane(frame.edgePlane, s.point), 0, 1e-7) << s.radius;
        }
    }
}

TEST(EdgeFrame, OneSidedCentrePointLiesInsideTheConicForEitherSignOfTheVertexRadius)
{
    for (const BallTriple& triple : EDGE_FRAME_TRIPLES) {
        if (triple.type != EdgeFrame::ONE_SIDED)
            continue;
        SCOPED_TRACE(triple.name);
        const EdgeFrame frame(triple.balls[0], triple.balls[1], triple.balls[2]);
        const zq_Point3D vertex = frame.tangentSpheres[0].centre;
        // Every pair of mirror samples has its midpoint on the axis beyond the vertex, on the
        // same side as the centre point.
        const zq_Point3D axis = frame.centrePoint - vertex;
        ASSERT_GT(axis.magnitude(), 1e-6);
        for (double step : {0.01, 0.5, 3.0}) {
            Sphere pair[2];
            ASSERT_EQ(computeSpheresOfRadiusTangentTo3Spheres(frame.tangentSpheres[0].radius + step, frame.balls, pair), 2);
            const zq_Point3D foot = (pair[0].centre + pair[1].centre) / 2;
            EXPECT_GT(dotProduct(foot - vertex, axis), 0);
            EXPECT_NEAR(crossProduct(foot - vertex, axis.getUnitVector()).magnitude(), 0, 1e-7);
        }
    }
}

TEST(EdgeFrame, TangentDirectionMatchesFiniteDifferences)
{
    for (const BallTriple& triple : EDGE_FRAME_TRIPLES) {
        SCOPED_TRACE(triple.name);
        const EdgeFrame frame(triple.balls[0], triple.balls[1], triple.balls[2]);
        const std::vector<EdgeSample> samples = sampleEdgeInOrder(frame, 400);
        for (size_t i = 1; i + 1 < samples.size(); ++i) {
            const zq_Point3D difference = samples[i + 1].point - samples[i - 1].point;
            if (difference.magnitude() < 1e-9 || difference.magnitude() > 0.05)
                continue;
            const zq_Point3D t = frame.tangentDirectionAt(samples[i].point);
            ASSERT_NEAR(t.magnitude(), 1, 1e-12);
            EXPECT_GT(t.x + t.y + t.z, 0);
            EXPECT_NEAR(crossProduct(t, difference.getUnitVector()).magnitude(), 0, 1e-3) << i;
        }
    }
}

TEST(EdgeFrame, AnglesAboutTheCentrePoint)
{
    const EdgeFrame frame(Sphere(0, 0, 0, 1), Sphere(3, 0, 0, 0.2), Sphere(6, 0, 0, 1));
    const zq_Point3D a(3, 5.225, 0), b(3, 0, 5.225), c(3, -5.225, 0);
    EXPECT_NEAR(frame.angularDistance(a, b), PI / 2, 1e-9);
    EXPECT_NEAR(frame.angularDistance(b, a), PI / 2, 1e-9);
    EXPECT_NEAR(frame.angleFromTo(a, b) + frame.angleFromTo(b, a), 2 * PI, 1e-9);
    EXPECT_NEAR(frame.angleFromTo(a, c), PI, 1e-9);
    // Points off the plane are projected first.
    EXPECT_NEAR(frame.angleFromTo(a + zq_Point3D(4, 0, 0), b - zq_Point3D(2, 0, 0)), frame.angleFromTo(a, b), 1e-9);

    const bool aToBIsCounterClockwise = frame.angleFromTo(a, b) < PI;
    const zq_Point3D start = aToBIsCounterClockwise ? a : b;
    const zq_Point3D end = aToBIsCounterClockwise ? b : a;
    EXPECT_TRUE(frame.isOnArc(start, end, start));
    EXPECT_TRUE(frame.isOnArc(start, end, end));
    const double pastEnd = PI / 2 + 1e-5;
    const zq_Point3D u = (start - frame.centrePoint) / 5.225;
    const zq_Point3D v = (end - frame.centrePoint) / 5.225;
    EXPECT_FALSE(frame.isOnArc(start, end, frame.centrePoint + 5.225 * (std::cos(pastEnd) * u + std::sin(pastEnd) * v)));
    EXPECT_TRUE(frame.isOnArc(start, end, frame.centrePoint + 5.225 * (std::cos(1.0) * u + std::sin(1.0) * v)));
}

// The arc that isOnArc describes, once the frame is oriented from a vertex, is the part of the
// conic whose tangent spheres the fourth balls at the two vertices leave empty.
TEST(EdgeFrame, OrientedFrameDescribesTheArcTheEdgeCovers)
{
    for (const BallTriple& triple : EDGE_FRAME_TRIPLES) {
        SCOPED_TRACE(triple.name);
        const EdgeFrame unoriented(triple.balls[0], triple.balls[1], triple.balls[2]);
        const std::vector<EdgeSample> samples = sampleEdgeInOrder(unoriented, 240);
        for (const EdgeArcFixture& arc : makeEdgeArcFixtures(unoriented, samples)) {
            SCOPED_TRACE(arc.name);
            for (int fromStart = 0; fromStart < 2; ++fromStart) {
                EdgeFrame frame = unoriented;
                ASSERT_TRUE(fromStart ? frame.orientAtVertex(arc.start.point, arc.startBall, true)
                                      : frame.orientAtVertex(arc.end.point, arc.endBall, false));
                for (const EdgeSample& q : samples) {
                    if (arc.isNearAVertex(q))
                        continue;
                    EXPECT_EQ(frame.isOnArc(arc.start.point, arc.end.point, q.point), arc.isFree(q))
                        << q.point.x << " " << q.point.y << " " << q.point.z;
                }
            }
        }
    }
}

// An end of an arc is reached within a length along the edge, whatever the size of the arc: a point
// a little past an end (half the tolerance) is on the arc, one a few tolerances past it is not. The
// arcs run from a conic's vertex, from a thousandth of an Angstrom to ten thousand Angstrom from the
// centre point, and along an ellipse (of a ball of the big world) whose far tangent sphere is 7e7
// across, whose centre point lies so far away that an angle of 1e-6 there is 36 Angstrom.
TEST(EdgeFrame, ArcEndsAreReachedWithinALengthWhateverTheSizeOfTheArc)
{
    const Sphere circle[3] = {Sphere(0, 0, 0, 1), Sphere(3, 0, 0, 0.2), Sphere(6, 0, 0, 1)};
    const ArcOfEdge rows[] = {
        {"circle, radius 5.2", {circle[0], circle[1], circle[2]}, 0},
        {"circle, radius 0.0052", {scaled(circle[0], 1e-3), scaled(circle[1], 1e-3), scaled(circle[2], 1e-3)}, 0},
        {"circle, radius 5225", {scaled(circle[0], 1e3), scaled(circle[1], 1e3), scaled(circle[2], 1e3)}, 0},
        {"one-sided, apart", {Sphere(0, 0, 0, 1), Sphere(4, 0, 0, 1.5), Sphere(1, 3.5, 0, 0.5)}, 3},
        {"one-sided, far along the branch", {Sphere(0, 0, 0, 1), Sphere(4, 0, 0, 1.5), Sphere(1, 3.5, 0, 0.5)}, 300},
        {"ellipse, apart", {Sphere(0, 0, 0, 2.01), Sphere(3.78, 0, 0, 1.3), Sphere(2.71, 0.32, 0, 0.51)}, 0.6},
        {"ellipse of a big-world ball, 7e7 across",
         {Sphere(2.0501089096069336, 2.5241332054138184, 0.23791411519050598, 1.797700047492981),
          Sphere(2.7859630584716797, 4.4214334487915039, 0.39658403396606445, 1.0355772972106934),
          Sphere(21.797092772415322, 35.380864609685787, -10.406091363933969, 1.9974938631057739)},
         27.475514194376576},
    };
    for (const ArcOfEdge& row : rows) {
        SCOPED_TRACE(row.name);
        EdgeFrame frame;
        zq_Point3D start, end;
        ASSERT_TRUE(makeArc(row, frame, start, end));
        const double tolerance = arcEndTolerance(row.balls);
        EXPECT_TRUE(frame.isOnArc(start, end, start));
        EXPECT_TRUE(frame.isOnArc(start, end, end));
        EXPECT_TRUE(frame.isOnArc(start, end, alongEdge(frame, start, 4 * tolerance))) << "just inside the start";
        EXPECT_TRUE(frame.isOnArc(start, end, alongEdge(frame, end, -4 * tolerance))) << "just inside the end";
        EXPECT_TRUE(frame.isOnArc(start, end, alongEdge(frame, start, -tolerance / 2))) << "within reach before the start";
        EXPECT_TRUE(frame.isOnArc(start, end, alongEdge(frame, end, tolerance / 2))) << "within reach past the end";
        EXPECT_FALSE(frame.isOnArc(start, end, alongEdge(frame, start, -4 * tolerance))) << "just before the start";
        EXPECT_FALSE(frame.isOnArc(start, end, alongEdge(frame, end, 4 * tolerance))) << "just past the end";
    }
}
