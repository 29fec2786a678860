// The cfg reader on small configuration files: atoms, serials, elements, radii and centres through the box
// matrix, chains and residues per type, header edge cases, formula words and the failure messages.
#include "molecule/CfgReader.h"
#include "molecule/ListWalk.h"

#include "support/ScratchFiles.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

namespace {
// The serial is compared with both the atom's id and its serial, and typeId with the id of its
// residue and of that residue's chain.
struct ExpectedAtom {
    int serial;
    int elementCode;
    double x, y, z, radius;
    int typeId;
};

// The formula names two types, with counts of 2 and 1, so the first two atom lines are silicon and
// the third is oxygen. The diagonal box scales x, y and z by 10, 20 and 30: 0.1 0.2 0.3 becomes 1,
// 4, 9. The three lines after the counts are passed over, whatever they hold.
const std::string SILICA_HEADER = "Si1O2, S(Q)'s from MC-Simulation\n"
                                  "   3 atoms in the box\n"
                                  " Defining vectors are:\n"
                                  "   10.0  0.0  0.0\n"
                                  "   0.0  20.0  0.0\n"
                                  "   0.0  0.0  30.0\n"
                                  "      2 molecules of type 1\n"
                                  "      1 molecules of type 2\n"
                                  " skipped 1\n"
                                  " skipped 2\n"
                                  " skipped 3\n";

// Compares atoms in list order. Centres get a small tolerance because they are products with the
// box matrix, while radii must match exactly.
void expectAtoms(const Molecule& molecule, const std::vector<ExpectedAtom>& expected, const std::string& label)
{
    // Must come first: a longer atom list would read past the end of the expected values in the
    // lambda.
    ASSERT_EQ(entryCount(molecule.atoms), static_cast<int>(expected.size())) << label;
    std::size_t i = 0;
    forEachEntry(molecule.atoms, [&](const Atom& atom) {
        const ExpectedAtom& e = expected[i++];
        EXPECT_EQ(atom.id, e.serial) << label;
        EXPECT_EQ(atom.serial, e.serial) << label;
        EXPECT_EQ(atom.elementCode, e.elementCode) << label << " atom " << e.serial;
        EXPECT_NEAR(atom.ball.centre.x, e.x, 1e-12) << label << " atom " << e.serial;
        EXPECT_NEAR(atom.ball.centre.y, e.y, 1e-12) << label << " atom " << e.serial;
        EXPECT_NEAR(atom.ball.centre.z, e.z, 1e-12) << label << " atom " << e.serial;
        EXPECT_EQ(atom.ball.radius, e.radius) << label << " atom " << e.serial;
        // Inside the lambda a failed ASSERT leaves the call for this one atom, which keeps the
        // null pointer from being followed; the walk itself is not stopped by it.
        ASSERT_NE(atom.residue, nullptr) << label;
        EXPECT_EQ(atom.residue->id, e.typeId) << label << " atom " << e.serial;
        ASSERT_NE(atom.residue->chain, nullptr) << label;
        EXPECT_EQ(atom.residue->chain->id, e.typeId) << label << " atom " << e.serial;
    });
}
} // namespace

