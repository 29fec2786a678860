// Compares the PDB reader with gemmi (an independent reader) on the bundled real molecules: the
// atoms of model 1 after the same filters, by serial, with their coordinates.
#include "MoleculeTestFiles.h"
#include "molecule/ListWalk.h"
#include "molecule/PDBReader.h"
#include "support/GemmiAtoms.h"
#include "support/ReferenceTools.h"

#include <cmath>
#include <cfloat>
#include <map>

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

namespace {
// Coordinates are the doubles nearest to the file's text; a few units in the last place (plus a hair for
// exact zeros) leave room for gemmi's own decimal conversion.
double coordinateTolerance(double v)
{
    return std::fabs(v) * 4.0 * DBL_EPSILON + 1e-12;
}

bool close(double mine, double theirs)
{
    return std::fabs(mine - theirs) <= coordinateTolerance(theirs);
}

} // namespace

TEST(PDBReaderAgainstGemmi, ModelOneAtomsSerialsAndCoordinates)
{
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Gemmi);
    std::vector<std::string> files = {"1aoj.pdb", "1ubq.pdb", "1ejg_altlocs.pdb", "1d3z_nmr10models.pdb",
                                      "1a0q.pdb", "1tii.pdb"};
#ifndef __SANITIZE_ADDRESS__
    files.push_back("4jsv.pdb");
    files.push_back("6zu5_chainL50.pdb");
#endif
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        const std::string path = MoleculeTestFiles::bundled(file);
        std::map<int, GemmiAtomPosition> expected;
        ASSERT_TRUE(gemmiModelOneAtoms(path, expected));
        ASSERT_FALSE(expected.empty());
        Molecule m;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(readPDBModel(1, path, m));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(static_cast<std::size_t>(m.atoms.size), expected.size());
        int mismatches = 0;
        forEachEntry(m.atoms, [&](const Atom& a) {
            auto found = expected.find(a.serial);
            const bool same = found != expected.end()
                && close(a.ball.centre.x, found->second.x) && close(a.ball.centre.y, found->second.y)
                && close(a.ball.centre.z, found->second.z);
            if (!same && ++mismatches <= 5)
                ADD_FAILURE() << "atom " << a.serial << " " << a.atomName << " differs from gemmi";
        });
        EXPECT_EQ(mismatches, 0);
    }
}
