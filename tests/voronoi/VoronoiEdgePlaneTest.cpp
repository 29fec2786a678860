/*
 * Checks that the frame and the plane derived from a Voronoi edge pick the part of its conic that
 * lies between its two vertices. The conic of three balls is sampled first and cut into arcs by
 * fourth balls, which settles for each sample whether it belongs to the arc. EdgeStar then builds
 * just enough topology around such an arc for setFromEdge and computeVoronoiEdgePlane to work from
 * the edge alone, and their answers are compared with the samples. A second test covers edges
 * without vertices, with a cell at infinity, or with no vertex that tells the direction.
 */
#include "voronoi/edgegeometry/VoronoiEdgePlane.h"

#include <cmath>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "support/EdgeSamples.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

using namespace Q::CoreTier;
using namespace Q::GeometryTier;

namespace {

// A diagram core that holds one edge of three cells (balls given, or a cell without generator),
// its vertices with their tangent spheres, and at each vertex one further edge of two of the
// three cells and the vertex's fourth cell, so that the edge's opposite cells are those cells.
class EdgeStar {
public:
    BallSetVoronoiDiagramCore core;
    // Belongs to core, like every entity made here, and is valid only as long as the star exists.
    VEdgeCore* edge;

    // A null ball pointer makes a cell without generator (the cell at infinity).
    EdgeStar(const Sphere* balls[3], const EdgeSample* start, const Sphere* startBall, const EdgeSample* end,
             const Sphere* endBall)
    {
        VCellCore* cells[3];
        for (int i = 0; i < 3; ++i)
            cells[i] = makeCell(balls[i]);
        // The edge must be made before the vertices, because attachVertex links each vertex to
        // this member.
        edge = makeEdge(cells[0], cells[1], cells[2]);
        // A null sample leaves this end of the edge without a vertex, and its ball is then
        // ignored. A sample with a null ball gives a vertex whose fourth cell is the one at
        // infinity.
        if (start != nullptr)
            attachVertex(start, startBall, cells, true);
        if (end != nullptr)
            attachVertex(end, endBall, cells, false);
    }

private:
    VCellCore* makeCell(const Sphere* ball)
    {
        VCellCore* cell = core.createCell(0);
        if (ball != nullptr) {
            auto* generator = dynamic_cast<BallGeneratorCore*>(core.createGenerator());
            generator->setBall(*ball);
            generator->setCell(cell);
            cell->setGenerator(generator);
        }
        return cell;
    }

    // An edge whose ring of partial edges has the cells a, b, c on its sides, in that order.
    VEdgeCore* makeEdge(VCellCore* a, VCellCore* b, VCellCore* c)
    {
        VEdgeCore* e = core.createEdge(0);
        VCellCore* sides[3] = {a, b, c};
        VPartialEdgeCore* ring[3];
        for (int i = 0; i < 3; ++i) {
            VFaceCore* face = core.createFace(0);
            // Partial edge i lies on the face between side i + 1 and side i, which gives the pairs
            // b and a, c and b, a and c. Each cell is the second cell of exactly one face, so the
            // ring passes the cells in the order a, b, c.
            face->setFirstCell(sides[(i + 1) % 3]);
            face->setSecondCell(sides[i]);
            VLoopCore* loop = core.createLoop(0);
            loop->setFace(face);
            face->setOuterLoop(loop);
            ring[i] = core.createPartialEdge(0);
            ring[i]->setEdge(e);
            ring[i]->setLoop(loop);
            ring[i]->setOrientation(true);
            // The loop consists of this one partial edge, so it is its own neighbour in both
            // directions and a walk around the loop ends after one step.
            ring[i]->setPreviousInLoop(ring[i]);
            ring[i]->setNextInLoop(ring[i]);
            loop->setFirstPartialEdge(ring[i]);
            sides[i]->addFace(face);
        }
        // The ring can be closed only now, because each partial edge needs its successor, which
        // did not exist yet in the loop above.
        for (int i = 0; i < 3; ++i)
            ring[i]->setNextAroundEdge(ring[(i + 1) % 3]);
        e->setPartialEdge(ring[0]);
        return e;
    }

