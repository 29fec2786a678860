// Test helper: the brute-force reference for closed edges (circles without vertices): a circle of
// spheres tangent to three balls that no further ball reaches into.
#pragma once

#include "foundation/Sphere.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

#include <string>
#include <vector>

// The faults of the diagram's closed edges against the brute force on the balls as given, judged by the
// circle's two spheres in the plane of the three centres: a closed edge whose three balls have no tangent
// circle or whose circle a further ball reaches into by more than the tolerance, and an empty circle (by
// more than the tolerance) of radius up to maxRadius that is no closed edge, unless an empty tangent
// sphere of four balls or a vertex at infinity of the diagram is on its edge. Larger circles are nearly
// flat and may lie at infinity: not required. An edge with one sphere in that plane runs from infinity to
// infinity when it has no vertex, and is then required to have its vertices at infinity. Balls that lie
// inside another up to the perturbation of the centres need no edges.
std::vector<std::string> closedEdgeFaults(const std::vector<Sphere>& balls,
                                          const Q::CoreTier::BallSetVoronoiDiagramCore& core, double tolerance,
                                          double maxRadius);
