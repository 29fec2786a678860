// Residue names of the atom records.
#include <gtest/gtest.h>

#include "quasitriangulation/model/AtomRecord.h"

using Q::GeometryTier::AtomRecord;

// Codes 1 to 30 have names; zero, negative and larger codes fall back to "UNK". That includes 31
// and 51, which are adenosine and water in the residue template table, so the two sources are not
// interchangeable for nucleotides and water.
TEST(AtomRecord, ResidueNamesFollowTheFixedTable)
{
    const struct {
        int code;
        const char* name;
    } cases[] = {{1, "ALA"},  {2, "ASX"},  {3, "CYS"},  {4, "CYH"},  {5, "CSH"},  {6, "CSS"},  {7, "CYX"},
                 {8, "ASP"},  {9, "GLU"},  {10, "PHE"}, {11, "GLY"}, {12, "HIS"}, {13, "ILE"}, {14, "ILU"},
                 {15, "LYS"}, {16, "LEU"}, {17, "MET"}, {18, "ASN"}, {19, "PRO"}, {20, "PR0"}, {21, "PRZ"},
                 {22, "GLN"}, {23, "ARG"}, {24, "SER"}, {25, "THR"}, {26, "VAL"}, {27, "TRP"}, {28, "TRY"},
                 {29, "TYR"}, {30, "GLX"}, {0, "UNK"},  {31, "UNK"}, {51, "UNK"}, {-3, "UNK"}, {1000, "UNK"}};
    for (const auto& c : cases) {
        AtomRecord record;
        record.residueCode = c.code;
        EXPECT_EQ(record.residueName(), c.name) << "code " << c.code;
    }
}

TEST(AtomRecord, CopiesAreIndependentValues)
{
    AtomRecord a;
    a.serial = 12;
    a.atomName = "CA";
    a.chainId = "A";
    a.ball = Sphere(1, 2, 3, 1.7);
    AtomRecord b = a;
    // Changing a single character in place, rather than assigning a new string, would also alter
    // the first record if both used the same buffer.
    b.atomName[0] = 'N';
    b.chainId = "";
    EXPECT_EQ(a.atomName, "CA");
    EXPECT_EQ(a.chainId, "A");
    EXPECT_EQ(b.serial, 12);
    EXPECT_EQ(b.ball.radius, 1.7);
}