    void attachVertex(const EdgeSample* sample, const Sphere* fourthBall, VCellCore* cells[3], bool isStart)
    {
        VVertexCore* vertex = core.createVertex(0);
        vertex->setTangentSphere(Sphere(sample->point, sample->radius));
        // The further edge shares cells 0 and 1 with the main edge but has the fourth cell in
        // place of cell 2. The fourth cell is thus the only one at this vertex that the main edge
        // does not touch, which is how it can be found.
        VEdgeCore* other = makeEdge(cells[0], cells[1], makeCell(fourthBall));
        vertex->addEdge(edge);
        vertex->addEdge(other);
        if (isStart) {
            edge->setStartVertex(vertex);
            other->setStartVertex(vertex);
        } else {
            edge->setEndVertex(vertex);
            // The further edge starts at the vertex in both branches; only the main edge tells its
            // two ends apart. The far end of the further edge stays without a vertex.
            other->setStartVertex(vertex);
        }
    }
};

// The centres of the first two balls are 1.5 apart while their radii add up to 3.2, so these balls
// overlap deeply.
const Sphere OVERLAPPING[3] = {Sphere(0, 0, 0, 1.7), Sphere(1.5, 0, 0, 1.5), Sphere(0.7, 1.3, 0, 1.6)};

// The triples range from equal and separate balls to overlapping ones. In the fourth the centres
// are in line with equal outer balls, so the conic is a circle in the plane x = 3: its radius h
// satisfies sqrt(9 + h * h) - 1 = h - 0.2, which gives h = 5.225. The last triple lies in the
// plane x = 1 instead of z = 0.
const Sphere TRIPLES[][3] = {
    {Sphere(0, 0, 0, 1), Sphere(2, 0, 0, 1), Sphere(1, 2, 0, 1)},
    {Sphere(0, 0, 0, 1.7), Sphere(1.5, 0, 0, 1.5), Sphere(0.7, 1.3, 0, 1.6)},
    {Sphere(0, 0, 0, 1), Sphere(4, 0, 0, 1.5), Sphere(1, 3.5, 0, 0.5)},
    {Sphere(0, 0, 0, 1), Sphere(3, 0, 0, 0.2), Sphere(6, 0, 0, 1)},
    {Sphere(0, 0, 0, 2.23), Sphere(3.49, 0, 0, 2.16), Sphere(1.68, 0.48, 0, 0.65)},
    {Sphere(1, 2, 3, 2.01), Sphere(1, 5.78, 3, 1.3), Sphere(1, 4.71, 3.32, 0.51)},
};

} // namespace

// On every edge cut off by fourth balls: the frame set from the edge and the edge plane both put
// exactly the free part of the conic between the start and the end vertex.
TEST(VoronoiEdgePlane, FrameAndPlaneFromAnEdgeDescribeTheArcItCovers)
{
    for (const auto& triple : TRIPLES) {
        SCOPED_TRACE(triple[2].radius);
        // This frame knows only the three balls and so describes the conic without saying which
        // part an edge covers. It supplies the samples and the expected type.
        const EdgeFrame unoriented(triple[0], triple[1], triple[2]);
        const std::vector<EdgeSample> samples = sampleEdgeInOrder(unoriented, 200);
        for (const EdgeArcFixture& arc : makeEdgeArcFixtures(unoriented, samples)) {
            SCOPED_TRACE(arc.name);
            const Sphere* balls[3] = {&triple[0], &triple[1], &triple[2]};
            EdgeStar star(balls, &arc.start, &arc.startBall, &arc.end, &arc.endBall);
            EdgeFrame frame;
            ASSERT_TRUE(frame.setFromEdge(*star.edge));
            EXPECT_EQ(frame.type, unoriented.type);
            Plane3D plane;
            zq_Point3D reference;
            ASSERT_TRUE(computeVoronoiEdgePlane(*star.edge, plane, reference));
            // The reference point settles which way round the normal angles are counted from the
            // start vertex. If the end vertex is at 2.0, a sample at 1.5 is on the arc and one at
            // 4.0 is not.
            const double arcAngle = plane.angleAroundNormal(arc.start.point, reference, arc.end.point);
            for (const EdgeSample& q : samples) {
                // This is tested before samples near a vertex are skipped, since the whole conic
                // lies in the plane, including the part outside the arc.
                EXPECT_NEAR(dotProduct(plane.getNormal(), q.point) - plane.d, 0, 1e-7);
                // Close to a vertex, rounding may put a sample on either side of the end of the
                // arc, so neither answer could be required.
                if (arc.isNearAVertex(q))
                    continue;
                EXPECT_EQ(frame.isOnArc(arc.start.point, arc.end.point, q.point), arc.isFree(q));
                const double angle = plane.angleAroundNormal(arc.start.point, reference, q.point);
                EXPECT_EQ(angle < arcAngle, arc.isFree(q)) << angle << " " << arcAngle;
            }
        }
    }
}

