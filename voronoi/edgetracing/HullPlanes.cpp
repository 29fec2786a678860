// Hull planes of the tracer's balls (see the header). The balls are grouped once per attempt in a tree
// of boxes along each group's own axes; a plane is checked against a whole group at once when the group
// lies within its allowance, which on a sheet or a lattice side holds for all but the groups near the
// three balls, and against each ball only where the group comes too near.
#include "voronoi/edgetracing/HullPlanes.h"

#include "foundation/LargestCoordinate.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// Groups of at most this many balls are checked ball by ball.
const std::size_t leafSize = 8;
// Bounds over a group are widened by this part of its coordinates' size: the rounding of its axes and
// of the products with them, far below the allowance of flatSagitta.
const double groupRoundingFraction = 1e-12;

// Two unit vectors at right angles to the unit vector and to each other.
void completeFrame(const zq_Point3D& first, zq_Point3D& second, zq_Point3D& third)
{
    const zq_Point3D across = std::fabs(first.x) < 0.6 ? zq_Point3D(1.0, 0.0, 0.0) : zq_Point3D(0.0, 1.0, 0.0);
    second = crossProduct(first, across);
    second = second / second.magnitude();
    third = crossProduct(first, second);
}

} // namespace

void HullPlanes::forget()
{
    grouped.clear();
    groups.clear();
}

void HullPlanes::groupBalls() const
{
    const zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        if (node->entity.index >= 0)
            grouped.push_back(&node->entity);
    if (!grouped.empty())
        addGroup(0, grouped.size());
}

int HullPlanes::addGroup(std::size_t first, std::size_t count) const
{
    Group group;
    group.first = first;
    group.count = count;
    const auto begin = grouped.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = begin + static_cast<std::ptrdiff_t>(count);
    // The axes: from the first centre to the one farthest from it, then towards the one farthest from
    // that line; the third is their normal.
    const zq_Point3D base = (*begin)->ball.centre;
    zq_Point3D far = base;
    for (auto it = begin; it != end; ++it)
        if ((*it)->ball.centre.distance(base) > far.distance(base))
            far = (*it)->ball.centre;
    const double length = far.distance(base);
    if (length > 0.0) {
        group.axes[0] = (far - base) / length;
        zq_Point3D widest;
        double widestArea = 0.0;
        for (auto it = begin; it != end; ++it) {
            const zq_Point3D normal = crossProduct(group.axes[0], (*it)->ball.centre - base);
            if (normal.magnitude() > widestArea) {
                widestArea = normal.magnitude();
                widest = normal;
            }
        }
        if (widestArea > 0.0) {
            group.axes[2] = widest / widestArea;
            group.axes[1] = crossProduct(group.axes[2], group.axes[0]);
        } else {
            completeFrame(group.axes[0], group.axes[1], group.axes[2]);
        }
    } else {
        group.axes = {zq_Point3D(1.0, 0.0, 0.0), zq_Point3D(0.0, 1.0, 0.0), zq_Point3D(0.0, 0.0, 1.0)};
    }
    std::array<double, 3> low = {0.0, 0.0, 0.0};
    std::array<double, 3> high = {0.0, 0.0, 0.0};
    for (auto it = begin; it != end; ++it) {
        const zq_Point3D fromBase = (*it)->ball.centre - base;
        for (int axis = 0; axis < 3; ++axis) {
            const double along = dotProduct(fromBase, group.axes[axis]);
            low[axis] = std::min(low[axis], along);
            high[axis] = std::max(high[axis], along);
        }
        group.largestRadius = std::max(group.largestRadius, (*it)->ball.radius);
    }
    group.middle = base;
    for (int axis = 0; axis < 3; ++axis) {
        group.middle = group.middle + (0.5 * (low[axis] + high[axis])) * group.axes[axis];
        group.halfExtents[axis] = 0.5 * (high[axis] - low[axis]);
    }

    const int index = static_cast<int>(groups.size());
    groups.push_back(group);
    if (count <= leafSize)
        return index;
    // Split at the median along the longest side of the box.
    const int longest = static_cast<int>(std::max_element(group.halfExtents.begin(), group.halfExtents.end()) -
                                         group.halfExtents.begin());
    const zq_Point3D along = group.axes[longest];
    const auto middle = begin + static_cast<std::ptrdiff_t>(count / 2);
    std::nth_element(begin, middle, end, [&along](const BallGenerator* a, const BallGenerator* b) {
        return dotProduct(a->ball.centre, along) < dotProduct(b->ball.centre, along);
    });
    const int lower = addGroup(first, count / 2);
    const int upper = addGroup(first + count / 2, count - count / 2);
    groups[index].parts = {lower, upper};
    return index;
}

bool HullPlanes::anyBallBeyond(const zq_Point3D& normal, double offset, const zq_Point3D& origin, double span) const
{
    if (groups.empty())
        groupBalls();
    std::vector<int> pending;
    if (!groups.empty())
        pending.push_back(0);
    while (!pending.empty()) {
        const Group& group = groups[pending.back()];
        pending.pop_back();
        double reach = dotProduct(normal, group.middle) + offset + group.largestRadius;
        double halfDiagonal = 0.0;
        for (int axis = 0; axis < 3; ++axis) {
            reach += std::fabs(dotProduct(normal, group.axes[axis])) * group.halfExtents[axis];
            halfDiagonal += group.halfExtents[axis] * group.halfExtents[axis];
        }
        halfDiagonal = std::sqrt(halfDiagonal);
        const double rounding =
            groupRoundingFraction * (1.0 + largestCoordinate(group.middle) + largestCoordinate(origin) + halfDiagonal);
        const double nearest = std::max(0.0, group.middle.distance(origin) - halfDiagonal - rounding);
        if (reach + rounding <= flatSagitta * std::max(1.0, nearest / span))
            continue;
        if (group.parts[0] >= 0) {
            pending.push_back(group.parts[0]);
            pending.push_back(group.parts[1]);
            continue;
        }
        for (std::size_t i = group.first; i < group.first + group.count; ++i) {
            const Sphere& ball = grouped[i]->ball;
            const double ballReach = dotProduct(normal, ball.centre) + offset + ball.radius;
            if (ballReach > flatSagitta && ballReach > flatSagitta * ball.centre.distance(origin) / span)
                return true;
        }
    }
    return false;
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
