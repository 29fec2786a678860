// The tree of ball groups (see the header).
#include "voronoi/edgetracing/BallGroups.h"

#include "foundation/LargestCoordinate.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// Groups of at most this many balls are leaves.
const std::size_t leafSize = 8;
// The rounding of a group's bounds per unit of its coordinates' size.
const double boundsRoundingFraction = 1e-12;

// Two unit vectors at right angles to the unit vector and to each other.
void completeFrame(const zq_Point3D& first, zq_Point3D& second, zq_Point3D& third)
{
    // The cross product must not come near zero. Below 0.6 in x the sine of the angle to the x
    // axis is at least 0.8; otherwise y is at most 0.8 and the sine to the y axis is at least 0.6,
    // so the division that follows is well conditioned.
    const zq_Point3D across = std::fabs(first.x) < 0.6 ? zq_Point3D(1.0, 0.0, 0.0) : zq_Point3D(0.0, 1.0, 0.0);
    second = crossProduct(first, across);
    second = second / second.magnitude();
    // Already of unit length, as both factors are unit vectors at right angles.
    third = crossProduct(first, second);
}

} // namespace

double BallGroups::Group::halfDiagonal() const
{
    return std::sqrt(halfExtents[0] * halfExtents[0] + halfExtents[1] * halfExtents[1] +
                     halfExtents[2] * halfExtents[2]);
}

void BallGroups::Group::heightRange(const zq_Point3D& n, const zq_Point3D& origin, double& low, double& high) const
{
    const double atMiddle = dotProduct(n, middle - origin);
    // Half the width of the tilted box seen along n. Half extents 3, 2, 0 and a normal with parts
    // 0.6, 0.8, 0 along the axes give 0.6 * 3 + 0.8 * 2 = 3.4 on either side of the middle.
    double spread = 0.0;
    for (int axis = 0; axis < 3; ++axis)
        spread += std::fabs(dotProduct(n, axes[axis])) * halfExtents[axis];
    const zq_Point3D fromLow = lowCorner - origin;
    const zq_Point3D fromHigh = highCorner - origin;
    // Each coordinate picks its end on its own, by the sign of n there. For n = (1, -1, 0) and
    // corners (0, 0, 0) and (2, 3, 0) from the origin, the range is -3 to 2.
    const double lowAlongAxes = std::min(n.x * fromLow.x, n.x * fromHigh.x) + std::min(n.y * fromLow.y, n.y * fromHigh.y) +
                                std::min(n.z * fromLow.z, n.z * fromHigh.z);
    const double highAlongAxes = std::max(n.x * fromLow.x, n.x * fromHigh.x) +
                                 std::max(n.y * fromLow.y, n.y * fromHigh.y) + std::max(n.z * fromLow.z, n.z * fromHigh.z);
    // Both boxes hold every centre of the group, so the overlap of the two ranges holds them as
    // well.
    low = std::max(atMiddle - spread, lowAlongAxes);
    high = std::min(atMiddle + spread, highAlongAxes);
}

void BallGroups::Group::squaredDistanceRange(const zq_Point3D& point, double& low, double& high) const
{
    const zq_Point3D fromMiddle = point - middle;
    double lowOwn = 0.0;
    double highOwn = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        const double along = std::fabs(dotProduct(fromMiddle, axes[axis]));
        // Zero between the two faces. The farthest point lies beyond the middle, so the half
        // extent is added there: 5 along an axis with half extent 2 gives 3 and 7.
        const double outside = std::max(0.0, along - halfExtents[axis]);
        lowOwn += outside * outside;
        highOwn += (along + halfExtents[axis]) * (along + halfExtents[axis]);
    }
    const double p[3] = {point.x, point.y, point.z};
    const double lows[3] = {lowCorner.x, lowCorner.y, lowCorner.z};
    const double highs[3] = {highCorner.x, highCorner.y, highCorner.z};
    double lowAlongAxes = 0.0;
    double highAlongAxes = 0.0;
    for (int axis = 0; axis < 3; ++axis) {
        // At most one of the two differences is positive, since the low corner never exceeds the
        // high one.
        const double outside = std::max(0.0, std::max(lows[axis] - p[axis], p[axis] - highs[axis]));
        const double farthest = std::max(std::fabs(p[axis] - lows[axis]), std::fabs(highs[axis] - p[axis]));
        lowAlongAxes += outside * outside;
        highAlongAxes += farthest * farthest;
    }
    low = std::max(lowOwn, lowAlongAxes);
    high = std::min(highOwn, highAlongAxes);
}

