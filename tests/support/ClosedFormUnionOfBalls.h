// Test helper: closed forms for unions of up to three balls: lens volumes, cap areas and, for three balls,
// the exposed area of each sphere by inclusion and exclusion of its caps (the common part of two caps on
// a sphere in closed form). Balls must not contain one another.
#pragma once

#include <vector>

#include "foundation/Sphere.h"

// Volume common to two balls.
double closedFormLensVolume(const Sphere& a, const Sphere& b);
// Area of a's sphere inside ball b.
double closedFormCapArea(const Sphere& a, const Sphere& b);
// Area of each sphere on the boundary of the union of at most three balls.
std::vector<double> closedFormExposedAreas(const std::vector<Sphere>& balls);
