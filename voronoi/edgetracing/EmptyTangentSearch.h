// Brute-force searches over a small set of balls for the parts of its diagram that tracing cannot start
// from: empty spheres tangent to four balls (vertices) and empty circles of spheres tangent to three
// (closed edges). Balls are given by their positions in a list of the real balls. Tangent spheres so
// large that they are planes over the span of their balls lie at infinity, as in the tracing.
#pragma once

#include "foundation/Sphere.h"
#include "voronoi/edgetracing/BallGenerator.h"

#include <array>
#include <cstddef>
#include <functional>
#include <set>
#include <vector>

namespace Q {
namespace GeometryTier {

// The searches over every four balls solve for their tangent spheres (some 600,000 quadruples at
// smallSetBallLimit, about a tenth of a second); those over every three or two balls (planes of ends,
// circles at infinity) mostly give a candidate up at the first ball beyond it (some 2,800,000 triples at
// tripleSearchBallLimit, a few hundredths of a second). Larger sets are not searched over every four
// balls but over the fours of a ball with its nearest balls (below); over every three, not at all.
const std::size_t smallSetBallLimit = 64;
const std::size_t tripleSearchBallLimit = 256;

// The first four of the balls (ascending positions) with an empty tangent sphere that is no plane over
// their span, and that sphere; with a position given, only the fours that hold that ball. False when
// there is none.
bool findEmptyTangentSphereOfFour(const std::vector<BallGenerator*>& real, int with, std::array<int, 4>& four,
                                  Sphere& sphere);
bool hasEmptyTangentSphereOfFour(const std::vector<BallGenerator*>& real, int with = -1);
// A tangent sphere of the four balls that is no plane over their span and that isEmpty accepts; false
// when there is none (balls on one line have none).
bool findEmptyTangentSphereOf(BallGenerator* const four[4], const std::function<bool(const Sphere&)>& isEmpty,
                              Sphere& sphere);

// In sets too large for the search over every four balls, a ball's vertices are searched among the
// balls nearest to it by gap: all fours of the ball and three of its nearest, in rounds over these
// counts of them until a round finds one (at most some 42,000 fours for a ball). The balls of a vertex
// lie within twice its sphere's radius of each other by gap, so the rounds reach every vertex of the
// ball whose sphere's radius is at most half the largest gap among the nearest balls searched.
const std::size_t nearestBallRounds[3] = {16, 32, 64};
// The count balls of others nearest to the ball by the gap between their surfaces, nearest first (of
// equal gaps the lower index first, a gap that is no number last).
std::vector<BallGenerator*> nearestByGap(const BallGenerator* ball, const std::vector<BallGenerator*>& others,
                                         std::size_t count);
// The first empty tangent sphere, no plane over its span, of the ball and three of its nearest balls
// (nearest first, at least the last round's count of them when there are as many); emptiness is
// judged among the nearest balls first, then by isEmpty. The four balls are written ball first. False
// when there is none.
bool findEmptyTangentSphereAmongNearest(BallGenerator* ball, const std::vector<BallGenerator*>& nearest,
                                        const std::function<bool(const Sphere&, BallGenerator* const[4])>& isEmpty,
                                        BallGenerator* four[4], Sphere& sphere);
// Whether the three balls and some fourth have a tangent sphere that is no plane over their span and that
// no other ball reaches into by more than slack.
bool hasNearlyEmptyTangentSphereWithThree(const std::vector<BallGenerator*>& real, const std::array<int, 3>& three,
                                          double slack);

// The triples (ascending positions) whose circle of tangent spheres is empty: an empty tangent sphere
// in the plane of their centres that is no plane over their span and, for three centres on one line,
// whose points (position, radius) give a circle (otherwise the circle lies at infinity). Without a
// vertex on it the spheres of a triple's closed curve are all empty or none is, so one sphere tells.
// With a position given, only the triples that hold that ball.
std::set<std::array<int, 3>> triplesWithEmptyTangentCircle(const std::vector<BallGenerator*>& real, int with = -1);

} // namespace GeometryTier
} // namespace Q
