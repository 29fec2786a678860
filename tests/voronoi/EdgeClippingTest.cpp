// Tests of the clipping of unbounded edges: the face quadratic, crossings of an edge with a box,
// the clip box, clipped vertices that are finite, on their edge and on the box, and unbounded edges
// drawn out towards their ends at infinity.
#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/EdgeClipping.h"
#include "voronoi/edgetracing/UnboundedEdgeSamples.h"
#include "voronoi/edgetracing/VDCell.h"
#include "voronoi/edgetracing/VDFace.h"
#include "voronoi/edgetracing/VDLoop.h"
#include "voronoi/edgetracing/VDPartialEdge.h"

#include "foundation/Sphere.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

using namespace Q::GeometryTier;

namespace {

double powerDistance(const zq_Point3D& p, const Sphere& ball)
{
    return p.distance(ball.centre) - ball.radius;
}

bool onBoxBoundary(const zq_Point3D& p, const zq_Point3D& low, const zq_Point3D& high, double tolerance)
{
    const double v[3] = {p.x, p.y, p.z}, lo[3] = {low.x, low.y, low.z}, hi[3] = {high.x, high.y, high.z};
    bool onFace = false;
    for (int a = 0; a < 3; ++a) {
        if (v[a] < lo[a] - tolerance || v[a] > hi[a] + tolerance)
            return false;
        onFace = onFace || std::fabs(v[a] - lo[a]) <= tolerance || std::fabs(v[a] - hi[a]) <= tolerance;
    }
    return onFace;
}

// The point of the edge of three balls (centres in the plane z = 0) whose tangent sphere has radius
// r, below (side -1) or above (side +1) that plane.
zq_Point3D edgePoint(const Sphere balls[3], double r, int side)
{
    zq_Point3D points[2];
    EXPECT_EQ(computeIntersectionPointsOf3Spheres(Sphere(balls[0].centre, balls[0].radius + r),
                                                  Sphere(balls[1].centre, balls[1].radius + r),
                                                  Sphere(balls[2].centre, balls[2].radius + r), points),
              2);
    return (points[0].z > 0) == (side > 0) ? points[0] : points[1];
}

// One unbounded edge of three balls, traced from a finite vertex below the centres' plane towards
// the vertex at infinity above it, with the faces, loops and partial edges that the tracer makes.
struct UnboundedEdge {
    BallGenerator balls[3];
    VDCell cells[3];
    VDFace faces[3];
    VDLoop loops[3];
    VDPartialEdge partialEdges[3];
    zq_dList<VDVertex> vertices;
    zq_dList<VDEdge> edges;
    VDVertex* finite;
    VDVertex* infinite;
    VDEdge* edge;

    UnboundedEdge(const Sphere spheres[3], double vertexRadius, bool infiniteAtStart)
    {
        for (int i = 0; i < 3; ++i) {
            balls[i] = BallGenerator(spheres[i], i, nullptr, i);
            cells[i] = VDCell(i, &balls[i]);
            balls[i].cell = &cells[i];
        }
        Sphere s[3] = {spheres[0], spheres[1], spheres[2]};
        finite = vertices.add(VDVertex(0, false, Sphere(edgePoint(s, vertexRadius, -1), vertexRadius)));
        infinite = vertices.add(VDVertex(1, true, Sphere(zq_Point3D(DBL_MAX, DBL_MAX, DBL_MAX), 0)));
        edge = infiniteAtStart ? edges.add(VDEdge(0, infinite, finite, EdgeType::parabolic))
                               : edges.add(VDEdge(0, finite, infinite, EdgeType::parabolic));
        // Partial edge i lies in the face of the pair (i, i + 1); with orientation 1 its cell is the
        // pair's second ball's. Tracing from the infinite end reverses the ring's order of cells.
        for (int i = 0; i < 3; ++i) {
            int first = infiniteAtStart ? (3 - i) % 3 : i, second = infiniteAtStart ? (2 - i + 3) % 3 : (i + 1) % 3;
            faces[i] = VDFace(i, &cells[second], &cells[first]);
            loops[i] = VDLoop(i, &faces[i], true);
            partialEdges[i] = VDPartialEdge(i, edge);
            partialEdges[i].loop = &loops[i];
            partialEdges[i].orientation = 1;
            partialEdges[i].radialNext = &partialEdges[(i + 1) % 3];
        }
        edge->partialEdge = &partialEdges[0];
    }
};

const Sphere mixedBalls[3] = {Sphere(zq_Point3D(0, 0, 0), 1.0), Sphere(zq_Point3D(4, 0, 0), 1.6),
                              Sphere(zq_Point3D(1, 3.5, 0), 0.8)};
const Sphere equalBalls[3] = {Sphere(zq_Point3D(0, 0, 0), 1.2), Sphere(zq_Point3D(4, 0, 0), 1.2),
                              Sphere(zq_Point3D(1, 3.5, 0), 1.2)};

} // namespace

