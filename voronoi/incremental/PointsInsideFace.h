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

// Faces of the same two cells, whose regions lie apart from each other, seen along the line of their
// balls' centres. For each loop of the faces (in the order of `loops`, filled in face order, each
// face's loops in query order), the loops that wind around a point next to it on the side of the
// faces: two loops bound the same face exactly when those are the same, whichever face holds each
// loop now (the loops of all the faces cut the plane into pieces, and a face is one of them). A loop
// whose side cannot be told (no point just off its outline lies inside an odd number of loops) gets an
// empty list. False when the faces cannot be seen so (see countPointsInsideFace).
bool loopsAroundSidesOfLoops(const std::vector<const CoreTier::VFaceCore*>& faces,
                             std::vector<CoreTier::PLoop*>& loops, std::vector<std::vector<bool>>& around);

}  // namespace GeometryTier
}  // namespace Q
