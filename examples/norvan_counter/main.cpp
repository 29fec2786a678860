// norvan_counter: the numbers of boundary and buried atoms of the molecule in "1jd0.pdb" for the van der
// Waals model and for the Lee-Richards model at probe radii 0.2 to 2.0.
#include <iostream>
#include <string>

#include "foundation/StandardOutput.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/model/ProgramModelSetup.h"

using Q::GeometryTier::MoleculeModel;

namespace {

const char* const INPUT_FILE = "1jd0.pdb";
const double PROBE_STEP = 0.2;
const double LAST_PROBE = 2.0;
const char* const COUNT_GAP = "              ";

void printRow(MoleculeModel& model, double probe)
{
    const int boundary = model.countBoundaryAtoms(probe);
    const int buried = model.countBuriedAtoms(probe);
    std::cout << "\t  " << boundary << COUNT_GAP << buried << std::endl;
}

}  // namespace

int main()
{
    MoleculeModel* model = new MoleculeModel();
    if (!Q::GeometryTier::loadModelForProgram(*model, INPUT_FILE, "norvan_counter")) {
        model->release();
        return 1;
    }

    std::cout << "                    (s=solvent probe radius)" << std::endl;
    std::cout << "          \t# boundary atoms\t# buried atoms" << std::endl;
    std::cout << "VDW       ";
    printRow(*model, 0.0);
    // The probe values are running sums of the step, as the table has always shown them.
    double probe = PROBE_STEP;
    do {
        std::cout.precision(1);
        std::cout << std::fixed << "LR (s=" << probe << ")";
        printRow(*model, probe);
        probe += PROBE_STEP;
    } while (probe <= LAST_PROBE);

    model->release();
    return standardOutputWasWritten("norvan_counter") ? 0 : 1;
}
