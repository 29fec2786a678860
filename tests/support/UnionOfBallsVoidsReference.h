// Test helper: the voids of a union of grown balls from the independent CGAL program of tests/reference
// (exterior cells of the alpha-0 shape of the regular triangulation with weights (r + beta)^2, joined
// through exterior facets; components that reach no infinite cell), each void as its set of ball numbers.
// Built with the tests when CGAL is found (ReferenceTool::UnionOfBalls).
#pragma once

#include <set>
#include <string>
#include <vector>

#include "foundation/Sphere.h"

// The balls (numbered from 0 in vector order) around each void.
using ReferenceVoids = std::vector<std::set<int>>;

// One entry per beta, in order; empty when the program is missing or fails. `tag` names the scratch ball
// file in the test's private folder.
std::vector<ReferenceVoids> unionOfBallsReferenceVoids(const std::vector<Sphere>& balls,
                                                       const std::vector<double>& betas, const std::string& tag);
