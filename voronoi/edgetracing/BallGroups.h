// The real balls of one tracing attempt grouped in a tree of boxes, for searches that pass over whole
// groups of balls that cannot matter to them (the hull planes of the flat rule, the first ball met
// from an end at infinity).
#pragma once

#include "foundation/zq_Point3D.h"
#include "foundation/zq_dList.h"
#include "voronoi/edgetracing/BallGenerator.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace Q {
namespace GeometryTier {

class BallGroups {
public:
    // A group of balls in a box along its own axes: the first two span the group's widest triangle, the
    // third is its normal, so that the box of balls lying on one plane is as thin as they are. Groups of
    // a few balls are leaves; the others hold two groups that split them. The box along the coordinate
    // axes is kept as well: the bounds below take the tighter of the two (the sides of a lattice along
    // the axes are bounded closely by it, where a group's own axes may run across its cells).
    struct Group {
        zq_Point3D middle;
        std::array<zq_Point3D, 3> axes;
        std::array<double, 3> halfExtents = {0.0, 0.0, 0.0};
        zq_Point3D lowCorner;
        zq_Point3D highCorner;
        double smallestRadius = 0.0;
        double largestRadius = 0.0;
        std::size_t first = 0;
        std::size_t count = 0;
        std::array<int, 2> parts = {-1, -1};

        double halfDiagonal() const;
        // The range of n . (c - origin) over the centres c of the box.
        void heightRange(const zq_Point3D& n, const zq_Point3D& origin, double& low, double& high) const;
        // The smallest and the largest squared distance from the point to the box.
        void squaredDistanceRange(const zq_Point3D& point, double& low, double& high) const;
        // What the bounds above, taken from the origin, may be off by in rounding (the group's axes and
        // the products with them): a small part of the coordinates' size.
        double boundsRounding(const zq_Point3D& origin) const;
    };

    // Groups the real balls (index 0 and up) of the list, as they lie when first asked.
    explicit BallGroups(const zq_dList<BallGenerator>& tracerBalls) : balls(tracerBalls) {}
    BallGroups(const BallGroups&) = delete;
    BallGroups& operator=(const BallGroups&) = delete;

    // Forgets the grouping of the balls: the balls have moved (the perturbation of a new attempt).
    void forget();

    // Goes down the tree into the groups that mayHold accepts and hands each ball of the leaves reached
    // to visitBall, until that returns true; true when it did.
    template <class GroupTest, class BallVisit>
    bool search(GroupTest mayHold, BallVisit visitBall) const
    {
        if (groups.empty())
            groupBalls();
        std::vector<int> pending;
        if (!groups.empty())
            pending.push_back(0);
        while (!pending.empty()) {
            const Group& group = groups[pending.back()];
            pending.pop_back();
            if (!mayHold(group))
                continue;
            if (group.parts[0] >= 0) {
                pending.push_back(group.parts[1]);
                pending.push_back(group.parts[0]);
                continue;
            }
            for (std::size_t i = group.first; i < group.first + group.count; ++i)
                if (visitBall(grouped[i]))
                    return true;
        }
        return false;
    }

    // The balls of the leaves reached that isWanted accepts, in the order of the ball list (by number).
    template <class GroupTest, class BallTest>
    std::vector<BallGenerator*> collect(GroupTest mayHold, BallTest isWanted) const
    {
        std::vector<BallGenerator*> found;
        search(mayHold, [&](BallGenerator* ball) {
            if (isWanted(ball))
                found.push_back(ball);
            return false;
        });
        std::sort(found.begin(), found.end(),
                  [](const BallGenerator* a, const BallGenerator* b) { return a->index < b->index; });
        return found;
    }

private:
    void groupBalls() const;
    int addGroup(std::size_t first, std::size_t count) const;

    const zq_dList<BallGenerator>& balls;
    mutable std::vector<BallGenerator*> grouped;
    mutable std::vector<Group> groups;
};

} // namespace GeometryTier
} // namespace Q
