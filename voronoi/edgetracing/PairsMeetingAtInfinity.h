// The pairs of balls whose cells meet at infinity: in some direction both reach equally far (c . d + r)
// and no other ball reaches farther.
#pragma once

#include "foundation/Sphere.h"
#include "voronoi/edgetracing/BallGenerator.h"

#include <array>
#include <set>
#include <vector>

namespace Q {
namespace GeometryTier {

// A direction in which the two balls reach equally far; false when one holds the other.
bool directionOfEqualReach(const Sphere& a, const Sphere& b, zq_Point3D& direction);

// The pairs (positions in real, ascending) that meet at infinity in their direction of equal reach.
// Those whose reach another ball matches within the width of a flat tangent sphere are set apart as
// undecided. Without an end at infinity the cells of a pair meet along a whole circle at infinity or
// not at all, so one direction tells.
void findPairsMeetingAtInfinity(const std::vector<BallGenerator*>& real, std::set<std::array<int, 2>>& meeting,
                                std::set<std::array<int, 2>>& undecided);

// Whether the undecided pair (positions i < j in real) meets at infinity, when every ball matching its
// reach lies on the line of its centres: the cells of balls on one line follow each other there, so the
// pair meets exactly when none of those balls lies between its two. 1 when it meets, 0 when it does not,
// -1 when a ball off that line matches its reach (still undecided).
int meetsAlongLineOfCentres(const std::vector<BallGenerator*>& real, int i, int j);

// True when no ball of others but a and b reaches farther than they do anywhere on the circle of
// directions in which the two reach equally far (beyond a tolerance of 1e-10); false when there is no
// such circle.
bool isCircleOfEqualReachFree(const Sphere& a, const Sphere& b, const std::vector<BallGenerator*>& others);

} // namespace GeometryTier
} // namespace Q
