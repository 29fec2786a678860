// Tests of the fallback box: its size and placement around the balls (centred in z as in x and
// y), the links of its face, and its refusal of an empty bounding box.
#include "voronoi/edgetracing/FallbackBox.h"

#include <gtest/gtest.h>

#include <cfloat>

using namespace Q::GeometryTier;

TEST(FallbackBox, OneBallIsEnclosedByTwoVirtualBallsCentredOnIt)
{
    const double r = 1.5;
    zq_dList<BallGenerator> balls;
    zq_dList<VDCell> cells;
    // The pointer is to the entity inside the list, and ball and cell must point at each other
    // before the call. The address is compared again after the virtual balls are added.
    BallGenerator* real = balls.add(BallGenerator(Sphere(zq_Point3D(5, 6, 7), r), 0, nullptr, 42));
    real->cell = cells.add(VDCell(0, real));
    zq_dList<VDFace> faces;
    zq_dList<VDLoop> loops;
    zq_Point3D low(5 - r, 6 - r, 7 - r), high(5 + r, 6 + r, 7 + r);

    // low and high are in-out arguments: they go in as the tight box of the ball and come back
    // widened, so the checks below read the new box.
    VDFace* face = buildFallbackBox(balls, cells, faces, loops, low, high);
    ASSERT_NE(face, nullptr);
    // g is the side of the tight box, here 3. The widened box runs from -25 to 35 in x and from
    // -53 to 67 in z, twice as far in z as in x and y.
    const double g = 2 * r;
    EXPECT_TRUE(low == zq_Point3D(5 - 10 * g, 6 - 10 * g, 7 - 20 * g));
    EXPECT_TRUE(high == zq_Point3D(5 + 10 * g, 6 + 10 * g, 7 + 20 * g));

    // The virtual balls go in front of the real one, so code that takes the first entry as an
    // input ball would get index -3.
    ASSERT_EQ(balls.size, 3);
    BallGenerator& upper = balls.first->entity;
    BallGenerator& lower = balls.first->next->entity;
    EXPECT_EQ(upper.index, -3);
    EXPECT_EQ(lower.index, -2);
    EXPECT_FALSE(upper.isReal());
    EXPECT_EQ(upper.user, nullptr);
    EXPECT_EQ(upper.id, -1);
    EXPECT_DOUBLE_EQ(upper.ball.radius, 10 * g);
    EXPECT_TRUE(lower.ball.centre == zq_Point3D(5, 6, 7 - 20 * g));
    EXPECT_TRUE(upper.ball.centre == zq_Point3D(5, 6, 7 + 20 * g));
    EXPECT_EQ(&balls.last->entity, real);
    // Both virtual balls clear the real ball.
    EXPECT_FALSE(upper.ball.overlaps(real->ball));
    // Each virtual ball has radius 30 and its centre 60 from the real one, which leaves a gap of
    // 60 - 30 - 1.5 = 28.5.
    EXPECT_FALSE(lower.ball.overlaps(real->ball));

    ASSERT_EQ(cells.size, 3);
    EXPECT_EQ(upper.cell, &cells.first->entity);
    EXPECT_EQ(upper.cell->id, -3);
    EXPECT_EQ(lower.cell->id, -2);
    EXPECT_EQ(upper.cell->ball, &upper);
    EXPECT_EQ(face->id, 0);
    EXPECT_EQ(face->firstCell, upper.cell);
    EXPECT_EQ(face->secondCell, lower.cell);
    EXPECT_EQ(upper.cell->findFaceWith(lower.cell), face);
    EXPECT_EQ(lower.cell->findFaceWith(upper.cell), face);
    ASSERT_EQ(loops.size, 1);
    VDLoop* loop = face->getOuterLoop();
    ASSERT_EQ(loop, &loops.first->entity);
    EXPECT_EQ(loop->face, face);
    // The outer loop exists but has no edges, so a walk around it must check for the null first
    // partial edge.
    EXPECT_EQ(loop->count, 0);
    EXPECT_EQ(loop->firstPartialEdge, nullptr);
}

TEST(FallbackBox, AnEmptyBoundingBoxBuildsNothing)
{
    zq_dList<BallGenerator> balls;
    zq_dList<VDCell> cells;
    zq_dList<VDFace> faces;
    zq_dList<VDLoop> loops;
    // Low above high on every axis is what a running minimum and maximum hold before the first
    // ball.
    zq_Point3D low(DBL_MAX, DBL_MAX, DBL_MAX), high(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    EXPECT_EQ(buildFallbackBox(balls, cells, faces, loops, low, high), nullptr);
    EXPECT_EQ(balls.size, 0);
    EXPECT_EQ(cells.size, 0);
    EXPECT_EQ(faces.size, 0);
    EXPECT_EQ(low.x, DBL_MAX);
}

TEST(FallbackBox, APointLikeBallSetStillGetsABoxOfPositiveSize)
{
    zq_dList<BallGenerator> balls;
    zq_dList<VDCell> cells;
    zq_dList<VDFace> faces;
    zq_dList<VDLoop> loops;
    // The box has no extent, so multiples of its side would all be zero. Only signs are checked,
    // not the substitute size.
    zq_Point3D low(1, 1, 1), high(1, 1, 1);
    ASSERT_NE(buildFallbackBox(balls, cells, faces, loops, low, high), nullptr);
    EXPECT_GT(balls.first->entity.ball.radius, 0.0);
    EXPECT_LT(low.z, 1.0);
    EXPECT_GT(high.z, 1.0);
}
