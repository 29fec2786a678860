// Test helper for the voids tests: the ball numbers around each part that a void finder gives, and the
// balls of a protein; the structures of a ball set come from buildBetaComplexOfBalls.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "foundation/Sphere.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "support/BetaComplexOfBalls.h"

// The ids of the balls whose cells the part's diagram holds.
std::set<int> ballIdsOfPart(const Q::GeometryTier::SubVoronoiDiagram& part);

// The balls of the atoms of a PDB file in data/ (model 1, water left out).
std::vector<Sphere> proteinBallsOf(const std::string& fileName);
