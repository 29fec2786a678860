// The spheres tangent to three balls whose centres lie in the plane of the three ball centres, as a
// vector: the extreme tangent spheres along the Voronoi edge of the three balls.
#pragma once

#include "foundation/Sphere.h"

#include <vector>

// Empty, one sphere, or two spheres with the smaller radius first (for equal radii the planar solver's
// second circle first). The plane of collinear centres is the one Plane3D::setFromThreePoints gives.
std::vector<Sphere> computeSpheresTangentTo3Spheres(const Sphere& s0, const Sphere& s1, const Sphere& s2);
