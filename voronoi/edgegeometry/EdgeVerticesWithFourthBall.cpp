// Start and end vertex of an edge with the balls of their fourth cells, read from the topology.
#include "voronoi/edgegeometry/EdgeVerticesWithFourthBall.h"

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

namespace {

const Sphere* ballOfCell(const Q::CoreTier::VCellCore* cell)
{
    if (cell == nullptr)
        return nullptr;
    // The cast gives null for a missing generator as well as for one that is not a ball, so one
    // test covers both.
    const auto* generator = dynamic_cast<const Q::CoreTier::BallGeneratorCore*>(cell->getGenerator());
    // The pointer refers to the generator's own ball, so it is good only while that generator
    // lives; the caller below copies the ball at once.
    return generator != nullptr ? &generator->getBall() : nullptr;
}

const Q::CoreTier::VVertexCore* asVertex(const Q::CoreTier::PVertex* vertex)
{
    return dynamic_cast<const Q::CoreTier::VVertexCore*>(vertex);
}

} // namespace

int collectEdgeVerticesWithFourthBall(const Q::CoreTier::VEdgeCore& edge, EdgeVertexWithFourthBall out[2])
{
    int count = 0;
    const Q::CoreTier::VVertexCore* ends[2] = {asVertex(edge.getStartVertex()), asVertex(edge.getEndVertex())};
    for (int k = 0; k < 2; ++k) {
        if (ends[k] == nullptr)
            continue;
        const Sphere* fourth = ballOfCell(k == 0 ? edge.getOppositeCellAtStart() : edge.getOppositeCellAtEnd());
        if (fourth == nullptr)
            continue;
        // Indexed by count, not k: when only the end vertex qualifies, it lands in out[0] with
        // isStart false. Entries from the returned count on are left as the caller passed them.
        out[count].position = ends[k]->getTangentSphere().centre;
        out[count].fourthBall = *fourth;
        out[count].isStart = k == 0;
        ++count;
    }
    return count;
}

} // namespace GeometryTier
} // namespace Q
