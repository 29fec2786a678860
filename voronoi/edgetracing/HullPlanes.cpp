// Hull planes of the tracer's balls (see the header).
#include "voronoi/edgetracing/HullPlanes.h"

#include "voronoi/edgetracing/FlatTangentSphere.h"

#include <algorithm>

namespace Q {
namespace GeometryTier {

bool HullPlanes::bounds(const BallGenerator* const three[3], const double plane[4]) const
{
    const BallGenerator* sorted[3] = {three[0], three[1], three[2]};
    std::sort(sorted, sorted + 3,
              [](const BallGenerator* a, const BallGenerator* b) { return a->index < b->index; });
    const zq_Point3D normal(plane[0], plane[1], plane[2]);
    const zq_Point3D& origin = sorted[0]->ball.centre;
    const zq_Point3D turn = crossProduct(sorted[1]->ball.centre - origin, sorted[2]->ball.centre - origin);
    const std::array<int, 4> key = {sorted[0]->index, sorted[1]->index, sorted[2]->index,
                                    dotProduct(normal, turn) > 0.0 ? 1 : 0};
    const auto known = answers.find(key);
    if (known != answers.end())
        return known->second;

    const double span = std::max(origin.distance(sorted[1]->ball.centre),
                                 std::max(origin.distance(sorted[2]->ball.centre),
                                          sorted[1]->ball.centre.distance(sorted[2]->ball.centre)));
    bool bounding = span > 0.0;
    const zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; bounding && i < balls.size; ++i, node = node->next) {
        if (node->entity.index < 0)
            continue;
        const Sphere& ball = node->entity.ball;
        const double reach = dotProduct(normal, ball.centre) + plane[3] + ball.radius;
        if (reach > flatSagitta && reach > flatSagitta * ball.centre.distance(origin) / span)
            bounding = false;
    }
    answers.emplace(key, bounding);
    return bounding;
}

} // namespace GeometryTier
} // namespace Q