TEST(EdgeClipping, FaceQuadraticRoots)
{
    const struct {
        double coefficients[3];
        int count;
        double roots[2];
    } cases[] = {
        {{1, -3, 2}, 2, {2, 1}},
        {{-1, 3, -2}, 2, {1, 2}},
        {{0, 3, -2}, 0, {0, 0}},
        {{1, 0, 2.5e-7}, 2, {0, 0}},
        {{1, 0, 2.5e-6}, 0, {0, 0}},
        {{1, 2, 1}, 2, {-1, -1}},
        {{1e-3, 1e3, -1}, 2, {1e-3, -1e6}},
    };
    for (const auto& c : cases) {
        double roots[2] = {0, 0};
        ASSERT_EQ(solveEdgeQuadratic(roots, c.coefficients), c.count) << c.coefficients[0] << " " << c.coefficients[1];
        for (int i = 0; i < c.count; ++i)
            EXPECT_NEAR(roots[i], c.roots[i], 1e-9 * (1 + std::fabs(c.roots[i])));
    }
}

TEST(EdgeClipping, BoxCrossingsLieOnTheEdgeAndOnTheBox)
{
    for (const Sphere* balls : {mixedBalls, equalBalls}) {
        // The frame of the clipping: the smallest ball a point at the origin.
        int smallest = 0;
        for (int i = 1; i < 3; ++i)
            if (balls[i].radius < balls[smallest].radius)
                smallest = i;
        Sphere translated[3];
        int slot = 0;
        for (int i = 0; i < 3; ++i)
            if (i != smallest)
                translated[slot++] = Sphere(balls[i].centre - balls[smallest].centre, balls[i].radius - balls[smallest].radius);
        translated[2] = Sphere(zq_Point3D(), 0.0);
        // A wide box, and a tall narrow one whose side faces the conic leaves through: there the plane
        // of the centres fixes no coordinate of the face, so the solve must pivot to the radius.
        const zq_Point3D boxes[][2] = {{zq_Point3D(-20, -15, -25), zq_Point3D(18, 22, 16)},
                                       {zq_Point3D(-6, -5, -400), zq_Point3D(7, 6, 400)}};
        for (const auto& box : boxes) {
            const zq_Point3D& low = box[0];
            const zq_Point3D& high = box[1];
            zq_dList<zq_Point3D> points;
            intersectEdgeWithBox(translated, low, high, points);
            EXPECT_EQ(points.size, 2) << "the conic leaves the box once on each side of the centres' plane";
            const zq_dListNode<zq_Point3D>* node = points.first;
            for (int i = 0; i < points.size; ++i, node = node->next) {
                const zq_Point3D& p = node->entity;
                EXPECT_TRUE(onBoxBoundary(p, low, high, 1e-9));
                double t = p.magnitude();
                EXPECT_NEAR(powerDistance(p, translated[0]), t, 1e-9 * (1 + t));
                EXPECT_NEAR(powerDistance(p, translated[1]), t, 1e-9 * (1 + t));
                if (high.z == 400 && balls == mixedBalls) {
                    EXPECT_LT(std::fabs(p.z), 400 - 1e-6) << "crossing on a side face";
                }
            }
        }
    }
}

