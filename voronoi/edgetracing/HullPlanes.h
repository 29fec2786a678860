// The real balls of one tracing attempt, asked whether a plane that some of them touch bounds them all:
// a hull plane, as the planes of membrane dummy atoms and the sides of sheets are.
#pragma once

#include "foundation/zq_Point3D.h"
#include "foundation/zq_dList.h"
#include "voronoi/edgetracing/BallGenerator.h"

#include <array>
#include <vector>

namespace Q {
namespace GeometryTier {

class HullPlanes {
public:
    // Asks the real balls (index 0 and up) of the list, as they lie when asked.
    explicit HullPlanes(const zq_dList<BallGenerator>& tracerBalls) : balls(tracerBalls) {}
    HullPlanes(const HullPlanes&) = delete;
    HullPlanes& operator=(const HullPlanes&) = delete;

    // Forgets the grouping of the balls: the balls have moved (the perturbation of a new attempt).
    void forget();

    // True when no ball reaches beyond the plane touching the three balls (unit normal and offset, the
    // outside where normal.x + offset > 0) by more than flatSagitta times the larger of 1 and its
    // centre's distance from the three over their span: balls moved within that width fix the plane only
    // so closely, and its tilt grows with the distance.
    bool bounds(const BallGenerator* const three[3], const double plane[4]) const;

private:
    // A group of balls in a box along its own axes: the first two span the group's widest triangle, the
    // third is its normal, so that the box of balls lying on one plane is as thin as they are. Groups of
    // a few balls are leaves; the others hold two groups that split them.
    struct Group {
        zq_Point3D middle;
        std::array<zq_Point3D, 3> axes;
        std::array<double, 3> halfExtents = {0.0, 0.0, 0.0};
        double largestRadius = 0.0;
        std::size_t first = 0;
        std::size_t count = 0;
        std::array<int, 2> parts = {-1, -1};
    };

    void groupBalls() const;
    int addGroup(std::size_t first, std::size_t count) const;
    bool anyBallBeyond(const zq_Point3D& normal, double offset, const zq_Point3D& origin, double span) const;

    const zq_dList<BallGenerator>& balls;
    mutable std::vector<const BallGenerator*> grouped;
    mutable std::vector<Group> groups;
};

} // namespace GeometryTier
} // namespace Q
