// The diagram cores and generators: id numbering, purge, construction entry points, generator order,
// cell location, distances and reference counts.
#include <cmath>
#include <limits>
#include <list>
#include <typeinfo>

#include <gtest/gtest.h>

#include "support/VoronoiFixtures.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

using namespace Q::CoreTier;
using namespace VoronoiFixtures;

// An id of 0 means one more than the id of the last entity in that kind's own list, or 0 when the
// list is empty. After the cell with id 7 the next is therefore 8, while vertices still start at
// 0.
TEST(VoronoiDiagramCoreIds, ZeroAsksForTheIdAfterTheLastEntity)
{
    BallSetVoronoiDiagramCore core;
    EXPECT_EQ(core.createCell(0)->getId(), 0);
    EXPECT_EQ(core.createCell(0)->getId(), 1);
    EXPECT_EQ(core.createCell(0)->getId(), 2);
    EXPECT_EQ(core.createCell(7)->getId(), 7);
    EXPECT_EQ(core.createCell(0)->getId(), 8);
    EXPECT_EQ(core.createVertex(0)->getId(), 0);
    // A negative id is taken as given, and the next request counts on from it: -1 + 1 = 0. The
    // first vertex already has id 0, so ids need not be unique and must not be used as keys
    // without care.
    EXPECT_EQ(core.createVertex(-1)->getId(), -1);
    EXPECT_EQ(core.createVertex(0)->getId(), 0);
    EXPECT_EQ(core.getEntityStore().countCells(), 5);
    EXPECT_EQ(core.getEntityStore().countVertices(), 3);
}

TEST(VoronoiDiagramCoreIds, PurgeFreesMarkedEntitiesAndKeepsTheNumbering)
{
    BallSetVoronoiDiagramCore core;
    VEdgeCore* kept = core.createEdge(0);
    VEdgeCore* dropped = core.createEdge(0);
    VEdgeCore* last = core.createEdge(0);
    // Marking alone removes nothing; the entities stay in their lists until purgeDeleted runs.
    // After that call dropped and last must not be used again.
    dropped->setDeleted(true);
    last->setDeleted(true);
    core.createPartialEdge(0)->setDeleted(true);
    core.purgeDeleted();
    EXPECT_EQ(core.getEntityStore().countEdges(), 1);
    EXPECT_EQ(core.getEntityStore().getEdges().front(), kept);
    EXPECT_EQ(core.getEntityStore().countPartialEdges(), 0);
    // The numbering follows the last survivor: kept has id 0, so the new edge gets 1 although 1
    // and 2 were given out before. The partial edge list is empty after the purge and starts again
    // at 0.
    EXPECT_EQ(core.createEdge(0)->getId(), 1);
    EXPECT_EQ(core.createPartialEdge(0)->getId(), 0);
}

TEST(VoronoiDiagramCoreEntries, ConstructionsThatAreNotAvailableBuildNothingAndSaySo)
{
    BallSetVoronoiDiagramCore core;
    // The core is filled first so that the zero counts below show that a refused construction also
    // clears the diagram that was there. Only the first pass of the loop tests this; the second
    // starts from an empty core.
    buildLensDiagram(core);
    std::list<InputBall> balls(2);
    balls.back().x = 3.0;
    balls.front().r = balls.back().r = 1.0;
    for (int option : {2, -1}) {
        EXPECT_EQ(core.constructFromBalls(balls, option), BallSetVoronoiDiagramCore::CONSTRUCTION_NOT_BUILT);
        EXPECT_EQ(core.getEntityStore().countAll(), 0);
        EXPECT_TRUE(core.getGenerators().empty());
        // The step times keep their full length of STEP_COUNT zeros, so callers can index them by
        // step even after a refusal.
        EXPECT_EQ(core.getStepTimes(), std::vector<double>(BallSetVoronoiDiagramCore::STEP_COUNT, 0.0));
    }
}

TEST(BallGenerator, DistanceToABallIsTheGapOrZero)
{
    struct Case {
        double x, r, otherR, gap;
    };
    // The gap is the centre distance minus both radii, cut off at zero: 3 - 1 - 1 = 1, but 0 - 2 -
    // 1 = -3 gives 0.
    const Case cases[] = {
        {3.0, 1.0, 1.0, 1.0},        // apart
        {2.0, 1.0, 1.0, 0.0},        // touching
        {1.0, 1.0, 1.0, 0.0},        // overlapping
        {2.0000005, 1.0, 1.0, 0.0},  // gap within the tolerance
        {0.0, 2.0, 1.0, 0.0},        // one inside the other
    };
    for (const Case& c : cases) {
        BallGeneratorCore generator;
        generator.setBall(Sphere(0, 0, 0, c.r));
        // The bound of 1e-12 is far below the 5e-7 gap of the fourth case, so that case fails
        // unless the gap is set to zero exactly rather than returned as it is.
        EXPECT_NEAR(generator.distanceToBall(Sphere(c.x, 0, 0, c.otherR)), c.gap, 1e-12) << c.x;
    }
    BallGeneratorCore generator;
    generator.setBall(Sphere(1, 0, 0, 2));
    // The distance to a point is signed, unlike the one to a ball: 5 - 2 = 3 outside and 0 - 2 =
    // -2 at the centre.
    EXPECT_DOUBLE_EQ(generator.distanceToPoint(zq_Point3D(1, 0, 5)), 3.0);
    EXPECT_DOUBLE_EQ(generator.distanceToPoint(zq_Point3D(1, 0, 0)), -2.0);
    EXPECT_EQ(generator.getCenter(), zq_Point3D(1, 0, 0));
    EXPECT_EQ(generator.getBallId(), -1);
    EXPECT_EQ(generator.getUserData(), nullptr);
}

