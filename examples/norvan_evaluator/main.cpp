// norvan_evaluator: the table of voids of the protein in "2obi.pdb" at probe radius 1.4, with the volume,
// the boundary area and the number of atoms of each void.
#include <ctime>
#include <iomanip>
#include <iostream>

#include "foundation/ElapsedSeconds.h"
#include "foundation/StandardOutput.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/model/ProgramModelSetup.h"
#include "quasitriangulation/voids/ComputeVoids.h"
#include "quasitriangulation/voids/Void.h"
#include "quasitriangulation/voids/VoidCoreList.h"
#include "quasitriangulation/voids/VoidList.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

using namespace Q::GeometryTier;

namespace {

// The program loads one model, computes its voids, wraps the void records in a list of views and
// prints a row per view. Each object is counted and given back with release, on the early exits
// too. The exit code is 1 when loading fails, no void list comes back or standard output was not
// written.
const char* const INPUT_FILE = "2obi.pdb";
const double PROBE = 1.4;

}  // namespace

int main()
{
    MoleculeModel* model = new MoleculeModel();
    if (!loadModelForProgram(*model, INPUT_FILE, "norvan_evaluator")) {
        model->release();
        return 1;
    }

    const std::clock_t start = std::clock();
    VoidCoreList* cores = nullptr;
    computeVoids(cores, *model->getVoronoiDiagram(), *model->getQuasiTriangulation(), PROBE);
    if (cores == nullptr) {
        std::cerr << "norvan_evaluator: no voids for " << INPUT_FILE << std::endl;
        model->release();
        return 1;
    }
    // The views are built from the record list, so this has to come before that list is released.
    // The time recorded next includes building them.
    VoidList* voids = new VoidList(*cores);
    model->setLastStepSeconds(secondsSince(start));
    cores->release();

    std::cout << "            vol.   area   # atoms" << std::endl;
    int number = 1;
    for (Void* cavity : voids->getVoids()) {
        cavity->addReference();
        // The width applies only to the number, so 1 prints as " 1", while fixed and the precision
        // persist: 12.3456 prints as 12.346.
        std::cout << "  void " << std::setw(2) << number++ << " : " << std::setprecision(3) << std::fixed
                  << cavity->getVolume() << "\t " << cavity->getArea() << "\t "
                  << cavity->getCore().getMeasures().getVertexAreas().size() << std::endl;
        cavity->release();
    }

    voids->release();
    model->release();
    return standardOutputWasWritten("norvan_evaluator") ? 0 : 1;
}
