// Test helper: the Voronoi vertices of a set of balls as computed by the independent tool voronota
// (`voronota calculate-vertices`), as sorted quadruples of 0-based ball indices.
#pragma once

#include "foundation/Sphere.h"

#include <array>
#include <set>
#include <vector>

typedef std::array<int, 4> BallQuadruple;

// False when voronota could not be run.
bool computeVoronotaVertices(const std::vector<Sphere>& balls, std::set<BallQuadruple>& quadruples);

// The tangent spheres of voronota's vertices, in its order.
bool computeVoronotaVertexSpheres(const std::vector<Sphere>& balls, std::vector<Sphere>& spheres);

// The quadruple in ascending order.
BallQuadruple sortedQuadruple(int a, int b, int c, int d);
