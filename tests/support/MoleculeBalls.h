// Test helper: the atom balls of a bundled molecule file as the molecule model reads them.
#pragma once

#include "foundation/Sphere.h"

#include <string>
#include <vector>

// fileName is relative to data/; empty when the file cannot be read.
std::vector<Sphere> moleculeBalls(const std::string& fileName);
