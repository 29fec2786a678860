// Test helper: the pairs of balls whose cells meet at infinity, by brute force over the circle of
// directions in which the two balls reach equally far, and as the diagram has them.
#pragma once

#include "foundation/Sphere.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

#include <array>
#include <set>
#include <vector>

typedef std::array<int, 2> BallPair;

// The pairs (ascending) whose cells meet at infinity: in some direction d the two balls reach equally far
// (c . d + r) and every other ball reaches less far by more than the tolerance. Pairs that meet only when
// other balls may reach as far within the tolerance, and pairs with a ball that lies inside another up to
// the perturbation of the centres, are undecided. Balls inside another take no part.
void findPairsMeetingAtInfinity(const std::vector<Sphere>& balls, double tolerance, std::set<BallPair>& meeting,
                                std::set<BallPair>& undecided);

// The pairs of generator ids (ascending) of the edges around two cells with generators and the cell at
// infinity.
std::set<BallPair> pairsAtInfinity(const Q::CoreTier::BallSetVoronoiDiagramCore& core);
