// Entities made in the blocks of a diagram's store beside entities on the heap: every kind of removal
// (purge, the entities set aside, clearing, handing the store over) frees each the way it was made; the
// sanitizers' build catches a wrong or a missing free.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "support/BallSetFixtures.h"
#include "support/IncrementalDiagrams.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/cores/EntitySlabs.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

using namespace Q::CoreTier;

TEST(VoronoiCoreEntityBlocks, HoldOnlyTheirOwnMemoryAndHandOutDisjointAlignedRoom)
{
    EntitySlabs slabs;
    int outside = 0;
    EXPECT_FALSE(slabs.holds(&outside));
    std::vector<unsigned char*> rooms;
    // Enough room of several sizes for more than one block, and one request larger than any block.
    for (std::size_t bytes : {1, 56, 88, 104, 112}) {
        for (int i = 0; i < 2000; ++i)
            rooms.push_back(static_cast<unsigned char*>(slabs.allocate(bytes)));
    }
    rooms.push_back(static_cast<unsigned char*>(slabs.allocate(std::size_t(1) << 23)));
    std::set<unsigned char*> distinct(rooms.begin(), rooms.end());
    EXPECT_EQ(distinct.size(), rooms.size());
    for (unsigned char* room : rooms) {
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(room) % alignof(std::max_align_t), 0u);
        EXPECT_TRUE(slabs.holds(room));
    }
    EXPECT_TRUE(slabs.holds(rooms.back() + (std::size_t(1) << 23) - 1));
    EXPECT_FALSE(slabs.holds(&outside));
    EntitySlabs other;
    other.swap(slabs);
    EXPECT_FALSE(slabs.holds(rooms.front()));
    EXPECT_TRUE(other.holds(rooms.front()));
    other.release();
    EXPECT_FALSE(other.holds(rooms.front()));
}

#ifdef __SANITIZE_ADDRESS__
// A destroyed entity's room stays in its block: the sanitizer still reports reading it.
TEST(VoronoiCoreEntityBlocks, RoomOfARetiredObjectIsReportedWhenRead)
{
    EntitySlabs slabs;
    // The sanitizer marks memory in steps of 8 bytes, as every entity's size is.
    volatile double* room = static_cast<volatile double*>(slabs.allocate(2 * sizeof(double)));
    room[1] = 1.0;
    slabs.retire(const_cast<double*>(room), 2 * sizeof(double));
    EXPECT_DEATH(static_cast<void>(room[1]), "use-after-poison");
}
#endif

// An incremental diagram (entities in blocks) edited through the core (new entities on the heap),
// purged, cleared and built again.
TEST(VoronoiCoreEntityBlocks, EditsPurgesAndClearsOfAnIncrementalDiagramFreeEachEntityAsItWasMade)
{
    const std::vector<Sphere> balls = randomBalls(9, 30, 8, 0.5, 1.5);
    BallSetVoronoiDiagramCore core;
    ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK, constructIncrementally(balls, core));
    const int before = core.getEntityStore().countAll();
    // A vertex on the heap split into an edge made in a block, then merged away into the edge made by
    // the split: the vertex (heap), the edge and its partial edges (blocks) are marked deleted.
    VEdgeCore* edge = nullptr;
    for (PEdge* e : core.getEntityStore().getEdges()) {
        if (!e->isClosed() && e->getStartVertex() != e->getEndVertex()) {
            edge = static_cast<VEdgeCore*>(e);
            break;
        }
    }
    ASSERT_NE(edge, nullptr);
    VVertexCore* v = core.createVertex(0);
    VEdgeCore* first = nullptr;
    VEdgeCore* second = nullptr;
    ASSERT_TRUE(core.splitEdge(edge, v, first, second));
    VEdgeCore* merged = nullptr;
    ASSERT_TRUE(VoronoiDiagramCore::mergeEdges(second, first, v, merged));
    ASSERT_TRUE(edge->isDeleted());
    core.purgeDeleted();
    EXPECT_EQ(core.getEntityStore().countAll(), before);
    TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;

    BallSetVoronoiDiagramCore other;
    ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK, constructIncrementally(balls, other));
    other.clear();
    ASSERT_EQ(BallSetVoronoiDiagramCore::CONSTRUCTION_OK, constructIncrementally(balls, other));
    EXPECT_EQ(other.getEntityStore().countAll(), before);
    check = validate(other);
    EXPECT_TRUE(check.valid) << check.firstFault;
}
