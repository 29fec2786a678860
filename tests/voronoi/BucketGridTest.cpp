// Tests of the bucket grid: its layout over a box, and sphere, cell and plane-walk queries checked
// against brute force over random balls.
#include "voronoi/edgetracing/Bucket.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <random>
#include <set>

using namespace Q::GeometryTier;

namespace {

zq_dList<BallGenerator> randomBalls(unsigned seed, int count, double extent)
{
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> position(0.0, extent);
    std::uniform_real_distribution<double> radius(0.0, 2.5);
    zq_dList<BallGenerator> balls;
    for (int i = 0; i < count; ++i)
        balls.add(BallGenerator(Sphere(zq_Point3D(position(engine), position(engine), position(engine)), radius(engine)),
                                i, nullptr, i));
    return balls;
}

void boundingBox(zq_dList<BallGenerator>& balls, zq_Point3D& low, zq_Point3D& high)
{
    low = zq_Point3D(DBL_MAX, DBL_MAX, DBL_MAX);
    high = zq_Point3D(-DBL_MAX, -DBL_MAX, -DBL_MAX);
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next) {
        const Sphere& s = node->entity.ball;
        low = zq_Point3D(std::min(low.x, s.centre.x - s.radius), std::min(low.y, s.centre.y - s.radius),
                         std::min(low.z, s.centre.z - s.radius));
        high = zq_Point3D(std::max(high.x, s.centre.x + s.radius), std::max(high.y, s.centre.y + s.radius),
                          std::max(high.z, s.centre.z + s.radius));
    }
}

// The grid of cell size 7 over the bounding box of the balls.
bool buildGridOver(zq_dList<BallGenerator>& balls, Bucket& grid)
{
    zq_Point3D low, high;
    boundingBox(balls, low, high);
    return grid.build(7.0, low, high, balls);
}

// The balls that reach the positive side of the plane normal . p + offset = 0 (unit normal), by a test of
// every ball.
std::set<BallGenerator*> aboveByBruteForce(zq_dList<BallGenerator>& balls, const zq_Point3D& normal, double offset)
{
    std::set<BallGenerator*> above;
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        if (dotProduct(normal, node->entity.ball.centre) + offset + node->entity.ball.radius >= -1e-6)
            above.insert(&node->entity);
    return above;
}

// The balls that overlap the query, by a test of every ball.
std::set<BallGenerator*> overlappingByBruteForce(zq_dList<BallGenerator>& balls, const Sphere& query)
{
    std::set<BallGenerator*> overlapping;
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        if (node->entity.ball.overlaps(query))
            overlapping.insert(&node->entity);
    return overlapping;
}

std::set<BallGenerator*> asSet(const Bucket::Batch& batch)
{
    return std::set<BallGenerator*>(batch.begin(), batch.end());
}

void unmarkAll(zq_dList<BallGenerator>& balls)
{
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        node->entity.visitMark = 0;
}

int markedCount(zq_dList<BallGenerator>& balls)
{
    int count = 0;
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        count += node->entity.visitMark;
    return count;
}

// The walk finds every ball that reaches the plane's positive side, takes each ball once, and
// takes no ball whose bounding cube stays wholly on the negative side (cells beyond the plane
// give all their balls).
void expectWalkResult(const Bucket::Batch& collected, const std::set<BallGenerator*>& expected,
                      const zq_Point3D& normal, double offset)
{
    std::set<BallGenerator*> found = asSet(collected);
    EXPECT_EQ(found.size(), collected.size());
    for (BallGenerator* ball : expected)
        EXPECT_EQ(found.count(ball), 1u);
    double cubeReach = std::fabs(normal.x) + std::fabs(normal.y) + std::fabs(normal.z);
    for (BallGenerator* ball : found)
        EXPECT_GE(dotProduct(normal, ball->ball.centre) + offset + cubeReach * ball->ball.radius, -1e-6);
}

} // namespace

