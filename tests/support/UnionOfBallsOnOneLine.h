// Test helper: boundary and buried ball counts of a union of grown balls whose centres lie on one line,
// in closed form. CGAL's triangulation of such centres has no dimension 3 and gives no alpha shape.
#pragma once

#include "foundation/Sphere.h"
#include "support/UnionOfBallsReference.h"

#include <vector>

// One entry per beta, in order. A grown ball is buried when the other grown balls cover its sphere: by
// symmetry about the line, the circle of its sphere at each position along the line is covered by one
// ball or not at all, and each other ball covers the circles on one side of their power bisector.
std::vector<UnionOfBallsCounts> unionOfBallsOnOneLineCounts(const std::vector<Sphere>& balls,
                                                            const std::vector<double>& betas);
