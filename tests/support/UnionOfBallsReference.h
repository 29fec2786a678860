// Test helper: boundary and buried ball counts of a union of grown balls from the independent CGAL program
// of tests/reference (regular triangulation with weights (r + beta)^2 and its fixed alpha shape at alpha 0),
// built with the tests when CGAL is found (ReferenceTool::UnionOfBalls).
#pragma once

#include <string>
#include <vector>

#include "foundation/Sphere.h"

struct UnionOfBallsCounts {
    int boundary = -1;
    int buried = -1;
};

// One entry per beta, in order; empty when the program is missing or fails. `tag` names the scratch ball
// file in the test's private folder.
std::vector<UnionOfBallsCounts> unionOfBallsReferenceCounts(const std::vector<Sphere>& balls,
                                                            const std::vector<double>& betas, const std::string& tag);