namespace {
// The smallest generator that is not a BallGeneratorCore, needed only as a wrong argument for
// copyFrom; its return values play no part.
class PointGenerator : public Generator {
public:
    zq_Point3D getCenter() const override { return zq_Point3D(); }
    void copyFrom(const Generator&) override {}
    double distanceToBall(const Sphere&) const override { return 0.0; }
    double distanceToPoint(const zq_Point3D&) const override { return 0.0; }
};
}  // namespace

TEST(BallGenerator, CopiesDataButNotLinksAndRefusesOtherGenerators)
{
    BallGeneratorCore source;
    source.setBall(Sphere(1, 2, 3, 4));
    source.setBallId(17);
    source.setUserData(ballUserData(1));
    // The source is linked to a cell so that the null link of the copy means something. A copied
    // link would leave two generators claiming one cell.
    VCellCore cell;
    source.setCell(&cell);
    BallGeneratorCore copy;
    copy.copyFrom(source);
    EXPECT_EQ(copy.getBall().centre, zq_Point3D(1, 2, 3));
    EXPECT_EQ(copy.getBall().radius, 4.0);
    EXPECT_EQ(copy.getBallId(), 17);
    EXPECT_EQ(copy.getUserData(), ballUserData(1));
    EXPECT_EQ(copy.getCell(), nullptr);
    copy.copyFrom(copy);
    EXPECT_EQ(copy.getBallId(), 17);
    PointGenerator other;
    // The id is read again after the throw because a refused copy must leave the target as it was.
    EXPECT_THROW(copy.copyFrom(other), std::bad_cast);
    EXPECT_EQ(copy.getBallId(), 17);
}

TEST(SortGenerators, LargerBallsFirstThenLargerCoordinatesWithEqualBallsInListOrder)
{
    BallSetVoronoiDiagramCore core;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN compares false with every number, so a plain comparison of radii would not be a valid
    // sort order. The ball with that radius is expected last, behind all balls with a usable
    // radius.
    const Sphere balls[] = {Sphere(0, 0, 0, 1.5), Sphere(0, 0, 0, 1.8), Sphere(2, 0, 0, 1.5),
                            Sphere(0, 0, 0, nan), Sphere(0, 0, 0, 1.5), Sphere(0, 5, 0, 1.5)};
    std::vector<BallGeneratorCore*> made;
    for (const Sphere& ball : balls) {
        BallGeneratorCore* generator = dynamic_cast<BallGeneratorCore*>(core.createGenerator());
        generator->setBall(ball);
        made.push_back(generator);
    }
    core.sortGenerators();
    // Radius 1.8 comes first. Among the balls of radius 1.5, x = 2 precedes x = 0, then y = 5
    // precedes y = 0, and the two equal balls made[0] and made[4] keep the order in which they
    // were created.
    const std::vector<BallGeneratorCore*> expected = {made[1], made[2], made[5], made[0], made[4], made[3]};
    EXPECT_EQ(core.getSortedGenerators(), expected);
}

TEST(LocateCell, WalksFromTheFirstCellToACloserNeighbourOnlyWhenStrictlyCloser)
{
    BallSetVoronoiDiagramCore core;
    const LensDiagram d = buildLensDiagram(core);  // A at x = 0, B at x = 1.5, both of radius 1
    // At x = 1.4 the signed distances are 0.4 to A and -0.9 to B, so the walk moves to B. At x =
    // 0.75 both are -0.25, and the tie keeps the starting cell A.
    EXPECT_EQ(core.locateCell(zq_Point3D(1.4, 0, 0)), d.b);
    EXPECT_EQ(core.locateCell(zq_Point3D(0.75, 0, 0)), d.a);
    EXPECT_EQ(core.locateCell(zq_Point3D(-3, 0, 0)), d.a);
}

TEST(LocateCell, FindsTheCellOfEveryBallCentre)
{
    BallSetVoronoiDiagramCore core;
    const FiveCellDiagram d = buildFiveCellDiagram(core);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(core.locateCell(fiveCellBall(i).centre), d.cell[i]);
    }
}

TEST(LocateCell, StartsAtACellWithFacesAndGivesNullWithoutGenerators)
{
    BallSetVoronoiDiagramCore empty;
    EXPECT_EQ(empty.locateCell(zq_Point3D()), nullptr);

    BallSetVoronoiDiagramCore core;
    // A ball without faces comes first in the cell list; the walk must not start there.
    VCellCore* isolated = core.createCell(10);
    BallGeneratorCore* generator = dynamic_cast<BallGeneratorCore*>(core.createGenerator());
    generator->setBall(Sphere(50, 0, 0, 1));
    // The link between generator and cell is stored on both sides and is set here on both. The
    // cell gets no face, so a walk that began in it would have no neighbour to move to.
    generator->setCell(isolated);
    isolated->setGenerator(generator);
    const LensDiagram d = buildLensDiagram(core);
    EXPECT_EQ(core.locateCell(zq_Point3D(1.4, 0, 0)), d.b);
}

TEST(ReferenceCount, TheLastReleaseDeletesTheCore)
{
    // The core must live on the heap because release deletes it. The count starts at 1 for the
    // creator, goes to 2 and back to 1, and the second release brings it to 0, after which the
    // pointer is invalid.
    BallSetVoronoiDiagramCore* core = new BallSetVoronoiDiagramCore();
    buildFiveCellDiagram(*core);
    EXPECT_EQ(core->getReferenceCount(), 1);
    core->addReference();
    core->release();
    EXPECT_EQ(core->getReferenceCount(), 1);
    core->release();  // deleted here; the sanitizer build reports a leak otherwise
}
