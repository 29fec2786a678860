// The transfer of a traced diagram into the Voronoi core when the records' ids are not their positions
// in their lists: the entities keep the records' ids and the same topology as a transfer of the same
// diagram numbered in list order.
#include <gtest/gtest.h>

#include <vector>

#include "support/BallSetFixtures.h"
#include "support/TracerPerturbationForTesting.h"
#include "support/VoronoiDiagramFingerprint.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"
#include "voronoi/edgetracing/TracedDiagramTransfer.h"
#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/PVertex.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

using namespace Q::CoreTier;
using Q::GeometryTier::ET_VoronoiDiagram3D;

namespace {

// Each ball's id is its index in the vector. The fatal assertion compiles here because the
// function returns void, and when it fails it leaves only this helper, not the test that called
// it.
void trace(const std::vector<Sphere>& balls, ET_VoronoiDiagram3D& tracer)
{
    for (std::size_t i = 0; i < balls.size(); ++i)
        tracer.addBall(balls[i], nullptr, static_cast<int>(i));
    ASSERT_EQ(Q::GeometryTier::TracerState::ok, tracer.compute());
}

// Numbers the records of a list from its end: record i gets id size - 1 - i.
template <class Record>
void numberFromTheEnd(zq_dList<Record>& records)
{
    // The walk is bounded by the list's size, not by a null link. A list of 4 records gets the ids
    // 3, 2, 1, 0 from first to last.
    zq_dListNode<Record>* node = records.first;
    for (int i = 0; i < records.size; ++i, node = node->next)
        node->entity.id = records.size - 1 - i;
}

template <class Entity>
std::vector<int> idsOf(const EntityPointerList<Entity>& entities)
{
    std::vector<int> ids;
    for (const Entity* entity : entities)
        ids.push_back(entity->getId());
    return ids;
}

std::vector<int> countdown(int count)
{
    // Gives the ids that numberFromTheEnd hands out, in list order: a count of 3 yields 2, 1, 0,
    // and a count of 0 yields an empty vector.
    std::vector<int> ids;
    for (int i = count - 1; i >= 0; --i)
        ids.push_back(i);
    return ids;
}

} // namespace

TEST(TracedDiagramTransfer, RecordsNumberedOutOfListOrderKeepTheirIdsAndTheTopology)
{
    const std::vector<Sphere> balls = randomBalls(11, 30, 10.0, 0.5, 2.5);
    // The guard lives until the end of the test, so it covers both traces. The comparison needs
    // the two traces of the same balls to give the same diagram.
    PerturbationGuard guard(5, 1e-6);

    BallSetVoronoiDiagramCore inOrder;
    {
        ET_VoronoiDiagram3D tracer;
        trace(balls, tracer);
        Q::GeometryTier::transferToCore(tracer, inOrder);
    }
    BallSetVoronoiDiagramCore renumbered;
    {
        ET_VoronoiDiagram3D tracer;
        trace(balls, tracer);
        // Renumbering has to come after compute, which makes the records, and before the transfer,
        // which reads their ids. The cells keep the ids they were given.
        numberFromTheEnd(tracer.faces);
        numberFromTheEnd(tracer.loops);
        numberFromTheEnd(tracer.partialEdges);
        numberFromTheEnd(tracer.edges);
        numberFromTheEnd(tracer.vertices);
        Q::GeometryTier::transferToCore(tracer, renumbered);
    }

    const VDEntityStore& store = renumbered.getEntityStore();
    // A transfer that used list positions as ids would give 0, 1, 2 and so on here. The countdown
    // appears only if the records' ids are kept and the store follows the list order.
    EXPECT_EQ(countdown(store.countVertices()), idsOf(store.getVertices()));
    EXPECT_EQ(countdown(store.countEdges()), idsOf(store.getEdges()));
    EXPECT_EQ(countdown(store.countPartialEdges()), idsOf(store.getPartialEdges()));
    const TopologyCheck check = validate(renumbered);
    EXPECT_TRUE(check.valid) << check.firstFault;

    const VoronoiDiagramFingerprint::Fingerprint expected = VoronoiDiagramFingerprint::fingerprintOf(inOrder);
    const VoronoiDiagramFingerprint::Fingerprint actual = VoronoiDiagramFingerprint::fingerprintOf(renumbered);
    // For the tangent spheres only the number is compared, while the other fingerprint members are
    // compared whole.
    EXPECT_EQ(expected.finiteVertexSpheres.size(), actual.finiteVertexSpheres.size());
    EXPECT_EQ(expected.vertices, actual.vertices);
    EXPECT_EQ(expected.edges, actual.edges);
    EXPECT_EQ(expected.partialEdges, actual.partialEdges);
    EXPECT_EQ(expected.faces, actual.faces);
    EXPECT_EQ(expected.cells, actual.cells);
}
