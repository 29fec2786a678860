// The frame of an edge of a diagram core: the balls of its three cells, oriented from a vertex.
#include "voronoi/edgegeometry/EdgeFrame.h"

#include <vector>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeVerticesWithFourthBall.h"
#include "voronoi/topology/VEdgeCore.h"

namespace Q {
namespace GeometryTier {

bool EdgeFrame::setFromEdge(const Q::CoreTier::VEdgeCore& edge)
{
    const std::vector<Q::CoreTier::BallGeneratorCore*> generators = Q::CoreTier::getBallGeneratorsOfEdge(&edge);
    if (generators.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i)
        balls[i] = generators[i]->getBall();
    if (!compute())
        return false;
    EdgeVertexWithFourthBall vertices[2];
    const int count = collectEdgeVerticesWithFourthBall(edge, vertices);
    for (int k = 0; k < count; ++k)
        if (orientAtVertex(vertices[k].position, vertices[k].fourthBall, vertices[k].isStart))
            return true;
    return false;
}

} // namespace GeometryTier
} // namespace Q
