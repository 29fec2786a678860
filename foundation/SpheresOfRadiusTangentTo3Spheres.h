// The spheres of a given radius tangent to three balls: where along the Voronoi edge of the three
// balls the empty tangent sphere has that radius.
#pragma once

#include "foundation/Sphere.h"

// Writes up to two spheres of radius R whose centres lie at distance R + r_i from each ball centre,
// in a fixed order, and returns their count (0, 1 or 2). No returned value is ever non-finite.
int computeSpheresOfRadiusTangentTo3Spheres(const double& R, const Sphere balls[3], Sphere out[2]);
