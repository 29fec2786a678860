// Volume and area of the bundled proteins against independent references on the same balls (as the
// structures hold them) at probe radii 0 and 1.4: the area, total and per atom, against freesasa's
// Lee-Richards slicing with 2000 slices per atom, and the volume against exact chords of the union merged
// along a fine grid of parallel lines. The references take minutes on the larger proteins: those run only
// when NORVAN_HEAVY_TESTS is set.
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/AtomBallsFromPdb.h"
#include "support/FreesasaAreas.h"
#include "support/ReferenceTools.h"
#include "support/ProteinBallComplexes.h"
#include "support/UnionOfBallsByChords.h"

namespace {

const double PROBES[] = {0.0, 1.4};
const int SLICES = 2000;
// Both totals agree within 0.02 %.
const double TOTAL_RELATIVE_TOLERANCE = 2e-4;
// Per-atom areas agree within this, except where the slicing misses a patch.
const double ATOM_AREA_TOLERANCE = 0.05;
const double CHORD_SPACING = 0.05;
const std::size_t LIGHT_PROTEIN_ATOMS = 1500;

// The larger proteins are compared only on request, and under the sanitizers (which check the memory,
// not the numbers) only the smallest.
bool referenceRuns(const std::string& fileName)
{
    if (heavyTestsEnabled())
        return true;
#ifdef __SANITIZE_ADDRESS__
    return fileName == "1ubq.pdb";
#else
    return readAtomBallsFromPdb(testDataPath(fileName)).size() <= LIGHT_PROTEIN_ATOMS;
#endif
}

class VolumeAreaAgainstReferences : public ::testing::TestWithParam<std::string> {
};

}  // namespace

// One test per protein, so that each protein is built once.
TEST_P(VolumeAreaAgainstReferences, AreaAgreesWithFreesasaAndVolumeWithExactChords)
{
    if (!referenceRuns(GetParam()))
        GTEST_SKIP() << "set NORVAN_HEAVY_TESTS to compare the larger proteins";
    BallComplex* complex = proteinComplex(GetParam());
    ASSERT_NE(complex, nullptr) << GetParam();
    for (double beta : PROBES) {
        const MeasuredUnion m = complex->measure(beta);
        const double reference = unionVolumeByChords(grownBalls(complex->getBalls(), beta), CHORD_SPACING);
        std::cout << GetParam() << " beta " << beta << ": volume " << m.volume << " chords " << reference
                  << " relative " << (m.volume - reference) / reference << '\n';
        EXPECT_NEAR(m.volume, reference, TOTAL_RELATIVE_TOLERANCE * reference) << GetParam() << " beta " << beta;
    }
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Freesasa);
    for (double beta : PROBES) {
        const MeasuredUnion m = complex->measure(beta);
        const std::vector<double> reference = freesasaLeeRichardsAreas(complex->getBalls(), beta, SLICES);
        ASSERT_EQ(reference.size(), complex->getBalls().size());
        double total = 0.0;
        double worst = 0.0;
        int beyond = 0;
        for (std::size_t i = 0; i < reference.size(); ++i) {
            total += reference[i];
            const double difference = std::fabs(m.atomAreas[i] - reference[i]);
            worst = std::max(worst, difference);
            // A patch thinner than a slice may fall between two slices: freesasa then sees none.
            const bool missedBySlicing = reference[i] == 0.0;
            if (difference > ATOM_AREA_TOLERANCE && !missedBySlicing) {
                ++beyond;
                std::cout << "  atom " << i << " r " << complex->getBalls()[i].radius << ": " << m.atomAreas[i]
                          << " reference " << reference[i] << '\n';
            }
        }
        std::cout << GetParam() << " beta " << beta << ": area " << m.area << " freesasa " << total
                  << " relative " << (m.area - total) / total << ", largest atom difference " << worst << ", "
                  << beyond << " atoms beyond " << ATOM_AREA_TOLERANCE << '\n';
        EXPECT_NEAR(m.area, total, TOTAL_RELATIVE_TOLERANCE * total) << GetParam() << " beta " << beta;
        EXPECT_EQ(beyond, 0) << GetParam() << " beta " << beta;
    }
}

INSTANTIATE_TEST_SUITE_P(DataFolder, VolumeAreaAgainstReferences, ::testing::ValuesIn(bundledProteins()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });
