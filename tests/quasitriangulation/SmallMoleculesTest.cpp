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

// The test name of a molecule file: its base name with every non-alphanumeric character as '_'.
std::string caseName(const ::testing::TestParamInfo<std::string>& info)
{
    std::string name = info.param.substr(info.param.find('/') + 1);
    name = name.substr(0, name.find('.'));
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

class NearlyPlanarMolecules : public ::testing::TestWithParam<std::string> {};
class ExactlyPlanarMolecules : public ::testing::TestWithParam<std::string> {};

} // namespace

TEST_P(SmallMolecules, AgreeWithEveryReference)
{
    const std::vector<Sphere> balls = moleculeBalls(GetParam());
    ASSERT_FALSE(balls.empty()) << GetParam();
    expectDiagramAgreesWithReferences(balls, GetParam());
}

INSTANTIATE_TEST_SUITE_P(DataFolder, SmallMolecules,
                         ::testing::Values("dioxin.mol2", "LIG_1HPV.mol2", "small03.mol2", "aspirin.mol2",
                                           "obabel/adamantane.mol2", "obabel/adenine.mol2", "obabel/anthracene.mol2",
                                           "obabel/caffeine.mol2", "obabel/cholesterol.mol2",
                                           "obabel/cyclohexane.mol2", "obabel/decane.mol2", "obabel/ethanol.mol2",
                                           "obabel/glucose.mol2", "obabel/ibuprofen.mol2", "obabel/indole.mol2",
                                           "obabel/naphthalene.mol2", "obabel/paracetamol.mol2",
                                           "obabel/phenol.mol2", "obabel/pyrene.mol2",
                                           "obabel/pyridine.mol2", "obabel/quinoline.mol2", "obabel/tetracene.mol2"),
                         caseName);

TEST_P(NearlyPlanarMolecules, AgreeWithBruteForceAndVoronotaCentres)
{
    const std::vector<Sphere> balls = moleculeBalls(GetParam());
    ASSERT_FALSE(balls.empty()) << GetParam();
    expectDiagramAgreesWithReferences(balls, GetParam(), nearlyPlanarChecks());
}

INSTANTIATE_TEST_SUITE_P(DataFolder, NearlyPlanarMolecules,
                         ::testing::Values("obabel/benzene.mol2", "obabel/biphenyl.mol2",
                                           "obabel/cyclooctatetraene.mol2", "obabel/cytosine.mol2",
                                           "obabel/phenanthrene.mol2", "obabel/porphin.mol2", "obabel/thymine.mol2",
                                           "obabel/uracil.mol2"),
                         caseName);

// The molecules as read (guanine is exactly planar already) and with every z set to 0, the puckered ones
// too (adamantane, cholesterol, cyclohexane, decane, ethanol, glucose, ibuprofen, LIG_1HPV, small03), whose
// flattened atoms overlap deeply. Flattening brings hydrogens out of the plane nearly onto one spot
// (thymine's methyl group: two of them 0.04 apart), where the one nearer the heavy atoms is covered by the
// others: a buried ball at every probe.
TEST_P(ExactlyPlanarMolecules, AgreeWithBruteForce)
{
    std::vector<Sphere> balls = moleculeBalls(GetParam());
    ASSERT_FALSE(balls.empty()) << GetParam();
    for (Sphere& ball : balls)
        ball.centre.z = 0.0;
    expectDiagramAgreesWithReferences(balls, GetParam() + " (z = 0)", completeByBruteForce());
}

INSTANTIATE_TEST_SUITE_P(DataFolder, ExactlyPlanarMolecules,
                         ::testing::Values("obabel/guanine.mol2", "obabel/benzene.mol2", "obabel/biphenyl.mol2",
                                           "obabel/cyclooctatetraene.mol2", "obabel/cytosine.mol2",
                                           "obabel/phenanthrene.mol2", "obabel/uracil.mol2", "obabel/naphthalene.mol2",
                                           "obabel/anthracene.mol2", "obabel/adenine.mol2", "obabel/pyridine.mol2",
                                           "obabel/thymine.mol2", "aspirin.mol2", "obabel/caffeine.mol2",
                                           "obabel/indole.mol2", "obabel/paracetamol.mol2", "obabel/phenol.mol2",
                                           "obabel/porphin.mol2", "obabel/pyrene.mol2", "obabel/quinoline.mol2",
                                           "obabel/tetracene.mol2", "dioxin.mol2", "obabel/cyclohexane.mol2",
                                           "obabel/decane.mol2", "obabel/ethanol.mol2", "obabel/ibuprofen.mol2",
                                           "small03.mol2", "obabel/adamantane.mol2", "obabel/cholesterol.mol2",
                                           "obabel/glucose.mol2", "LIG_1HPV.mol2"),
                         caseName);
