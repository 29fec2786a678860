// The first steps that every example program shares: load the molecule file into the model and compute
// its structures, with a clear message on the standard error stream when that gives no structures.
#pragma once

#include <string>

#include "quasitriangulation/model/MoleculeModel.h"

namespace Q {
namespace GeometryTier {

// Loads fileName and computes the structures (reading and writing the default ".qtf" cache). False,
// after a message naming the program and the file, when the file cannot be read, gives no atom, holds
// no atoms besides water, or the Voronoi diagram cannot be built.
bool loadModelForProgram(MoleculeModel& model, const std::string& fileName, const std::string& programName);

}  // namespace GeometryTier
}  // namespace Q
