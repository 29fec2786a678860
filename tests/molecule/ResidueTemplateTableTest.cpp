// Rows, stored bond pairs, atom-name padding and the name index of the residue template table.
#include "molecule/ResidueTemplateTable.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

namespace {
// Counts pairs up to the first one whose first name is empty, without consulting bondCount, so
// that the two can be compared. The bound is tested before the array is read, which keeps a
// completely filled row from being read past its end.
int storedPairCount(const ResidueTemplate& t)
{
    int n = 0;
    while (n < MAX_TEMPLATE_BOND_PAIRS && t.bondedAtomPairs[n][0][0] != '\0') {
        ++n;
    }
    return n;
}

// Joins both names with a dash and keeps their padding blanks, so a misaligned name fails the
// comparison. The index is not checked; callers must stay below MAX_TEMPLATE_BOND_PAIRS.
std::string pairText(const ResidueTemplate& t, int i)
{
    return std::string(t.bondedAtomPairs[i][0]) + "-" + t.bondedAtomPairs[i][1];
}
}

TEST(ResidueTemplateTable, RepresentativeRows)
{
    // The last pair here is the one at index bonds - 1, which need not be the last stored one.
    // Histidine counts 16 bonds, so index 15 gives " NE2- HE2", although " C  - OXT" still follows
    // at index 16.
    struct Row {
        int code;
        std::string pdbName;
        char oneLetter;
        std::string name;
        int atoms, bonds;
        std::string firstPair, lastCountedPair;
    } rows[] = {
        {0, "UNK", 'X', "Unknown", 0, 0, "", ""},
        {1, "ALA", 'A', "Alanine", 10, 9, " N  - H1 ", " C  - OXT"},
        {2, "ASX", 'B', "ASP/ASN AMBIGUOUS", 13, 12, " N  - H1 ", " C  - OXT"},
        {12, "HIS", 'H', "Histidine", 16, 16, " N  - H1 ", " NE2- HE2"},
        {15, "LYS", 'K', "lysine", 17, 16, " N  - H1 ", " C  - OXT"},
        {18, "ASN", 'N', "Asparagine", 15, 14, " N  - H1 ", " C  - OXT"},
        {19, "PRO", 'P', "Proline", 10, 10, " N  - H1 ", " C  - OXT"},
        {20, "PR0", 'P', "Proline", 10, 10, " N  - H1 ", " C  - OXT"},
        {28, "TRY", 'W', "Tryptophan", 20, 21, " N  - H1 ", " C  - OXT"},
        {30, "GLX", 'Z', "GLU/GLN AMBIGUOUS", 14, 13, " N  - H1 ", " C  - OXT"},
        {31, "  A", 'A', "Adenosine", 34, 36, " P  - O1P", " C8 - H8 "},
        {38, " +I", 'I', "Modified Inosine", 33, 35, " P  - O1P", " C8 - H8 "},
        {39, "  T", 'T', "Thymidine", 34, 35, " P  - O1P", " C6 - H6 "},
        {45, "  G", 'G', "Guanosine", 36, 38, " P  - O1P", " C8 - H8 "},
        {49, "  U", 'U', "Uridine", 32, 32, " P  - O1P", " C5 - H5 "},
        {50, " +U", 'U', "Modified uridine", 32, 32, " P  - O1P", " C5 - H5 "},
        {51, "HOH", 'O', "Water", 1, 0, "", ""},
    };
    for (const Row& r : rows) {
        const ResidueTemplate& t = ResidueTemplateTable[r.code];
        EXPECT_EQ(std::string(t.pdbName), r.pdbName) << r.code;
        EXPECT_EQ(t.oneLetterCode, r.oneLetter) << r.code;
        EXPECT_EQ(t.name, r.name) << r.code;
        EXPECT_EQ(t.atomCount, r.atoms) << r.code;
        EXPECT_EQ(t.bondCount, r.bonds) << r.code;
        // Unknown and water have no bonds; without this test the second lookup would use index -1.
        if (r.bonds > 0) {
            EXPECT_EQ(pairText(t, 0), r.firstPair) << r.code;
            EXPECT_EQ(pairText(t, r.bonds - 1), r.lastCountedPair) << r.code;
        }
    }
}

