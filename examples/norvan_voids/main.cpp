// norvan_voids: a Lee-Richards report of the protein in "1aoj.pdb" at probe radius 1.4: atom counts,
// volume and boundary area, the table of voids and the atoms around the biggest void with their areas.
#include <ctime>
#include <iostream>
#include <string>

#include "foundation/ElapsedSeconds.h"
#include "foundation/StandardOutput.h"
#include "quasitriangulation/betacomplex/BetaComplexView.h"
#include "quasitriangulation/model/CountedList.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "quasitriangulation/model/ProgramModelSetup.h"
#include "quasitriangulation/voids/ComputeVoids.h"
#include "quasitriangulation/voids/Void.h"
#include "quasitriangulation/voids/VoidCoreList.h"
#include "quasitriangulation/voids/VoidList.h"
#include "quasitriangulation/volumearea/ModelVolumeArea.h"
#include "quasitriangulation/volumearea/VolumeArea.h"
#include "quasitriangulation/volumearea/VolumeAreaResult.h"

using namespace Q::GeometryTier;

namespace {

// Runs the report as one sequence over a single loaded model: counts first, then volume and area,
// then voids. The two compute functions hand back a reference-counted result, or nullptr when
// there is none, and note their running time in the model. main turns a nullptr into an error
// message and exit code 1, releasing what it holds by then, and otherwise passes the results on to
// be printed.
const char* const INPUT_FILE = "1aoj.pdb";
// The heading printed by main spells this value out as text, so the two change together.
const double PROBE = 1.4;

// The atom's boundary area on the void; 0 when the void does not list it.
double areaOnVoid(const Void& cavity, AtomRecord* atom)
{
    // Two lookups lead from atom to area: the void maps the atom to its vertex, and the core's
    // measures map that vertex to an area.
    const auto vertex = cavity.getAtomMap().find(atom);
    if (vertex == cavity.getAtomMap().end())
        return 0.0;
    const VertexAreaMap& areas = cavity.getCore().getMeasures().getVertexAreas();
    const auto area = areas.find(vertex->second);
    return area != areas.end() ? area->second : 0.0;
}

VolumeArea* computeModelVolumeArea(MoleculeModel& model)
{
    const std::clock_t start = std::clock();
    const Q::CoreTier::BetaComplexView view(model.getQuasiTriangulation(), PROBE);
    VolumeAreaResult work;
    // Stays null unless the computation delivers a result, which is what the check below relies
    // on.
    VolumeAreaResult* result = nullptr;
    computeVolumeAndArea(work, result, &view);
    model.setLastStepSeconds(secondsSince(start));
    if (result == nullptr)
        return nullptr;
    VolumeArea* measures = new VolumeArea(result);
    result->release();
    return measures;
}

VoidList* computeModelVoids(MoleculeModel& model)
{
    const std::clock_t start = std::clock();
    VoidCoreList* cores = nullptr;
    computeVoids(cores, *model.getVoronoiDiagram(), *model.getQuasiTriangulation(), PROBE);
    if (cores == nullptr)
        return nullptr;
    VoidList* voids = new VoidList(*cores);
    // Taken after the list is built, so the time covers that too; without cores no time is set
    // here.
    model.setLastStepSeconds(secondsSince(start));
    cores->release();
    return voids;
}

void printVoidTable(const VoidList& voids)
{
    std::cout << "# voids          : " << voids.size() << std::endl;
    std::cout << "            vol.\tarea\t# atoms" << std::endl;
    std::cout.precision(6);
    // The stream keeps this format and precision, so the atom table printed later shows its areas
    // with six decimals too: 12.5 appears as 12.500000, while the volume and area printed earlier
    // by main use the default format.
    std::cout << std::fixed;
    int number = 1;
    for (Void* cavity : voids.getVoids()) {
        cavity->addReference();
        std::cout << "  void " << number++ << " : " << cavity->getVolume() << "\t" << cavity->getArea() << "\t"
                  << cavity->getCore().getMeasures().getVertexAreas().size() << std::endl;
        cavity->release();
    }
    std::cout << std::endl;
}

void printAtomsOfBiggestVoid(const Void& biggest)
{
    std::cout << "  atoms on the biggest void" << std::endl;
    CountedList* atoms = biggest.sortedAtoms();
    int number = 1;
    for (AtomRecord* atom : atoms->getAtoms()) {
        std::cout << "  " << number++ << "  " << "atom " << atom->serial << "\t" << atom->atomName << "\t"
                  << atom->residueName() << "\t" << atom->chainId << "\t" << atom->residueSequenceNumber << "\t"
                  << areaOnVoid(biggest, atom) << "\t" << std::endl;
    }
    atoms->release();
}

}  // namespace

int main()
{
    std::cout << "For the Lee-Richards (accessible) model " << std::endl;
    std::cout << "            (solvent probe radius = 1.4)" << std::endl;
    std::cout << std::endl;
    std::cout << "PDB file         : " << INPUT_FILE << std::endl;
    std::cout << std::endl;

    MoleculeModel* model = new MoleculeModel();
    if (!loadModelForProgram(*model, INPUT_FILE, "norvan_voids")) {
        model->release();
        return 1;
    }
    std::cout << "# atoms          : " << model->getAtomCount() << std::endl;
    std::cout << std::endl;
    std::cout << "# boundary atoms : " << model->countBoundaryAtoms(PROBE) << std::endl;
    std::cout << "# buried atoms   : " << model->countBuriedAtoms(PROBE) << std::endl;
    std::cout << std::endl;

    VolumeArea* measures = computeModelVolumeArea(*model);
    if (measures == nullptr) {
        std::cerr << "norvan_voids: no volume and area for " << INPUT_FILE << std::endl;
        model->release();
        return 1;
    }
    std::cout << "volume           : " << measures->getVolume() << std::endl;
    std::cout << "boundary area    : " << measures->getArea() << std::endl;
    std::cout << std::endl;

    VoidList* voids = computeModelVoids(*model);
    if (voids == nullptr) {
        std::cerr << "norvan_voids: no voids for " << INPUT_FILE << std::endl;
        measures->release();
        model->release();
        return 1;
    }
    printVoidTable(*voids);
    // The first void is taken as the biggest, so this rests on the order of the list. An empty
    // list gets a new Void in its place.
    Void* biggest = voids->size() > 0 ? voids->getVoids().front() : new Void();
    // A void from the list needs a reference of its own, because the release below is made for
    // either kind.
    if (voids->size() > 0)
        biggest->addReference();
    printAtomsOfBiggestVoid(*biggest);

    biggest->release();
    voids->release();
    measures->release();
    model->release();
    // The exit code also depends on the output check: a finished report still ends with 1 when
    // that check fails.
    return standardOutputWasWritten("norvan_voids") ? 0 : 1;
}
