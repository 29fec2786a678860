// Test helper: two vertex sets of one ball set compared as ball quadruples, where the only allowed
// difference is the two ways of splitting a near-degenerate site (five or more balls touching one empty
// sphere to within a tolerance): both sides then cover the same balls, and every quadruple found on one
// side only has a fifth of those balls on one of its tangent spheres.
#pragma once

#include "foundation/Sphere.h"
#include "support/VoronotaVertices.h"

#include <set>
#include <vector>

struct QuadrupleDifferences {
    std::vector<BallQuadruple> onlyFirst;
    std::vector<BallQuadruple> onlySecond;
    // The balls of the quadruples found on one side only are the same on both sides.
    bool sameSiteBalls = true;
    // The quadruples found on one side only that lie on no near-degenerate site.
    std::vector<BallQuadruple> unexplained;
};

// Compares the quadruples of two constructions on the balls (indices into balls); siteTolerance is how
// far from a tangent sphere the fifth ball of a near-degenerate site may lie.
QuadrupleDifferences compareQuadruples(const std::vector<Sphere>& balls, const std::set<BallQuadruple>& first,
                                       const std::set<BallQuadruple>& second, double siteTolerance);
