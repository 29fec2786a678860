// Test helper: runs a qhull program (qdelaunay, qconvex) on the centres of balls, in the test's private
// folder, and gives its printed output or the simplices it lists.
#pragma once

#include <string>
#include <vector>

#include "foundation/Sphere.h"

// The output of `program options` on the centres (qhull's input format: dimension, count, points).
// False when the program could not be run.
bool runQhullOnCentres(const std::string& program, const std::string& options, const std::vector<Sphere>& balls,
                       std::string& output);
// The simplices (Delaunay tetrahedra, hull triangles) that `program i Qt` lists, each as its ball indices
// in ascending order. False when the program could not be run.
bool runQhullSimplices(const std::string& program, const std::vector<Sphere>& balls,
                       std::vector<std::vector<int>>& simplices);
