// The spheres tangent to three balls whose centres lie in the plane of the three ball centres, as a
// vector: the extreme tangent spheres along the Voronoi edge of the three balls.
#pragma once

#include "foundation/Plane3D.h"
#include "foundation/Sphere.h"

#include <vector>

// Empty, one sphere, or two spheres with the smaller radius first (for equal radii the planar solver's
// second circle first). The plane of collinear centres is the one Plane3D::setFromThreePoints gives.
std::vector<Sphere> computeSpheresTangentTo3Spheres(const Sphere& s0, const Sphere& s1, const Sphere& s2);

// The same spheres with their centres in a given plane that holds the three centres, in the planar
// solver's order.
std::vector<Sphere> computeSpheresTangentTo3SpheresInPlane(const Sphere& s0, const Sphere& s1, const Sphere& s2,
                                                           const Plane3D& plane);
