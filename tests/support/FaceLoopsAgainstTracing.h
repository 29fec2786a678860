// Test helper: whether two diagrams of the same balls group the same loops into the faces between two
// balls. Two cells may share several faces, and the loops of one face cannot be told from those of
// another by the balls around their vertices (the two spheres of four balls have the same ones), so the
// loops are named by where their vertices lie.
#pragma once

#include <string>

#include "voronoi/cores/VoronoiDiagramCore.h"

// Every face whose two cells have balls of input ids (>= 0), named by its two ball ids and its loops,
// each loop by the vertices of the reference diagram nearest to the centres of its vertices' spheres
// (within 1e-4 times the larger of 1 and the radius; a loop without vertices by the ball ids of its
// closed edge), is a face of the reference, and the other way round. Returns the first difference, empty when none.
std::string faceLoopsDifference(const Q::CoreTier::VoronoiDiagramCore& built,
                                const Q::CoreTier::VoronoiDiagramCore& reference);
