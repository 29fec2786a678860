// Test helper: the Voronoi diagram of a set of balls (edge tracing, ball i with id i) and its
// quasi-triangulation with beta-spans and beta-sorted arrays, ready for beta-complex queries.
#pragma once

#include <vector>

#include "foundation/Sphere.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

// Returns the tracer's state.
int buildBetaComplexOfBalls(const std::vector<Sphere>& balls, Q::CoreTier::BallSetVoronoiDiagramCore& vd,
                            Q::CoreTier::QuasiTriangulationCore& qt);
