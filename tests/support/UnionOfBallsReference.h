// Test helper: boundary and buried ball counts of a union of grown balls from the independent CGAL program
// of tests/reference (regular triangulation with weights (r + beta)^2 and its fixed alpha shape at alpha 0),
// compiled on first use and cached in the build folder.
#pragma once

#include <string>
#include <vector>

#include "foundation/Sphere.h"

struct UnionOfBallsCounts {
    int boundary = -1;
    int buried = -1;
};

// False when the CGAL headers are not installed (the reference cannot be built).
bool unionOfBallsReferenceIsAvailable();
// The reference program's path, built when missing or older than its source; empty when it cannot be built.
std::string unionOfBallsReferenceProgram();
// One entry per beta, in order; empty when the program fails. `tag` names the scratch ball file.
std::vector<UnionOfBallsCounts> unionOfBallsReferenceCounts(const std::vector<Sphere>& balls,
                                                            const std::vector<double>& betas, const std::string& tag);
