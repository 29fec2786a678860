/*
 * Drives the helpers shared by the molecule file readers directly, with literal inputs and no
 * files on disk. The cases cover matching a file name against a reader type, the two error texts
 * on stderr, the name-to-code maps for PDB and Mol2, and line splitting. The tests share no state;
 * the map tests fill a fresh struct through its build function before looking anything up.
 */
#include "molecule/ReaderFrame.h"

#include <sstream>

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

TEST(ReaderFrame, ExtensionCheckTable)
{
    struct Case {
        const char* name;
        int type;
        bool accepted;
    } cases[] = {
        {"1abc.pdb", READER_PDB, true},      {"1ABC.PDB", READER_PDB, true},
        {"x.ent", READER_PDB, true},         {"x.pdb1", READER_PDB, false},
        {"data.new/model", READER_PDB, false}, {"pdb", READER_PDB, true},
        {"a.b.mol2", READER_MOL2, true},     {"a.MOL2", READER_MOL2, true},
        {"a.mol2", READER_PDB, false},       {"a.mol", READER_MOL, true},
        {"a.cfg", READER_CFG, true},         {"a.pdbq", READER_PDBQ, true},
        {"a.pdb", 5, false},                 {"a.pdb", -1, false},
        {"a.", READER_PDB, false},
    };
    // Case is ignored, and a name without a dot is compared whole, so "pdb" passes. In
    // "data.new/model" the last dot sits in the directory part, which yields no known extension.
    for (const Case& c : cases)
        EXPECT_EQ(checkFileExtension(c.name, c.type), c.accepted) << c.name << " " << c.type;
}

TEST(ReaderFrame, MessagesAreExact)
{
    testing::internal::CaptureStderr();
    reportInvalidExtension();
    reportCouldNotOpen();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Invalid file extension !\nError: Could not open file!\n");
}

TEST(ReaderFrame, LookupMapsKeepTheFirstRow)
{
    PDBLookupMaps pdb;
    buildPDBLookupMaps(pdb);
    EXPECT_EQ(pdb.elementSymbols.at(" C"), 6);
    EXPECT_EQ(pdb.elementSymbols.count("C"), 0u);
    EXPECT_EQ(pdb.elementSymbols.at("FE"), 26);
    EXPECT_EQ(pdb.residueNames.at("ALA"), 1);
    EXPECT_EQ(pdb.residueNames.at("HOH"), 51);
    EXPECT_EQ(pdb.residueNames.count("  A"), 0u);
    // "  A" is both DNA 31 and RNA 41. PDB keeps separate maps, while the single Mol2 residue map
    // keeps the first, 31.
    EXPECT_EQ(pdb.dnaNames.at("  A"), 31);
    EXPECT_EQ(pdb.rnaNames.at("  A"), 41);
    EXPECT_EQ(pdb.rnaNames.at(" +U"), 50);
    EXPECT_EQ(pdb.dnaNames.size(), 10u);

    Mol2LookupMaps mol2;
    buildMol2LookupMaps(mol2);
    EXPECT_EQ(mol2.elementSymbols.at("C"), 6);
    EXPECT_EQ(mol2.elementSymbols.at("LP"), 104);
    EXPECT_EQ(mol2.residueNames.at("  A"), 31);
    EXPECT_EQ(mol2.residueNames.at("HOH"), 51);
}

TEST(ReaderFrame, TrimmedLinesKeepEmptyLines)
{
    std::istringstream in("ab  \t\r\n\n  cd\f\v\nlast");
    std::vector<std::string> lines;
    readTrimmedLines(in, lines);
    EXPECT_EQ(lines, (std::vector<std::string>{"ab", "", "  cd", "last"}));
}
