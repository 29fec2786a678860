// Which points of the surface between two balls lie inside a Voronoi face of their cells: two cells
// may share several faces, and a closed edge that a new ball makes on that surface lies in one of them.
#pragma once

#include <vector>

#include "foundation/zq_Point3D.h"
#include "voronoi/topology/VFaceCore.h"

namespace Q {
namespace GeometryTier {

// How many of the points, all on the surface equidistant from the balls of the face's two cells, lie
// inside the face; -1 when the cells do not both have a ball whose surface can be seen along the
// line of their centres. The surface is a graph over the plane across that line, so seen along it
// each loop of the face, sampled along its edges, is a closed curve of that plane, and a point lies
// inside the face when an odd number of its loops wind around it. Edges to the far vertices of the
// big world are taken straight; a point within a sampling step of the boundary may be counted wrongly.
int countPointsInsideFace(const CoreTier::VFaceCore& face, const std::vector<zq_Point3D>& points);
// The same with the face's further loops left out: how many of the points its outer loop winds around.
int countPointsInsideOuterLoop(const CoreTier::VFaceCore& face, const std::vector<zq_Point3D>& points);

}  // namespace GeometryTier
}  // namespace Q
