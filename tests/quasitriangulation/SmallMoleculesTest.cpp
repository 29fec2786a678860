// Small molecules read through the molecule model (the bundled mol2 ligands and molecules given 3D
// coordinates by Open Babel): their diagrams agree with the validator, the brute-force vertex tests,
// voronota's vertex centres and the CGAL union-of-balls counts.
#include "quasitriangulation/model/AtomRecord.h"
#include "quasitriangulation/model/MoleculeModel.h"
#include "support/DiagramAgainstReferences.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Q::GeometryTier::AtomRecord;
using Q::GeometryTier::MoleculeModel;

namespace {

// The balls of the molecule's atoms as the model reads them; empty when the file cannot be read.
std::vector<Sphere> moleculeBalls(const std::string& fileName)
{
    MoleculeModel* model = new MoleculeModel();
    std::vector<Sphere> balls;
    if (model->loadMolecule(std::string(NORVAN_TEST_DATA_DIR) + "/" + fileName))
        for (const AtomRecord& atom : model->getAtoms())
            balls.push_back(atom.ball);
    model->release();
    return balls;
}

class SmallMolecules : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(SmallMolecules, AgreeWithEveryReference)
{
    const std::vector<Sphere> balls = moleculeBalls(GetParam());
    ASSERT_FALSE(balls.empty()) << GetParam();
    expectDiagramAgreesWithReferences(balls, GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    DataFolder, SmallMolecules,
    ::testing::Values("dioxin.mol2", "LIG_1HPV.mol2", "small03.mol2", "obabel/adamantane.mol2",
                      "obabel/caffeine.mol2", "obabel/cholesterol.mol2", "obabel/cyclohexane.mol2",
                      "obabel/decane.mol2", "obabel/ethanol.mol2", "obabel/glucose.mol2", "obabel/ibuprofen.mol2",
                      "obabel/porphin.mol2"),
    [](const ::testing::TestParamInfo<std::string>& info) {
        std::string name = info.param.substr(info.param.find('/') + 1);
        name = name.substr(0, name.find('.'));
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });
