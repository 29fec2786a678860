// The whole conversion of a traced Voronoi diagram: step times, beta-sorted arrays of real simplexes
// only, sorted generators, and a core rebuilt in place keeping no entry of its first build.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/cores/InputBall.h"

using namespace Q::CoreTier;

namespace {

std::list<InputBall> randomInput(unsigned seed, int count)
{
    // The seed fixes the engine's numbers, but the standard leaves the distributions' arithmetic
    // to the library. Tests should therefore check properties that hold for any input of this
    // kind, not particular coordinates.
    std::mt19937 engine(seed);
    std::uniform_real_distribution<double> coordinate(0.0, 10.0);
    std::uniform_real_distribution<double> radius(0.8, 1.8);
    std::list<InputBall> balls;
    for (int i = 0; i < count; ++i) {
        InputBall ball;
        ball.x = coordinate(engine);
        ball.y = coordinate(engine);
        ball.z = coordinate(engine);
        ball.r = radius(engine);
        // Ids run from 0 to count - 1 in list order, so they are unique within one input.
        ball.id = i;
        balls.push_back(ball);
    }
    return balls;
}

}  // namespace

TEST(QuasiTriangulationConversion, StepTimesSortedArraysAndGenerators)
{
    BallSetVoronoiDiagramCore vd;
    ASSERT_EQ(vd.constructFromBalls(randomInput(11u, 50), BallSetVoronoiDiagramCore::BY_EDGE_TRACING),
              BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    QuasiTriangulationCore qt;
    qt.convertFromVoronoiDiagram(vd);

    const std::vector<double>& times = qt.getStepTimes();
    ASSERT_EQ(times.size(), static_cast<std::size_t>(QuasiTriangulationCore::STEP_COUNT));
    // Only these steps may hold a time. The others must be exactly 0.0, not merely small, while
    // the ones listed here are only required not to be negative, since a quick step can measure as
    // 0.
    const std::set<int> written = {0, 1, 12, 15, 16, 18, 20, 22, 23};
    for (int i = 0; i < QuasiTriangulationCore::STEP_COUNT; ++i) {
        EXPECT_GE(times[i], 0.0);
        if (written.count(i) == 0) {
            EXPECT_EQ(times[i], 0.0) << "step " << i;
        }
    }
    // Step 0 is the total of steps 1, 12, 22 and 23. Steps 15, 16, 18 and 20 are written too but
    // do not enter the sum, so a new timed step needs a decision on whether it belongs here.
    EXPECT_DOUBLE_EQ(times[0], times[1] + times[12] + times[22] + times[23]);

    // One entry for each of the 50 balls; a virtual vertex that slipped into either array would
    // make it 51.
    EXPECT_EQ(qt.getSortedGenerators().size(), 50u);
    EXPECT_EQ(qt.getBetaSortedVertices().size(), 50u);
    const QTVertexCore* virtualVertex = qt.findVirtualVertex();
    std::size_t realCells = 0;
    for (const DCell* cell : qt.getEntityStore().getCells()) {
        // A cell that touches the virtual vertex is not a real simplex, so it adds nothing to the
        // count expected of the sorted array.
        realCells += cell->hasVertex(virtualVertex) ? 0 : 1;
    }
    EXPECT_EQ(qt.getBetaSortedCells().size(), realCells);
    for (const QTFaceCore* face : qt.getBetaSortedFaces()) {
        EXPECT_FALSE(face->hasVertex(virtualVertex));
    }
    for (const QTEdgeCore* edge : qt.getBetaSortedEdges()) {
        EXPECT_FALSE(edge->hasEnd(virtualVertex));
    }
}

TEST(QuasiTriangulationConversion, RebuildingACoreInPlaceKeepsOnlyTheNewEntities)
{
    BallSetVoronoiDiagramCore first;
    ASSERT_EQ(first.constructFromBalls(randomInput(5u, 40), BallSetVoronoiDiagramCore::BY_EDGE_TRACING),
              BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    // The second input is smaller than the first, 30 balls against 40, so entries kept from the
    // first build would show up in the counts below.
    BallSetVoronoiDiagramCore second;
    ASSERT_EQ(second.constructFromBalls(randomInput(6u, 30), BallSetVoronoiDiagramCore::BY_EDGE_TRACING),
              BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    QuasiTriangulationCore qt;
    qt.convertFromVoronoiDiagram(first);
    qt.convertFromVoronoiDiagram(second);
    const EntityPointerList<DCell>& cells = qt.getEntityStore().getCells();
    const std::set<const DCell*> live(cells.begin(), cells.end());
    // Each sorted cell is looked up by its address among the cells the store holds now; an entry
    // from the first build would not be found there.
    for (const QTCellCore* cell : qt.getBetaSortedCells()) {
        EXPECT_EQ(live.count(cell), 1u);
    }
    EXPECT_EQ(qt.getBetaSortedVertices().size(), 30u);
    EXPECT_EQ(qt.getSortedGenerators().size(), 30u);
    EXPECT_EQ(qt.getStepTimes().size(), static_cast<std::size_t>(QuasiTriangulationCore::STEP_COUNT));
}

TEST(QuasiTriangulationConversion, ADiagramThatHoldsTheBigWorldIsNotTakenForADiagramOfAtoms)
{
    BallSetVoronoiDiagramCore vd;
    ASSERT_EQ(vd.constructFromBalls(randomInput(12u, 20), BallSetVoronoiDiagramCore::BY_INCREMENTAL_INSERTION),
              BallSetVoronoiDiagramCore::CONSTRUCTION_OK);
    // Guards the premise of the test: if incremental insertion left no big world behind, the
    // refusal below would prove nothing.
    ASSERT_TRUE(vd.holdsBigWorld());
    QuasiTriangulationCore qt;
    // The capture covers the conversion alone and ends before the first expectation, so that
    // failure reports do not land in the captured text.
    testing::internal::CaptureStderr();
    const bool converted = qt.convertFromVoronoiDiagram(vd);
    const std::string message = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(converted);
    // A refused conversion must leave the core as empty as it was, with no vertices, cells or
    // generators from a build that stopped halfway.
    EXPECT_TRUE(qt.getEntityStore().getVertices().empty());
    EXPECT_TRUE(qt.getEntityStore().getCells().empty());
    EXPECT_TRUE(qt.getGeneratorList().empty());
    EXPECT_NE(message.find("big-world balls"), std::string::npos) << message;
}