TEST(EdgeClipping, ClipBoxGrowsWithTheFiniteVertices)
{
    zq_dList<VDVertex> vertices;
    vertices.add(VDVertex(0, false, Sphere(zq_Point3D(1, 1, 1), 1)));
    vertices.add(VDVertex(1, true, Sphere(zq_Point3D(DBL_MAX, DBL_MAX, DBL_MAX), 0)));
    zq_Point3D low, high;
    computeClipBox(zq_Point3D(0, 0, 0), zq_Point3D(2, 2, 2), vertices, low, high);
    double h = std::sqrt(12.0) / 2;
    EXPECT_TRUE(low == zq_Point3D(-h, -h, -h));
    EXPECT_TRUE(high == zq_Point3D(2 + h, 2 + h, 2 + h));
    vertices.add(VDVertex(2, false, Sphere(zq_Point3D(10, 0, 0), 1)));
    computeClipBox(zq_Point3D(0, 0, 0), zq_Point3D(2, 2, 2), vertices, low, high);
    double wide = std::sqrt(100.0 + 4 + 4) / 2;
    EXPECT_TRUE(low == zq_Point3D(-wide, -wide, -wide));
    EXPECT_TRUE(high == zq_Point3D(10 + wide, 2 + wide, 2 + wide));
}

TEST(EdgeClipping, VertexAtInfinityMovesToWhereTheEdgeLeavesTheBox)
{
    for (const Sphere* balls : {mixedBalls, equalBalls}) {
        for (bool infiniteAtStart : {false, true}) {
            UnboundedEdge f(balls, 3.0, infiniteAtStart);
            zq_Point3D low, high;
            computeClipBox(zq_Point3D(-1.6, -1.6, -1.6), zq_Point3D(5.6, 4.3, 1.6), f.vertices, low, high);
            EXPECT_EQ(clipInfiniteEdges(f.edges, low, high), 0);
            const Sphere& clipped = f.infinite->sphere;
            ASSERT_TRUE(isFinite(clipped.centre));
            EXPECT_EQ(clipped.radius, 0.0);
            EXPECT_EQ(f.infinite->atInfinity, 1);
            EXPECT_EQ(f.infinite->clippedWithoutCrossing, 0);
            EXPECT_GT(clipped.centre.z, 1e-6) << "beyond the centres' plane, where the edge runs";
            EXPECT_TRUE(onBoxBoundary(clipped.centre, low, high, 1e-9));
            double d0 = powerDistance(clipped.centre, balls[0]);
            EXPECT_NEAR(powerDistance(clipped.centre, balls[1]), d0, 1e-9 * (1 + d0));
            EXPECT_NEAR(powerDistance(clipped.centre, balls[2]), d0, 1e-9 * (1 + d0));
            EXPECT_TRUE(f.finite->sphere.centre == edgePoint(balls, 3.0, -1)) << "the finite vertex stays";
        }
    }
}

TEST(EdgeClipping, AnEdgeWithoutCrossingGetsAFlaggedFinitePointOfTheEdge)
{
    UnboundedEdge f(mixedBalls, 3.0, false);
    // A box wholly below the centres' plane: the edge leaves it only on the wrong side.
    zq_Point3D low(-30, -30, -60), high(30, 30, -20);
    EXPECT_EQ(clipInfiniteEdges(f.edges, low, high), 1);
    const zq_Point3D& p = f.infinite->sphere.centre;
    ASSERT_TRUE(isFinite(p));
    EXPECT_EQ(f.infinite->clippedWithoutCrossing, 1);
    EXPECT_GT(p.z, 0.0);
    double d0 = powerDistance(p, mixedBalls[0]);
    EXPECT_NEAR(powerDistance(p, mixedBalls[1]), d0, 1e-9 * (1 + d0));
    EXPECT_NEAR(powerDistance(p, mixedBalls[2]), d0, 1e-9 * (1 + d0));
}