TEST(BucketGrid, ExtentsAreWidenedToWholeCellsOnlyWhereNeeded)
{
    zq_dList<BallGenerator> balls;
    balls.add(BallGenerator(Sphere(zq_Point3D(7, 7, 7), 1), 0, nullptr, 0));
    Bucket grid;
    ASSERT_TRUE(grid.build(7.0, zq_Point3D(0, 0, 0), zq_Point3D(14, 10, 21), balls));
    EXPECT_EQ(grid.getCountX(), 2);
    EXPECT_EQ(grid.getCountY(), 2);
    EXPECT_EQ(grid.getCountZ(), 3);
    EXPECT_DOUBLE_EQ(grid.getMinCorner().x, 0.0);
    EXPECT_DOUBLE_EQ(grid.getMaxCorner().x, 14.0);
    EXPECT_DOUBLE_EQ(grid.getMinCorner().y, -2.0);
    EXPECT_DOUBLE_EQ(grid.getMaxCorner().y, 12.0);
    EXPECT_DOUBLE_EQ(grid.getMaxCorner().z, 21.0);
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(grid.getActualCellSize(axis), 7.0, 1e-12);
}

TEST(BucketGrid, NoGridFromAnEmptyOrInfiniteBox)
{
    zq_dList<BallGenerator> none;
    Bucket grid;
    EXPECT_FALSE(grid.build(7.0, zq_Point3D(DBL_MAX, DBL_MAX, DBL_MAX), zq_Point3D(-DBL_MAX, -DBL_MAX, -DBL_MAX), none));
    EXPECT_FALSE(grid.isBuilt());
    zq_dList<BallGenerator> one;
    one.add(BallGenerator(Sphere(zq_Point3D(0, 0, 0), 1), 0, nullptr, 0));
    EXPECT_FALSE(grid.build(7.0, zq_Point3D(-INFINITY, 0, 0), zq_Point3D(1, 1, 1), one));
    EXPECT_FALSE(grid.build(7.0, zq_Point3D(-DBL_MAX, 0, 0), zq_Point3D(DBL_MAX, 1, 1), one));
    EXPECT_FALSE(grid.build(7.0, zq_Point3D(2, 0, 0), zq_Point3D(1, 1, 1), one));
    EXPECT_FALSE(grid.isBuilt());
    Bucket::Batch out;
    EXPECT_EQ(grid.collectOverlapping(out, Sphere(zq_Point3D(0, 0, 0), 5)), 0);
    EXPECT_EQ(int(out.size()), 0);
}

TEST(BucketGrid, APointBoxGetsOneCell)
{
    zq_dList<BallGenerator> balls;
    balls.add(BallGenerator(Sphere(zq_Point3D(3, 3, 3), 0), 0, nullptr, 0));
    Bucket grid;
    ASSERT_TRUE(grid.build(7.0, zq_Point3D(3, 3, 3), zq_Point3D(3, 3, 3), balls));
    EXPECT_EQ(grid.getCountX() * grid.getCountY() * grid.getCountZ(), 1);
}

TEST(BucketGrid, HugeBoxesGetCoarserCellsInsteadOfExhaustingMemory)
{
    zq_dList<BallGenerator> balls = randomBalls(3, 20, 1e5);
    Bucket grid;
    ASSERT_TRUE(buildGridOver(balls, grid));
    EXPECT_LE(double(grid.getCountX()) * grid.getCountY() * grid.getCountZ(), double(1 << 21));
    Bucket::Batch out;
    grid.collectOverlapping(out, balls.first->entity.ball);
    EXPECT_GE(int(out.size()), 1);
}

