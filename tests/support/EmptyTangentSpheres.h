// Test helper: the brute-force reference for Voronoi vertices of balls: every sphere tangent to four
// balls that no other ball overlaps.
#pragma once

#include "foundation/Sphere.h"
#include "support/VoronotaVertices.h"

#include <map>
#include <vector>

// A sphere counts as empty when no other ball reaches into it by more than this.
const double defaultEmptinessTolerance = 1e-9;

// Every empty tangent sphere, keyed by its sorted ball quadruple (several per quadruple possible).
std::multimap<BallQuadruple, Sphere> findEmptyTangentSpheres(const std::vector<Sphere>& balls,
                                                             double emptinessTolerance = defaultEmptinessTolerance);

// The largest amount by which any ball other than the four overlaps the sphere (<= 0 when empty).
double largestOverlap(const std::vector<Sphere>& balls, const BallQuadruple& quadruple, const Sphere& sphere);

// The largest deviation of |centre - c_i| - r_i from the sphere's radius over the four balls.
double tangencyResidual(const std::vector<Sphere>& balls, const BallQuadruple& quadruple, const Sphere& sphere);
