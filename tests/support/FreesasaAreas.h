// Test helper: per-ball Lee-Richards areas from freesasa (its Python module, Debian's python3-freesasa) on
// the exact balls given, as an independent reference for the area computation (ReferenceTool::Freesasa).
#pragma once

#include <vector>

#include "foundation/Sphere.h"

// One area per ball, in ball order; empty when freesasa fails.
std::vector<double> freesasaLeeRichardsAreas(const std::vector<Sphere>& balls, double probe, int slices);
