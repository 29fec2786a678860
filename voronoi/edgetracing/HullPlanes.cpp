// Hull planes of the tracer's balls (see the header), asked of the groups of the balls: a plane is
// checked against a whole group at once when the group
// lies within its allowance, which on a sheet or a lattice side holds for all but the groups near the
// three balls, and against each ball only where the group comes too near.
#include "voronoi/edgetracing/HullPlanes.h"

#include "voronoi/edgetracing/FlatTangentSphere.h"

#include <algorithm>

namespace Q {
namespace GeometryTier {

bool HullPlanes::anyBallBeyond(const zq_Point3D& normal, double offset, const zq_Point3D& origin, double span) const
{
    const auto mayReachBeyond = [&](const BallGroups::Group& group) {
        double low;
        double reach;
        group.heightRange(normal, zq_Point3D(0.0, 0.0, 0.0), low, reach);
        reach += offset + group.largestRadius;
        const double rounding = group.boundsRounding(origin);
        const double nearest = std::max(0.0, group.middle.distance(origin) - group.halfDiagonal() - rounding);
        return reach + rounding > flatSagitta * std::max(1.0, nearest / span);
    };
    const auto reachesBeyond = [&](const BallGenerator* ball) {
        const double ballReach = dotProduct(normal, ball->ball.centre) + offset + ball->ball.radius;
        return ballReach > flatSagitta && ballReach > flatSagitta * ball->ball.centre.distance(origin) / span;
    };
    return groups.search(mayReachBeyond, reachesBeyond);
}

bool HullPlanes::bounds(const BallGenerator* const three[3], const double plane[4]) const
{
    const BallGenerator* sorted[3] = {three[0], three[1], three[2]};
    std::sort(sorted, sorted + 3,
              [](const BallGenerator* a, const BallGenerator* b) { return a->index < b->index; });
    const zq_Point3D& origin = sorted[0]->ball.centre;
    const double span = std::max(origin.distance(sorted[1]->ball.centre),
                                 std::max(origin.distance(sorted[2]->ball.centre),
                                          sorted[1]->ball.centre.distance(sorted[2]->ball.centre)));
    return span > 0.0 && !anyBallBeyond(zq_Point3D(plane[0], plane[1], plane[2]), plane[3], origin, span);
}

} // namespace GeometryTier
} // namespace Q
