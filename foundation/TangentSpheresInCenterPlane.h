// The spheres tangent to three balls whose centres lie in the plane of the three ball centres: the
// balls are moved into the plane z = 0, solved there as three circles and the answer is moved back.
#pragma once

#include "foundation/Sphere.h"

// Writes up to two spheres to out, the smaller radius first (for equal radii the planar solver's second
// circle first), and returns their count (0, 1 or 2). Collinear centres are turned onto the x axis, so
// the answer then lies in one plane through their line.
int computeTangentSpheresInCenterPlane(const Sphere& s0, const Sphere& s1, const Sphere& s2, Sphere out[2]);
