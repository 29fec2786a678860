// Test helper: the atom balls of a PDB file as the library reads them (model 1, water skipped), for
// comparisons with independent tools.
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
