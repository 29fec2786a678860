// Helpers of the molecule tests: small input files written to a scratch folder, and the paths of
// the bundled molecules.
#pragma once

#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace MoleculeTestFiles {

// Writes text to a file of that name in the test scratch folder and returns its path.
inline std::string writeFile(const std::string& name, const std::string& text)
{
    const std::string path = testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary);
    out << text;
    return path;
}

inline std::string bundled(const std::string& name)
{
    return std::string(NORVAN_TEST_DATA_DIR) + "/" + name;
}

} // namespace MoleculeTestFiles
