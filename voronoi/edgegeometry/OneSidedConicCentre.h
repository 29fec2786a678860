// A reference point inside a one-sided Voronoi edge (a parabola or hyperbola branch): the foot, on
// the centres' plane, of a tangent sphere larger than the one at the conic's vertex.
#pragma once

#include "foundation/Plane3D.h"
#include "foundation/Sphere.h"

namespace Q {
namespace GeometryTier {

// `vertexSphere` is the one sphere tangent to the three balls with its centre in `centrePlane`
// (radius rho). The edge holds a pair of tangent spheres of every radius R > rho, mirror images
// in the centres' plane; their common foot lies on the conic's axis, inside the conic. R is 8 rho
// when rho > 0, else rho plus 7 times the spread of the centres (8 rho would lie on the other
// branch). False when the solver gives no sphere for a few growing radii.
bool findOneSidedConicCentre(const Sphere balls[3], const Sphere& vertexSphere, const Plane3D& centrePlane,
                             zq_Point3D& centre);

// The largest distance between two of the three centres.
double spreadOfCentres(const Sphere balls[3]);

} // namespace GeometryTier
} // namespace Q