TEST(ResidueTemplateTable, SugarPhosphateAndSideChainPairsInOrder)
{
    // Pair positions are zero-based and part of what is checked, so inserting a pair in the middle
    // of a row shifts the later expectations. Four-character names such as 1H5* fill their field
    // and leave no blank beside the dash.
    const ResidueTemplate& thymidine = ResidueTemplateTable[39];
    EXPECT_EQ(pairText(thymidine, 3), " H5T- O5*");
    EXPECT_EQ(pairText(thymidine, 12), " C5*-1H5*");
    EXPECT_EQ(pairText(thymidine, 17), " C2*-1H2*");
    EXPECT_EQ(pairText(thymidine, 27), " C5 - C5M");
    EXPECT_EQ(pairText(thymidine, 31), " C5M-1H5M");
    const ResidueTemplate& guanosine = ResidueTemplateTable[45];
    EXPECT_EQ(pairText(guanosine, 10), " C2*- O2*");
    EXPECT_EQ(pairText(guanosine, 19), " O2*-2HO*");
    EXPECT_EQ(pairText(guanosine, 35), " N2 -1H2 ");
    const ResidueTemplate& asparagine = ResidueTemplateTable[18];
    EXPECT_EQ(pairText(asparagine, 11), " ND2-HD21");
    EXPECT_EQ(pairText(ResidueTemplateTable[19], 1), " N  - H2 ");
    EXPECT_EQ(pairText(ResidueTemplateTable[19], 2), " N  - CA ");
    EXPECT_EQ(pairText(ResidueTemplateTable[19], 8), " CD - N  ");
}

TEST(ResidueTemplateTable, StoredPairsMatchBondCountsExceptTheThreeRowsWithOneMore)
{
    // Histidine and the two uridine rows store one pair beyond their bondCount. For code 49 the
    // count is 32, so a loop up to bondCount ends at index 31, " C5 - H5 ", and does not reach "
    // C6 - H6 " at index 32. Changing either the count or the pairs of these rows needs a matching
    // change here.
    const std::set<int> oneMore = {12, 49, 50};
    for (int code = 0; code < RESIDUE_TEMPLATE_TABLE_SIZE; ++code) {
        const ResidueTemplate& t = ResidueTemplateTable[code];
        EXPECT_EQ(storedPairCount(t), t.bondCount + (oneMore.count(code) ? 1 : 0)) << code;
    }
    EXPECT_EQ(pairText(ResidueTemplateTable[12], 16), " C  - OXT");
    EXPECT_EQ(pairText(ResidueTemplateTable[49], 32), " C6 - H6 ");
    EXPECT_EQ(storedPairCount(ResidueTemplateTable[35]), 37);
    EXPECT_EQ(storedPairCount(ResidueTemplateTable[36]), 37);
    EXPECT_EQ(storedPairCount(ResidueTemplateTable[45]), 38);
    EXPECT_EQ(storedPairCount(ResidueTemplateTable[46]), 38);
}

TEST(ResidueTemplateTable, AtomNamesFollowThePaddingRuleAndUnusedPlacesAreEmpty)
{
    for (int code = 0; code < RESIDUE_TEMPLATE_TABLE_SIZE; ++code) {
        const ResidueTemplate& t = ResidueTemplateTable[code];
        const int stored = storedPairCount(t);
        for (int i = 0; i < MAX_TEMPLATE_BOND_PAIRS; ++i) {
            for (int side = 0; side < 2; ++side) {
                const std::string name = t.bondedAtomPairs[i][side];
                // From the first unused place on, both names must be empty. The continue keeps
                // these places away from the four-character assertion below, which they would
                // fail.
                if (i >= stored) {
                    EXPECT_TRUE(name.empty()) << code << " place " << i;
                    continue;
                }
                ASSERT_EQ(name.size(), 4u) << code << " '" << name << "'";
                std::string bare;
                for (char c : name) {
                    if (c != ' ') {
                        bare += c;
                    }
                }
                // Names of four characters, or names starting with a digit, begin in the first
                // column; others get one leading blank. Both kinds are then filled to four: "CA"
                // becomes " CA ", "1H2" becomes "1H2 ", and "HD21" stays as it is.
                const bool leftJustified = bare.size() == 4 || (bare[0] >= '0' && bare[0] <= '9');
                std::string expected = leftJustified ? bare : " " + bare;
                expected.resize(4, ' ');
                EXPECT_EQ(name, expected) << code;
            }
        }
    }
}