TEST(EdgeClipping, ABrokenRingIsFlaggedAndNeverLeftAtInfinity)
{
    UnboundedEdge f(mixedBalls, 3.0, false);
    f.partialEdges[1].loop = nullptr;
    zq_Point3D low(-30, -30, -30), high(30, 30, 30);
    EXPECT_EQ(clipInfiniteEdges(f.edges, low, high), 1);
    EXPECT_TRUE(f.infinite->sphere.centre == f.finite->sphere.centre);
    EXPECT_EQ(f.infinite->clippedWithoutCrossing, 1);
}

TEST(EdgeClipping, EdgesWithoutExactlyOneVertexAtInfinityAreLeftAlone)
{
    UnboundedEdge f(mixedBalls, 3.0, false);
    f.edge->atInfinity = 1;
    zq_Point3D low(-30, -30, -30), high(30, 30, 30);
    EXPECT_EQ(clipInfiniteEdges(f.edges, low, high), 0);
    EXPECT_EQ(f.infinite->sphere.centre.x, DBL_MAX);
    f.edge->atInfinity = 0;
    f.infinite->atInfinity = 0;
    EXPECT_EQ(clipInfiniteEdges(f.edges, low, high), 0);
    EXPECT_EQ(f.infinite->sphere.centre.x, DBL_MAX);
}

// Drawn from its finite vertex below the centres' plane, the edge passes its apex and goes out above
// the plane, on the side of its end at infinity, up to the first point far enough; every point lies on
// the edge. An edge without a vertex at infinity, or with a broken ring, is not drawn.
TEST(EdgeClipping, AnUnboundedEdgeIsDrawnFromItsFiniteVertexOutTowardsItsEndAtInfinity)
{
    const double reach = 100.0;
    const auto farEnough = [reach](const zq_Point3D& p) { return p.magnitude() > reach; };
    for (const Sphere* balls : {mixedBalls, equalBalls}) {
        for (bool infiniteAtStart : {false, true}) {
            SCOPED_TRACE(infiniteAtStart);
            UnboundedEdge f(balls, 3.0, infiniteAtStart);
            std::vector<zq_Point3D> points;
            ASSERT_TRUE(sampleEdgeOutToInfinity(*f.edge, farEnough, points));
            if (infiniteAtStart)
                std::reverse(points.begin(), points.end());
            ASSERT_GE(points.size(), 3u);
            EXPECT_TRUE(points.front() == f.finite->sphere.centre);
            EXPECT_GT(points.back().z, 0.0);
            for (std::size_t i = 0; i < points.size(); ++i) {
                EXPECT_EQ(farEnough(points[i]), i + 1 == points.size()) << i;
                const double d0 = powerDistance(points[i], balls[0]);
                EXPECT_NEAR(powerDistance(points[i], balls[1]), d0, 1e-9 * (1 + d0)) << i;
                EXPECT_NEAR(powerDistance(points[i], balls[2]), d0, 1e-9 * (1 + d0)) << i;
                if (i > 0) {
                    EXPECT_GE(points[i].z, points[i - 1].z) << "along the edge, out through its apex: " << i;
                }
            }
        }
    }
    UnboundedEdge bounded(mixedBalls, 3.0, false);
    bounded.infinite->atInfinity = 0;
    UnboundedEdge broken(mixedBalls, 3.0, false);
    broken.partialEdges[1].loop = nullptr;
    for (const UnboundedEdge* f : {&bounded, &broken}) {
        std::vector<zq_Point3D> points;
        EXPECT_FALSE(sampleEdgeOutToInfinity(*f->edge, farEnough, points));
        EXPECT_TRUE(points.empty());
    }
}
