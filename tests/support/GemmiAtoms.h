// Test helper: the atoms of model 1 of a PDB file as read by the independent reader gemmi (its Python
// module, ReferenceTool::Gemmi) after the same filters as this library's PDB reader; see
// gemmi_model_one_atoms.py next to this file.
#pragma once

#include <map>
#include <string>

struct GemmiAtomPosition {
    double x, y, z;
};

// The positions by serial; false when gemmi could not be run.
bool gemmiModelOneAtoms(const std::string& pdbPath, std::map<int, GemmiAtomPosition>& atoms);