TEST(CfgReader, FixturesGiveTheirAtoms)
{
    // In the sheared box each coordinate weights a whole row: 0.5 0.5 0 gives 0.5*(10,0,0) +
    // 0.5*(5,10,0) = (7.5, 5, 0). A coordinate that is missing or follows an unreadable word
    // counts as 0, so "0.5 junk 7" in a box of side 2 gives (1, 0, 0). With two types named,
    // reading counts stops after two, and a third count line is taken as one of the three skipped
    // lines. Fewer atom lines than counted is still a successful read.
    struct Case {
        std::string label, text;
        std::vector<ExpectedAtom> atoms;
    } cases[] = {
        {"silica", SILICA_HEADER + "0.1 0.2 0.3\n0.5 0.5 0.5\n-0.1 1e-1 0.25\n",
         {{1, 14, 1, 4, 9, 2.1, 1}, {2, 14, 5, 10, 15, 2.1, 1}, {3, 8, -1, 2, 7.5, 1.52, 2}}},
        {"blank lines before and within the blocks", SILICA_HEADER + "\n\n0.1 0.2 0.3\n\n0.5 0.5 0.5\n\n-0.1 0.1 0.25\n",
         {{1, 14, 1, 4, 9, 2.1, 1}, {2, 14, 5, 10, 15, 2.1, 1}, {3, 8, -1, 2, 7.5, 1.52, 2}}},
        {"a third count line is never reached",
         SILICA_HEADER.substr(0, SILICA_HEADER.find(" skipped 1")) + "      7 molecules of type 3\n"
             + " skipped 2\n skipped 3\n0.1 0.2 0.3\n0.5 0.5 0.5\n-0.1 0.1 0.25\n",
         {{1, 14, 1, 4, 9, 2.1, 1}, {2, 14, 5, 10, 15, 2.1, 1}, {3, 8, -1, 2, 7.5, 1.52, 2}}},
        {"sheared box uses the whole matrix",
         "Al1Fe1 S(Q)'s from MC-Simulation\n Defining vectors are:\n 10 0 0\n 5 10 0\n 1.0e1 0 1e1\n"
         " 1 molecules of type 1\n 1 molecules of type 2\n\n\n\n0.5 0.5 0\n0 0.5 0.5\n",
         {{1, 13, 7.5, 5, 0, 2.0, 1}, {2, 26, 7.5, 5, 5, 2.0, 2}}},
        {"unknown type name and missing coordinates",
         "Xq2 S(Q)'s from MC-Simulation\n Defining vectors are:\n 2 0 0\n 0 2 0\n 0 0 2\n 2 molecules of type 1\n"
         "\n\n\n1.5\n0.5 junk 7\n",
         {{1, 0, 3, 0, 0, 1.52, 1}, {2, 0, 1, 0, 0, 1.52, 1}}},
        {"fewer atom lines than counted",
         SILICA_HEADER + "0.1 0.2 0.3\n", {{1, 14, 1, 4, 9, 2.1, 1}}},
        {"no box vectors leave coordinates as they are",
         "C1 S(Q)'s from MC-Simulation\n 1 molecules of type 1\n\n\n\n1.5 2.5 3.5\n", {{1, 6, 1.5, 2.5, 3.5, 1.7, 1}}},
        {"CRLF line ends",
         "O2 S(Q)'s from MC-Simulation\r\n Defining vectors are:\r\n 1 0 0\r\n 0 1 0\r\n 0 0 1\r\n"
         " 1 molecules of type 1\r\n\r\n\r\n\r\n0.25 0.5 0.75\r\n",
         {{1, 8, 0.25, 0.5, 0.75, 1.52, 1}}},
    };
    // Gives each case its own file name, so no case overwrites another's file.
    int fileNumber = 0;
    for (const Case& c : cases) {
        const std::string path = writeScratchFile("fixture" + std::to_string(fileNumber++) + ".cfg", c.text);
        // A fresh molecule for each case, so atoms of an earlier file cannot be counted again.
        Molecule molecule;
        EXPECT_TRUE(readCfgFile(path, molecule)) << c.label;
        expectAtoms(molecule, c.atoms, c.label);
        // The formula on the first line is not taken over as the molecule's name.
        EXPECT_EQ(molecule.name, "") << c.label;
        EXPECT_EQ(entryCount(molecule.bonds), 0) << c.label;
    }
}

// The type is stored as structure: one chain per type, with one residue that holds the type's
// atoms. Links are checked in both directions, from container to member and back.
TEST(CfgReader, EachTypeIsOneChainHoldingOneResidue)
{
    const std::string path = writeScratchFile("types.cfg", SILICA_HEADER + "0.1 0.2 0.3\n0.5 0.5 0.5\n-0.1 0.1 0.25\n");
    Molecule molecule;
    ASSERT_TRUE(readCfgFile(path, molecule));
    ASSERT_EQ(entryCount(molecule.chains), 2);
    ASSERT_EQ(entryCount(molecule.residues), 2);
    // Filled in the order of the residue list, so the comparison with {2, 1} also checks that
    // types keep the order of the formula.
    std::vector<int> atomsPerResidue;
    forEachEntry(molecule.residues, [&](const Residue& residue) {
        EXPECT_EQ(residue.residueCode, 0);
        EXPECT_EQ(residue.sequenceNumber, 0);
        EXPECT_EQ(residue.name, "");
        atomsPerResidue.push_back(entryCount(residue.atoms));
        // Compares addresses, not contents: the atom has to point to this very residue object of
        // the molecule.
        forEachEntry(residue.atoms, [&](Atom* atom) { EXPECT_EQ(atom->residue, &residue); });
    });
    EXPECT_EQ(atomsPerResidue, (std::vector<int>{2, 1}));
    forEachEntry(molecule.chains, [&](const Chain& chain) {
        EXPECT_EQ(chain.chainCode, ' ');
        EXPECT_EQ(chain.chainType, 0);
        EXPECT_EQ(chain.molecule, nullptr);
        ASSERT_EQ(entryCount(chain.residues), 1);
        // The chain's entry must lead back to the same chain object, not to an equal copy.
        EXPECT_EQ(firstEntry(chain.residues)->chain, &chain);
    });
}

