// Test helper: molecule files read through the molecule model.
#include "support/MoleculeBalls.h"

#include "quasitriangulation/model/AtomRecord.h"
#include "quasitriangulation/model/MoleculeModel.h"

using Q::GeometryTier::AtomRecord;
using Q::GeometryTier::MoleculeModel;

// Failure to load and a molecule without atoms look the same to the caller: both give an empty
// vector.
std::vector<Sphere> moleculeBalls(const std::string& fileName)
{
    MoleculeModel* model = new MoleculeModel();
    std::vector<Sphere> balls;
    if (model->loadMolecule(std::string(NORVAN_TEST_DATA_DIR) + "/" + fileName))
        for (const AtomRecord& atom : model->getAtoms())
            balls.push_back(atom.ball);
    // Reached on both paths, after the balls are copied out, so the model is released even when
    // the load fails.
    model->release();
    return balls;
}
