// Test helper: runs gemmi_model_one_atoms.py (next to this file) under /usr/bin/python3 in the test's
// private folder.
#include "support/GemmiAtoms.h"

#include <sstream>

#include "support/ReferenceTools.h"

bool gemmiModelOneAtoms(const std::string& pdbPath, std::map<int, GemmiAtomPosition>& atoms)
{
    const std::string command =
        "/usr/bin/python3 '" + std::string(NORVAN_TEST_SUPPORT_DIR) + "/gemmi_model_one_atoms.py' '" + pdbPath + "'";
    std::string output;
    if (!runReferenceTool(command, output))
        return false;
    atoms.clear();
    std::istringstream lines(output);
    int serial;
    GemmiAtomPosition p;
    while (lines >> serial >> p.x >> p.y >> p.z)
        atoms[serial] = p;
    return true;
}