double BallGroups::Group::boundsRounding(const zq_Point3D& origin) const
{
    // The 1.0 keeps the margin above zero for a group at the origin.
    return boundsRoundingFraction * (1.0 + largestCoordinate(middle) + largestCoordinate(origin) + halfDiagonal());
}

void BallGroups::forget()
{
    // An empty group list is what makes the next search group the balls again.
    grouped.clear();
    groups.clear();
}

void BallGroups::groupBalls() const
{
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        if (node->entity.index >= 0)
            grouped.push_back(&node->entity);
    if (!grouped.empty())
        addGroup(0, grouped.size());
}

// Builds the group of a non-empty range of the grouped balls, then its parts, and returns its
// index. Only that range is reordered, so the ranges of other groups stay valid.
int BallGroups::addGroup(std::size_t first, std::size_t count) const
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
            // The axis has unit length, so the magnitude of this product is the centre's distance
            // from the line.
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
            // All centres lie on the line: any two directions across it serve.
            completeFrame(group.axes[0], group.axes[1], group.axes[2]);
        }
    } else {
        group.axes = {zq_Point3D(1.0, 0.0, 0.0), zq_Point3D(0.0, 1.0, 0.0), zq_Point3D(0.0, 0.0, 1.0)};
    }
    // Zero is a true starting value, as the first centre is its own base and projects to 0.
    std::array<double, 3> low = {0.0, 0.0, 0.0};
    std::array<double, 3> high = {0.0, 0.0, 0.0};
    group.smallestRadius = (*begin)->ball.radius;
    group.lowCorner = base;
    group.highCorner = base;
    for (auto it = begin; it != end; ++it) {
        const zq_Point3D& c = (*it)->ball.centre;
        group.lowCorner = zq_Point3D(std::min(group.lowCorner.x, c.x), std::min(group.lowCorner.y, c.y),
                                     std::min(group.lowCorner.z, c.z));
        group.highCorner = zq_Point3D(std::max(group.highCorner.x, c.x), std::max(group.highCorner.y, c.y),
                                      std::max(group.highCorner.z, c.z));
        const zq_Point3D fromBase = (*it)->ball.centre - base;
        for (int axis = 0; axis < 3; ++axis) {
            const double along = dotProduct(fromBase, group.axes[axis]);
            low[axis] = std::min(low[axis], along);
            high[axis] = std::max(high[axis], along);
        }
        group.smallestRadius = std::min(group.smallestRadius, (*it)->ball.radius);
        group.largestRadius = std::max(group.largestRadius, (*it)->ball.radius);
    }
    group.middle = base;
    for (int axis = 0; axis < 3; ++axis) {
        // Projections from -2 to 6 move the middle by 2 along the axis and give a half extent of
        // 4.
        group.middle = group.middle + (0.5 * (low[axis] + high[axis])) * group.axes[axis];
        group.halfExtents[axis] = 0.5 * (high[axis] - low[axis]);
    }

    // A group is stored before its parts, so the whole set gets index 0, where the search starts.
    const int index = static_cast<int>(groups.size());
    groups.push_back(group);
    // A leaf keeps its parts at -1, by which the search knows it.
    if (count <= leafSize)
        return index;
    // Split at the median along the longest side of the box.
    const int longest = static_cast<int>(std::max_element(group.halfExtents.begin(), group.halfExtents.end()) -
                                         group.halfExtents.begin());
    const zq_Point3D along = group.axes[longest];
    const auto middle = begin + static_cast<std::ptrdiff_t>(count / 2);
    // Only the halves matter, not the order within them. The split goes by count, so the recursion
    // ends even when all centres coincide.
    std::nth_element(begin, middle, end, [&along](const BallGenerator* a, const BallGenerator* b) {
        return dotProduct(a->ball.centre, along) < dotProduct(b->ball.centre, along);
    });
    const int lower = addGroup(first, count / 2);
    // An odd ball goes to the upper part: 17 balls split into 8, a leaf, and 9, which split again
    // into 4 and 5.
    const int upper = addGroup(first + count / 2, count - count / 2);
    // Written through the index, because the calls above may have moved the vector's storage.
    groups[index].parts = {lower, upper};
    return index;
}

} // namespace GeometryTier
} // namespace Q