// A few balls far from the rest (atoms at a placeholder position, or far away by mistake) keep the
// cells fine over the bulk, and every query still finds them: sphere queries near the bulk, at the
// far balls and huge ones reaching both, and plane walks started inside the grid and at a far ball.
TEST(BucketGrid, BallsFarFromTheBulkKeepTheCellsFineAndAreStillFound)
{
    const zq_Point3D far[] = {{1e9, 3, 4}, {9999.999, 9999.999, 9999.999}, {-2e6, -5e5, 7e6}};
    for (const zq_Point3D& place : far) {
        zq_dList<BallGenerator> balls = randomBalls(31, 400, 40.0);
        balls.add(BallGenerator(Sphere(place, 1.5), 400, nullptr, 400));
        balls.add(BallGenerator(Sphere(place + zq_Point3D(2, 0, 1), 1.8), 401, nullptr, 401));
        Bucket grid;
        ASSERT_TRUE(buildGridOver(balls, grid));
        for (int axis = 0; axis < 3; ++axis)
            EXPECT_LT(grid.getActualCellSize(axis), 7.5) << "far ball at " << place.x;

        std::mt19937 engine(32);
        std::uniform_real_distribution<double> position(-5.0, 45.0);
        std::uniform_real_distribution<double> radius(0.0, 9.0);
        std::normal_distribution<double> gauss(0.0, 1.0);
        std::vector<Sphere> queries;
        for (int q = 0; q < 30; ++q)
            queries.push_back(Sphere(zq_Point3D(position(engine), position(engine), position(engine)), radius(engine)));
        const zq_Point3D middle(20, 20, 20);
        const double distance = middle.distance(place);
        queries.push_back(Sphere(place, 3.0));
        queries.push_back(Sphere((middle + place) / 2.0, distance / 2.0));
        queries.push_back(Sphere((middle + place) / 2.0, distance / 2.0 - 30.0));
        for (const Sphere& query : queries) {
            Bucket::Batch out;
            grid.collectOverlappingUnmarked(query, out);
            EXPECT_EQ(asSet(out), overlappingByBruteForce(balls, query))
                << "far ball at " << place.x << ", query radius " << query.radius;
        }

        for (int q = 0; q < 20; ++q) {
            zq_Point3D normal(gauss(engine), gauss(engine), gauss(engine));
            normal.normalize();
            const zq_Point3D through = q % 2 ? place : zq_Point3D(position(engine), position(engine), position(engine));
            const double offset = -dotProduct(normal, through);
            Bucket::Batch collected;
            grid.walkAbovePlane(normal, offset, through, collected, [](Bucket::Batch&) { return false; });
            expectWalkResult(collected, aboveByBruteForce(balls, normal, offset), normal, offset);
            unmarkAll(balls);
        }
    }
}

TEST(BucketGrid, SphereQueriesMatchBruteForce)
{
    for (unsigned seed = 1; seed <= 6; ++seed) {
        zq_dList<BallGenerator> balls = randomBalls(seed, 300, 10.0 + 9.0 * seed);
        Bucket grid;
        ASSERT_TRUE(buildGridOver(balls, grid));
        std::mt19937 engine(100 + seed);
        std::uniform_real_distribution<double> position(-5.0, 15.0 + 9.0 * seed);
        std::uniform_real_distribution<double> radius(0.0, 9.0);
        for (int q = 0; q < 40; ++q) {
            Sphere query(zq_Point3D(position(engine), position(engine), position(engine)), radius(engine));
            const std::set<BallGenerator*> expected = overlappingByBruteForce(balls, query);
            Bucket::Batch out;
            grid.collectOverlapping(out, query);
            EXPECT_EQ(int(out.size()), int(expected.size())) << "no ball is taken twice";
            EXPECT_EQ(asSet(out), expected);
            EXPECT_EQ(markedCount(balls), int(expected.size()));

            Bucket::Batch again;
            grid.collectOverlapping(again, query);
            EXPECT_EQ(int(again.size()), 0) << "marked balls are not taken again";
            unmarkAll(balls);

            Bucket::Batch unmarked;
            grid.collectOverlappingUnmarked(query, unmarked);
            EXPECT_EQ(asSet(unmarked), expected);
            EXPECT_EQ(markedCount(balls), 0);
        }
    }
}

// Queries centred on cell corners and edges, small and large against the cells, and reaching past
// the grid: a query reads a column only as far as its chord over the column, so the ends of the
// chords must not lose a ball.
TEST(BucketGrid, QueriesOnCellBoundariesMatchBruteForce)
{
    // Tiny balls sit in one cell each: a chord cut short misses them.
    zq_dList<BallGenerator> balls = randomBalls(11, 400, 30.0);
    std::mt19937 engine(12);
    std::uniform_real_distribution<double> position(0.0, 30.0);
    for (int n = 0; n < 3000; ++n)
        balls.add(BallGenerator(Sphere(zq_Point3D(position(engine), position(engine), position(engine)), 0.02),
                                400 + n, nullptr, 400 + n));
    zq_Point3D low, high;
    boundingBox(balls, low, high);
    Bucket grid;
    ASSERT_TRUE(grid.build(7.0, low, high, balls));
    const double size[3] = {grid.getActualCellSize(0), grid.getActualCellSize(1), grid.getActualCellSize(2)};
    const double fractions[] = {0.0, 0.5, 1.0};
    const double radii[] = {0.3, 1.0, 3.5, 7.0, 12.0, 40.0};
    for (int i = 0; i <= grid.getCountX(); i += 2)
        for (double fy : fractions)
            for (double fz : fractions)
                for (double r : radii) {
                    const zq_Point3D centre(low.x + i * size[0], low.y + fy * 2 * size[1], low.z + fz * 3 * size[2]);
                    const Sphere query(centre, r);
                    Bucket::Batch out;
                    grid.collectOverlappingUnmarked(query, out);
                    EXPECT_EQ(asSet(out), overlappingByBruteForce(balls, query)) << "centre " << centre.x << " " << centre.y << " " << centre.z
                                                    << " radius " << r;
                }
}

