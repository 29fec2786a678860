// Test helper, independent of the voids computation: the void parts of a beta-complex found on the
// quasi-triangulation itself. The exterior real cells are joined through their exterior faces; each
// connected group that never meets a virtual cell or an exterior face to one is a void, given as the
// part of the Voronoi diagram spanned by the edges dual to its inner faces.
#pragma once

#include <vector>

#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"

// One handle per void, in no particular order. Voids of a single cell (no inner face) are left out.
std::vector<Q::GeometryTier::SubVoronoiDiagram> findVoidsOfCells(Q::CoreTier::QuasiTriangulationCore& qt, double beta);
