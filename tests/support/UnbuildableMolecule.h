// Test helper: a molecule whose Voronoi diagram the construction cannot build, for the tests of the
// failure path of the model and the programs.
#pragma once

#include <string>

// PDB text of a chain of 129 iodines on one line, 3 A apart, with a hydrogen held 0.3 A off the line
// between each two, in turns to either side (257 atoms). It has no vertex and no end at infinity to
// start tracing from, and more atoms than a set without ends is searched for a start (256). Unperturbed,
// the tracer ends with no vertex found; with its centres perturbed, the guide diagram of every attempt
// breaks down and the construction ends degenerate.
std::string unbuildableChainPdb();
