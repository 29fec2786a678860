// Tangent spheres so large that over the span of their balls they cannot be told from a plane: the
// vertex such a sphere would give lies at infinity.
#pragma once

#include "foundation/Sphere.h"
#include "voronoi/edgetracing/BallGenerator.h"

#include <vector>

namespace Q {
namespace GeometryTier {

// A tangent sphere that departs from a plane by less than this over the span of its balls is a
// plane. Ten times the perturbation of the centres: balls on one plane (a flat side of a lattice, an
// exactly planar molecule), moved off it only by the perturbation, give no vertex there, while a real
// bend of 1e-4 (the precision of molecule files) does.
const double flatSagitta = 1e-5;

// True when the sphere, tangent to the given balls, is flat over their span: the square of the
// largest distance between two of their centres is below 2 r flatSagitta; or the sphere is over a
// thousand times larger than their span and they touch, within flatSagitta, a plane that it faces and
// that no ball of their tracer reaches beyond (a hull plane of the balls, as a grid of dummy atoms has).
bool isFlatTangentSphere(const Sphere& sphere, const std::vector<const BallGenerator*>& balls);

// What the size of a tangent sphere alone tells of the test above, when its radius is known only to lie
// within [smallestRadius, largestRadius] and its balls' largest distance is the span: flat by the span,
// not flat whatever its balls, or not known without the sphere and its balls.
enum class FlatnessBySize { flat, notFlat, unknown };
FlatnessBySize flatnessBySize(double smallestRadius, double largestRadius, double span);

} // namespace GeometryTier
} // namespace Q