TEST(ResidueTemplateTable, AliasRowsRepeatTheirMainRow)
{
    // Each entry is an alias code followed by its main code. The PDB name is left out of the
    // comparison because it is what sets the rows apart: 20 is "PR0" and 19 is "PRO", yet both are
    // named Proline and carry the same bonds.
    const int aliases[][2] = {{4, 3}, {5, 3}, {6, 3}, {7, 3}, {20, 19}, {21, 19}, {14, 13}, {28, 27}};
    for (const auto& a : aliases) {
        const ResidueTemplate& alias = ResidueTemplateTable[a[0]];
        const ResidueTemplate& main = ResidueTemplateTable[a[1]];
        EXPECT_EQ(alias.name, main.name) << a[0];
        EXPECT_EQ(alias.polarity, main.polarity) << a[0];
        EXPECT_EQ(alias.charge, main.charge) << a[0];
        EXPECT_EQ(alias.hydrophobicity, main.hydrophobicity) << a[0];
        EXPECT_EQ(alias.hydropathy, main.hydropathy) << a[0];
        EXPECT_EQ(alias.bondCount, main.bondCount) << a[0];
        for (int i = 0; i < alias.bondCount; ++i) {
            EXPECT_EQ(pairText(alias, i), pairText(main, i)) << a[0];
        }
    }
    EXPECT_EQ(ResidueTemplateTable[1].hydrophobicity, 0.616f);
    EXPECT_EQ(ResidueTemplateTable[8].hydropathy, -3.5f);
    EXPECT_EQ(ResidueTemplateTable[15].charge, "positive");
    EXPECT_EQ(ResidueTemplateTable[10].polarity, "nonpolar");
    // The range runs through DNA, RNA and water, both ends included; these rows carry placeholder
    // properties instead of amino-acid values.
    for (int code = FIRST_DNA_RESIDUE_CODE; code <= WATER_RESIDUE_CODE; ++code) {
        EXPECT_EQ(ResidueTemplateTable[code].polarity, "unknown") << code;
        EXPECT_EQ(ResidueTemplateTable[code].hydropathy, 0.0f) << code;
    }
}

TEST(ResidueTemplateTable, NameIndexKeepsTheLowerCodeOfSharedNames)
{
    const ResidueNameIndex index = buildResidueNameIndex();
    // The 52 rows give 44 names, because eight RNA rows repeat a DNA name and add no entry of
    // their own.
    EXPECT_EQ(index.size(), 44u);
    for (int code = 0; code < RESIDUE_TEMPLATE_TABLE_SIZE; ++code) {
        const std::string name = ResidueTemplateTable[code].pdbName;
        ASSERT_EQ(name.size(), 3u) << code;
        // Codes 41 to 48 share their names with the rows ten below, so looking up the name of row
        // 45, "  G", returns 35. Uridine, 49 and 50, has no DNA counterpart and keeps its own
        // codes. Code that needs the RNA row for a shared name cannot get it from this index.
        const bool sharedWithDna = code >= FIRST_RNA_RESIDUE_CODE && code <= 48;
        EXPECT_EQ(index.at(name), sharedWithDna ? code - 10 : code) << code;
    }
    struct Case {
        std::string name;
        int code;
    } cases[] = {{"  A", 31}, {" +I", 38}, {"  T", 39}, {" +T", 40}, {"  U", 49}, {" +U", 50}, {"ALA", 1},
                 {"HOH", 51}, {"UNK", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(index.at(c.name), c.code) << c.name;
    }
    // Lookup is exact: case matters, and a nucleotide must be given with its two leading blanks.
    EXPECT_EQ(index.count("ala"), 0u);
    EXPECT_EQ(index.count("A"), 0u);
}
