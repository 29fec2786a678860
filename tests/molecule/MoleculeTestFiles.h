// Helper of the molecule tests: the paths of the molecules bundled in data/ (small fixtures are
// written with writeScratchFile of the shared test support).
#pragma once

#include <string>

namespace MoleculeTestFiles {

// Path of a molecule bundled in data/.
inline std::string bundled(const std::string& name)
{
    return std::string(NORVAN_TEST_DATA_DIR) + "/" + name;
}

} // namespace MoleculeTestFiles
