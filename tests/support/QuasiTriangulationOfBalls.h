// Test helper: the quasi-triangulation (without beta-spans) of a set of balls, built from the Voronoi
// diagram that edge tracing makes of them.
#pragma once

#include <vector>

#include "foundation/Sphere.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

// Traces the balls (ball i gets id i) and builds the dual's entities, links, hull marks and world
// numbers. Returns the tracer's state.
int buildQuasiTriangulationOfBalls(const std::vector<Sphere>& balls, Q::CoreTier::BallSetVoronoiDiagramCore& vd,
                                   Q::CoreTier::QuasiTriangulationCore& qt);
