// Test helper: the Voronoi vertices of a set of balls as computed by the independent tool voronota
// (`voronota calculate-vertices`), as sorted quadruples of 0-based ball indices.
#pragma once

#include "support/AtomBallsFromPdb.h"

#include <array>
#include <set>
#include <vector>

typedef std::array<int, 4> BallQuadruple;

// False when voronota could not be run.
bool computeVoronotaVertices(const std::vector<AtomBall>& balls, std::set<BallQuadruple>& quadruples);

// The tangent spheres of voronota's vertices (centre and radius), in its order.
struct VoronotaVertexSphere {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double r = 0.0;
};
bool computeVoronotaVertexSpheres(const std::vector<AtomBall>& balls, std::vector<VoronotaVertexSphere>& spheres);

// The quadruple in ascending order.
BallQuadruple sortedQuadruple(int a, int b, int c, int d);