// A sphere of negative radius (a vertex whose centre lies inside its balls) is overlapped by the balls
// that hold its centre deeply enough. Centred on cell boundaries, such a query must still read the
// cells of its centre: its span, turned inside out, used to read no cell at all.
TEST(BucketGrid, QueriesOfNegativeRadiusOnCellBoundariesMatchBruteForce)
{
    zq_dList<BallGenerator> balls = randomBalls(13, 2000, 30.0);
    zq_Point3D low, high;
    boundingBox(balls, low, high);
    Bucket grid;
    ASSERT_TRUE(grid.build(7.0, low, high, balls));
    const double size[3] = {grid.getActualCellSize(0), grid.getActualCellSize(1), grid.getActualCellSize(2)};
    int taken = 0;
    for (int i = 1; i < grid.getCountX(); ++i)
        for (int j = 1; j < grid.getCountY(); ++j)
            for (int k = 1; k < grid.getCountZ(); ++k)
                for (double r : {-0.2, -0.8, -1.5}) {
                    const Sphere query(zq_Point3D(low.x + i * size[0], low.y + j * size[1], low.z + k * size[2]), r);
                    Bucket::Batch out;
                    grid.collectOverlappingUnmarked(query, out);
                    const std::set<BallGenerator*> expected = overlappingByBruteForce(balls, query);
                    EXPECT_EQ(asSet(out), expected) << "corner " << i << " " << j << " " << k << " radius " << r;
                    taken += static_cast<int>(expected.size());
                }
    EXPECT_GT(taken, 0);
}

// Huge query spheres from far away whose surface passes a ball within a hair of the overlap
// tolerance, over balls placed far from the origin: the grid's quick tests must not lose a ball that
// the exact test takes.
TEST(BucketGrid, GrazingQueriesFromFarAwayMatchBruteForce)
{
    zq_dList<BallGenerator> balls = randomBalls(21, 300, 40.0);
    const zq_Point3D shift(-9000.0, 5000.0, 9999.0);
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        node->entity.ball.centre = node->entity.ball.centre + shift;
    Bucket grid;
    ASSERT_TRUE(buildGridOver(balls, grid));
    std::mt19937 engine(22);
    std::normal_distribution<double> gauss(0.0, 1.0);
    const double distances[] = {10.0, 1e3, 1e5, 1e7};
    const double overlaps[] = {1e-6 - 1e-9, 1e-6 + 1e-9, 1e-5, 1e-3};
    int queries = 0;
    node = balls.first;
    for (int i = 0; i < balls.size; i += 7) {
        const Sphere& ball = node->entity.ball;
        for (double distance : distances)
            for (double overlap : overlaps) {
                zq_Point3D away(gauss(engine), gauss(engine), gauss(engine));
                away = away / away.magnitude();
                const Sphere query(ball.centre + distance * away, distance - ball.radius + overlap);
                Bucket::Batch out;
                grid.collectOverlappingUnmarked(query, out);
                EXPECT_EQ(asSet(out), overlappingByBruteForce(balls, query))
                    << "ball " << i << ", distance " << distance << ", overlap " << overlap;
                ++queries;
            }
        for (int step = 0; step < 7 && i + step + 1 < balls.size; ++step)
            node = node->next;
    }
    EXPECT_GT(queries, 500);
}