// In these cases a run of letters forms one name in upper case, and digits, signs and brackets
// separate names. Si1O2 therefore gives SI and O, whereas SiO2 gives the single name SIO. A comma
// or a blank after the formula ends it, and leading blanks are skipped. Words made of signs alone
// yield no name, yet parsing must still finish.
TEST(CfgReader, FormulaWordsAlwaysEnd)
{
    struct Case {
        std::string line;
        std::vector<std::string> names;
    } cases[] = {
        {"Si1O2 S(Q)'s from MC-Simulation", {"SI", "O"}},
        {"SiO2, S(Q)'s from MC-Simulation", {"SIO"}},
        {"  \tAl2O3,rest", {"AL", "O"}},
        {"(SiO)2+. x", {"SIO"}},
        {"Na+Cl-", {"NA", "CL"}},
        {"...", {}},
        {"+", {}},
        {"(", {}},
        {"C6H6\r", {"C", "H"}},
        {"", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> names;
        parseCfgFormula(c.line, names);
        EXPECT_EQ(names, c.names) << c.line;
    }
}

// With too few lines the position must end exactly at the number of lines, not beyond it. After a
// count on the last line, for example, the three lines to skip do not exist, and the position must
// not run ahead by three.
TEST(CfgReader, HeaderWalkStopsAtTheEndOfTheLines)
{
    struct Case {
        std::string label;
        std::vector<std::string> lines;
        // How many vectors are expected: a marker followed by two lines gives 2 instead of the
        // usual 3.
        std::size_t boxVectors;
        // Counts actually read, which may be fewer than the types named: A1B1 with one count line
        // gives 1.
        std::size_t counts;
    } cases[] = {
        {"box marker on the last line", {"A1B1 S(Q)'s from MC-Simulation", "Defining vectors are:"}, 0, 0},
        {"box marker two lines from the end", {"Defining vectors are:", "1 0 0", "0 1 0"}, 2, 0},
        {"counts never reach the types", {"A1B1 S(Q)'s from MC-Simulation", "3 molecules of type 1"}, 0, 1},
        {"last count on the last line", {"A1 S(Q)'s from MC-Simulation", "3 molecules of type 1"}, 0, 1},
    };
    for (const Case& c : cases) {
        std::size_t position = 0;
        std::vector<std::string> names;
        std::vector<int> counts;
        std::vector<zq_Point3D> box;
        parseCfgHeader(c.lines, position, names, counts, box);
        EXPECT_EQ(position, c.lines.size()) << c.label;
        EXPECT_EQ(box.size(), c.boxVectors) << c.label;
        EXPECT_EQ(counts.size(), c.counts) << c.label;
    }
}

// Each failed read returns false, leaves no atoms and prints exactly the given text. An empty file
// fails without a message. The extension is judged before the file is opened and from the file
// name alone, so dir.cfg/atoms reports the extension although nothing exists there.
TEST(CfgReader, FailuresAndTheirMessages)
{
    // Says what is put at the path before reading: nothing, a directory, or a file with the given
    // contents.
    enum Kind { NO_FILE, FOLDER, TEXT };
    struct Case {
        std::string label, fileName;
        Kind kind;
        std::string contents, message;
    } cases[] = {
        {"extension", "atoms.txt", TEXT, "x", "Error: Invalid file extension !\n"},
        {"extension of the folder only", "dir.cfg/atoms", NO_FILE, "", "Error: Invalid file extension !\n"},
        {"missing file", "no_such_file.cfg", NO_FILE, "", "Error: Could not open file!\n"},
        {"a folder", "folder.cfg", FOLDER, "", "Error: Could not open file!\n"},
        {"empty file", "empty.cfg", TEXT, "", ""},
        {"header without atom lines", "header_only.cfg", TEXT, SILICA_HEADER, "Error: No atom in cfg file!\n"},
        {"no formula", "no_formula.cfg", TEXT, "1 molecules of type 1\n\n\n\n0 0 0\n", "Error: No atom in cfg file!\n"},
        {"zero counts", "zero.cfg", TEXT, "C1 S(Q)'s from MC-Simulation\n0 molecules of type 1\n\n\n\n0 0 0\n",
         "Error: No atom in cfg file!\n"},
    };
    for (const Case& c : cases) {
        std::string path = testing::TempDir() + c.fileName;
        if (c.kind == TEXT) {
            path = writeScratchFile(c.fileName, c.contents);
        } else if (c.kind == FOLDER) {
            // Does not fail when the folder is left over from an earlier run.
            std::filesystem::create_directories(path);
        }
        Molecule molecule;
        // Capturing starts right before the read and ends when the text is fetched, so the
        // comparison sees what was written to stderr in between.
        testing::internal::CaptureStderr();
        const bool read = readCfgFile(path, molecule);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message) << c.label;
        EXPECT_FALSE(read) << c.label;
        EXPECT_EQ(entryCount(molecule.atoms), 0) << c.label;
    }
}

TEST(CfgReader, ExtensionIsCaseInsensitive)
{
    // No box vectors are given, and the three empty lines stand for the skipped ones, so the last
    // line is the atom.
    const std::string path = writeScratchFile("UPPER.CFG", "C1 S(Q)'s from MC-Simulation\n1 molecules of type 1\n\n\n\n1 2 3\n");
    Molecule molecule;
    EXPECT_TRUE(readCfgFile(path, molecule));
    EXPECT_EQ(entryCount(molecule.atoms), 1);
}
