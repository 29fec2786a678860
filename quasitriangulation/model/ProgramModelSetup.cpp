// Loading and structure building for the example programs, with their failure messages.
#include "quasitriangulation/model/ProgramModelSetup.h"

#include <iostream>

#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

namespace Q {
namespace GeometryTier {

namespace {

// Reports on standard error why a molecule file gave no structures, and turns each cause into a
// false result. The file is loaded first, then the structures are computed, and the model is asked
// about its status before the result of the computation counts. The tracer's state is put into
// words only when the diagram itself is what failed.
std::string buildFailureReason(int tracerState)
{
    if (tracerState == CoreTier::BallSetVoronoiDiagramCore::CONSTRUCTION_NO_INITIAL_VERTEX)
        return "no Voronoi vertex of four atoms was found";
    if (tracerState == CoreTier::BallSetVoronoiDiagramCore::CONSTRUCTION_DEGENERATE)
        return "the atoms stayed degenerate after the last attempt";
    return "the construction did not run";
}

}  // namespace

bool loadModelForProgram(MoleculeModel& model, const std::string& fileName, const std::string& programName)
{
    // Set beforehand, so that the test below reads a defined value even when loading leaves it
    // alone.
    ReadFailure failure = ReadFailure::NothingRead;
    if (!model.loadMolecule(fileName, &failure)) {
        if (failure == ReadFailure::NothingRead)
            std::cerr << programName << ": the molecule file \"" << fileName << "\" holds no atom that could be read\n";
        else
            std::cerr << programName << ": cannot read the molecule file \"" << fileName << "\"\n";
        return false;
    }
    const bool computed = model.computeStructures(true, true, std::string(), std::string());
    // Asked before computed, so that a molecule of water alone gets its own message instead of one
    // about the diagram.
    if (model.getStructureStatus() == MoleculeModel::StructureStatus::NoAtoms) {
        std::cerr << programName << ": the molecule file \"" << fileName << "\" holds no atoms besides water\n";
        return false;
    }
    if (!computed) {
        std::cerr << programName << ": the Voronoi diagram of \"" << fileName
                  << "\" could not be built: " << buildFailureReason(model.getConstructionState()) << "\n";
        return false;
    }
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
