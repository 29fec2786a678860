// Test helper: the atom balls of a PDB file (ATOM and HETATM records of the first model, water
// skipped), with van der Waals radii by element from a small map.
#pragma once

#include <string>
#include <vector>

struct AtomBall {
    double x;
    double y;
    double z;
    double r;
};

// Empty when the file cannot be read.
std::vector<AtomBall> readAtomBallsFromPdb(const std::string& path);

// The path of a file in data/.
std::string testDataPath(const std::string& fileName);