TEST(VoronoiEdgePlane, OnlyBoundedEdgesWithVerticesSucceed)
{
    const EdgeFrame unoriented(OVERLAPPING[0], OVERLAPPING[1], OVERLAPPING[2]);
    const std::vector<EdgeSample> samples = sampleEdgeInOrder(unoriented, 200);
    const std::vector<EdgeArcFixture> arcs = makeEdgeArcFixtures(unoriented, samples);
    ASSERT_FALSE(arcs.empty());
    const EdgeArcFixture& arc = arcs[0];
    Plane3D plane;
    plane.d = 7;
    zq_Point3D reference(1, 2, 3);

    const Sphere* balls[3] = {&OVERLAPPING[0], &OVERLAPPING[1], &OVERLAPPING[2]};
    EdgeStar closed(balls, nullptr, nullptr, nullptr, nullptr);
    EdgeFrame frame;
    EXPECT_FALSE(frame.setFromEdge(*closed.edge));
    // The call fails for lack of vertices, but the type follows from the three balls and is set
    // all the same.
    EXPECT_EQ(frame.type, EdgeFrame::ONE_SIDED);
    EXPECT_FALSE(computeVoronoiEdgePlane(*closed.edge, plane, reference));

    const Sphere* withInfinity[3] = {&OVERLAPPING[0], &OVERLAPPING[1], nullptr};
    EdgeStar unbounded(withInfinity, &arc.start, &arc.startBall, &arc.end, &arc.endBall);
    // A new frame is needed here: the one above already holds ONE_SIDED from the failed call and
    // would hide whether this call sets a type.
    EdgeFrame untouched;
    EXPECT_FALSE(untouched.setFromEdge(*unbounded.edge));
    EXPECT_EQ(untouched.type, EdgeFrame::NO_TANGENT_SPHERE);
    EXPECT_FALSE(computeVoronoiEdgePlane(*unbounded.edge, plane, reference));

    // A start vertex whose fourth cell is the cell at infinity: the end vertex orients instead.
    EdgeStar endOnly(balls, &arc.start, nullptr, &arc.end, &arc.endBall);
    // The frame is used again after a failed call on another edge, so setFromEdge must not depend
    // on what was left in it.
    ASSERT_TRUE(frame.setFromEdge(*endOnly.edge));
    ASSERT_TRUE(computeVoronoiEdgePlane(*endOnly.edge, plane, reference));
    for (const EdgeSample& q : samples) {
        if (!arc.isNearAVertex(q)) {
            // The arc must be the same as if the start vertex had given the direction, because
            // leaving out its fourth ball does not move the vertices.
            EXPECT_EQ(frame.isOnArc(arc.start.point, arc.end.point, q.point), arc.isFree(q));
        }
    }

    // Neither vertex tells the direction.
    EdgeStar neither(balls, &arc.start, nullptr, &arc.end, nullptr);
    EXPECT_FALSE(frame.setFromEdge(*neither.edge));
    // The successful call above has overwritten both results, so the marks 7 and (1, 2, 3) are set
    // again. They show below that a failing call leaves the caller's plane and reference point
    // alone.
    plane = Plane3D();
    plane.d = 7;
    reference = zq_Point3D(1, 2, 3);
    EXPECT_FALSE(computeVoronoiEdgePlane(*neither.edge, plane, reference));
    EXPECT_EQ(plane.d, 7);
    EXPECT_EQ(reference.x, 1);
}
