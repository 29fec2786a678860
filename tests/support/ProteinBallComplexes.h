// Test helper: the bundled proteins as ball sets with their beta-complexes, each built once per test
// program under a fixed tracer perturbation (so that a test can rebuild the same balls scaled). Under the
// sanitizers only the first atoms of each protein are taken, to keep that run short.
#pragma once

#include <string>
#include <vector>

#include "foundation/Sphere.h"
#include "support/VolumeAreaOfBalls.h"

// The fixed perturbation: seed and size (the size of a ball set scaled by s is s times this).
extern const unsigned PROTEIN_PERTURBATION_SEED;
extern const double PROTEIN_PERTURBATION_SIZE;

// The balls of the protein (model 1, water left out), limited under the sanitizers.
std::vector<Sphere> proteinBalls(const std::string& fileName);
// Built on first use and kept; null when the file cannot be read or the build fails.
BallComplex* proteinComplex(const std::string& fileName);
// The bundled proteins.
std::vector<std::string> bundledProteins();
// Tests on more balls than this take minutes; they run only when NORVAN_HEAVY_TESTS is set.
extern const std::size_t HEAVY_PROTEIN_BALLS;
bool heavyTestsEnabled();
