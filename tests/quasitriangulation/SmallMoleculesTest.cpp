// Small molecules read through the molecule model (the bundled mol2 ligands and molecules given 3D
// coordinates by Open Babel): their diagrams agree with the validator, the brute-force vertex tests,
// voronota's vertex centres and the CGAL union-of-balls counts.
#include "support/DiagramAgainstReferences.h"
#include "support/MoleculeBalls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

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
