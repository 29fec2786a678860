// Test helper: the Voronoi diagram and quasi-triangulation (with beta-spans) of a ball set, and the ball
// numbers around each part that a void finder gives.
#pragma once

#include <set>
#include <vector>

#include "foundation/Sphere.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

// Traces the balls (ball i gets id i) and converts the diagram into its quasi-triangulation with spans.
// Returns the tracer's state.
int buildStructuresOfBalls(const std::vector<Sphere>& balls, Q::CoreTier::BallSetVoronoiDiagramCore& vd,
                           Q::CoreTier::QuasiTriangulationCore& qt);

// The ids of the balls whose cells the part's diagram holds.
std::set<int> ballIdsOfPart(const Q::GeometryTier::SubVoronoiDiagram& part);

// The balls of the atoms of a PDB file in data/ (model 1, water left out).
std::vector<Sphere> proteinBallsOf(const std::string& fileName);