TEST(BucketGrid, TouchingBallsAreNotTaken)
{
    zq_dList<BallGenerator> balls;
    balls.add(BallGenerator(Sphere(zq_Point3D(0, 0, 0), 1), 0, nullptr, 0));
    balls.add(BallGenerator(Sphere(zq_Point3D(3, 0, 0), 1), 1, nullptr, 1));
    Bucket grid;
    ASSERT_TRUE(grid.build(7.0, zq_Point3D(-1, -1, -1), zq_Point3D(4, 1, 1), balls));
    Bucket::Batch out;
    grid.collectOverlapping(out, Sphere(zq_Point3D(1.5, 0, 0), 0.5 + 1e-7));
    EXPECT_EQ(int(out.size()), 0);
    grid.collectOverlapping(out, Sphere(zq_Point3D(1.5, 0, 0), 0.5 + 1e-5));
    EXPECT_EQ(int(out.size()), 2);
}

TEST(BucketGrid, PlaneWalkReachesEveryBallBeyondThePlane)
{
    std::mt19937 engine(7);
    std::normal_distribution<double> gauss(0.0, 1.0);
    for (unsigned seed = 1; seed <= 8; ++seed) {
        zq_dList<BallGenerator> balls = randomBalls(seed, 250, 13.0 + 7.3 * seed);
        Bucket grid;
        ASSERT_TRUE(buildGridOver(balls, grid));
        for (int q = 0; q < 10; ++q) {
            zq_Point3D normal(gauss(engine), gauss(engine), gauss(engine));
            if (q == 0)
                normal = zq_Point3D(0, 0, seed % 2 ? 1 : -1);
            normal.normalize();
            const Sphere& through = balls.first->entity.ball;
            double offset = -dotProduct(normal, through.centre);
            const std::set<BallGenerator*> expected = aboveByBruteForce(balls, normal, offset);
            Bucket::Batch collected;
            int batches = 0;
            bool ended = grid.walkAbovePlane(normal, offset, through.centre, collected,
                                             [&batches](Bucket::Batch&) {
                                                 ++batches;
                                                 return false;
                                             });
            EXPECT_FALSE(ended);
            EXPECT_GT(batches, 0);
            expectWalkResult(collected, expected, normal, offset);
            unmarkAll(balls);

            Bucket::Batch firstBatchOnly;
            EXPECT_TRUE(grid.walkAbovePlane(normal, offset, through.centre, firstBatchOnly,
                                            [](Bucket::Batch& batch) { return !batch.empty(); }));
            EXPECT_GT(int(firstBatchOnly.size()), 0);
            EXPECT_EQ(markedCount(balls), int(firstBatchOnly.size()));
            unmarkAll(balls);
        }
    }
}

TEST(BucketGrid, PlaneWalkUsesTheActualCellSizeWhereRoundingAddsACell)
{
    // Widened to whole cells, these extents come out a hair above a whole number of cells, so the
    // rounding up adds one more: the cells are then shorter than the size asked for.
    const double lowX = -3.2041, extentX = 49.007, lowY = -1.7793, extentY = 21.111;
    std::mt19937 engine(17);
    std::uniform_real_distribution<double> x(lowX + 2.5, lowX + extentX - 2.5), y(lowY + 2.5, lowY + extentY - 2.5),
        z(0.0, 30.0), radius(0.0, 2.5);
    zq_dList<BallGenerator> balls;
    for (int i = 0; i < 400; ++i)
        balls.add(BallGenerator(Sphere(zq_Point3D(x(engine), y(engine), z(engine)), radius(engine)), i, nullptr, i));
    Bucket grid;
    ASSERT_TRUE(grid.build(7.0, zq_Point3D(lowX, lowY, -2.5), zq_Point3D(lowX + extentX, lowY + extentY, 32.5), balls));
    ASSERT_EQ(grid.getCountX(), 9);
    ASSERT_EQ(grid.getCountY(), 5);
    EXPECT_LT(grid.getActualCellSize(0), 6.5);
    std::normal_distribution<double> gauss(0.0, 1.0);
    for (int q = 0; q < 30; ++q) {
        zq_Point3D normal(gauss(engine), gauss(engine), gauss(engine));
        normal.normalize();
        zq_Point3D through(x(engine), y(engine), z(engine));
        double offset = -dotProduct(normal, through);
        const std::set<BallGenerator*> expected = aboveByBruteForce(balls, normal, offset);
        Bucket::Batch collected;
        grid.walkAbovePlane(normal, offset, through, collected, [](Bucket::Batch&) { return false; });
        expectWalkResult(collected, expected, normal, offset);
        unmarkAll(balls);
    }
}
