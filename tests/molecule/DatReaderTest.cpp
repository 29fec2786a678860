// The dat reader on small atom lists: footer handling with and without a final line end, serials that count
// every line, element rows, the reader's own radii, single-precision coordinates and failed reads.
#include "molecule/DatReader.h"
#include "molecule/ListWalk.h"

#include "support/ScratchFiles.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

namespace {
// The serial is the number of the atom's line in the file, so it has gaps where a line gives no
// atom. The name is the symbol in upper case.
struct ExpectedAtom {
    int serial;
    int elementCode;
    std::string name;
    double radius;
};

// A symbol, three coordinates and six zeros make ten tokens, the fewest that count as an atom
// line.
std::string atomLine(const std::string& symbol, const std::string& xyz = "1.1 2.2 3.3")
{
    return symbol + " " + xyz + " 0 0 0 0 0 0";
}

// Mixes upper and lower case, a symbol without an element (X) and an element without a radius in
// this reader (C); both of the latter are kept as atoms with radius 0.
const std::string FIVE_ATOMS = atomLine("al") + "\n" + atomLine("C") + "\n" + atomLine("X") + "\n" + atomLine("Mn")
                               + "\n" + atomLine("pd") + "\n";
// The last two lines of a file are the footer and give no atoms. There is no final line end here,
// so each case decides whether to add one.
const std::string FOOTER = "footer one\nfooter two";
} // namespace

TEST(DatReader, FixturesGiveTheirAtoms)
{
    // The reader's radius is a float widened to double, which is not equal to the double 1.4. The
    // 1.25 used for aluminium is exact in both types and needs no cast.
    const double manganeseRadius = static_cast<double>(1.4f);
    const std::vector<ExpectedAtom> fiveAtoms = {
        {1, 13, "AL", 1.25}, {2, 6, "C", 0.0}, {3, 0, "X", 0.0}, {4, 25, "MN", manganeseRadius}, {5, 46, "PD", manganeseRadius},
    };
    // Lines that give no atom still use up a serial: with a nine-token line in second place the
    // atoms get serials 1 and 3. Coordinates of nan, or of 1e300, which is too large for a float,
    // reject their line, so the third line supplies the single atom with serial 3. Blank lines at
    // the end do not count as footer lines.
    struct Case {
        std::string label, text;
        std::vector<ExpectedAtom> atoms;
    } cases[] = {
        {"footer ending with a line end", FIVE_ATOMS + FOOTER + "\n", fiveAtoms},
        {"footer without a final line end", FIVE_ATOMS + FOOTER, fiveAtoms},
        {"trailing blank lines", FIVE_ATOMS + FOOTER + "\n\n  \n", fiveAtoms},
        {"CRLF line ends", atomLine("Al") + "\r\n" + atomLine("C") + "\r\nfooter one\r\nfooter two\r\n",
         {{1, 13, "AL", 1.25}, {2, 6, "C", 0.0}}},
        {"a nine-token line is no atom but counts",
         atomLine("Al") + "\nAl 1 2 3 0 0 0 0 0\n" + atomLine("Mn") + "\n" + FOOTER + "\n",
         {{1, 13, "AL", 1.25}, {3, 25, "MN", manganeseRadius}}},
        {"tokens after the tenth and tabs", "Al\t1 2 3 4 5 6 7 8 9 10 11 12\n" + FOOTER, {{1, 13, "AL", 1.25}}},
        {"a line far longer than 299 characters",
         atomLine("Al") + std::string(400, ' ') + "x\n" + atomLine("Pd") + "\n" + FOOTER + "\n",
         {{1, 13, "AL", 1.25}, {2, 46, "PD", manganeseRadius}}},
        {"non-finite coordinates are no atom", atomLine("Al", "nan 0 0") + "\n" + atomLine("Al", "1e300 0 0") + "\n"
                                                   + atomLine("Al") + "\n" + FOOTER,
         {{3, 13, "AL", 1.25}}},
    };
    int fileNumber = 0;
    for (const Case& c : cases) {
        const std::string path = writeScratchFile("fixture" + std::to_string(fileNumber++) + ".dat", c.text);
        Molecule molecule;
        EXPECT_TRUE(readDatFile(path, molecule)) << c.label;
        // Stops the test on a wrong count, since the lambda below indexes the expected atoms
        // without a check.
        ASSERT_EQ(entryCount(molecule.atoms), static_cast<int>(c.atoms.size())) << c.label;
        std::size_t i = 0;
        forEachEntry(molecule.atoms, [&](const Atom& atom) {
            const ExpectedAtom& e = c.atoms[i++];
            EXPECT_EQ(atom.id, e.serial) << c.label;
            EXPECT_EQ(atom.serial, e.serial) << c.label;
            EXPECT_EQ(atom.elementCode, e.elementCode) << c.label << " atom " << e.serial;
            EXPECT_EQ(atom.atomName, e.name) << c.label << " atom " << e.serial;
            EXPECT_EQ(atom.ball.radius, e.radius) << c.label << " atom " << e.serial;
        });
    }
}

// Coordinates pass through float before being stored as double, so the expected values are made by
// the same rounding and compared exactly.
TEST(DatReader, CoordinatesAreRoundedToSinglePrecision)
{
    const std::string path = writeScratchFile("rounding.dat", atomLine("Al", "1.1 -2.7 1e-3") + "\n" + FOOTER + "\n");
    Molecule molecule;
    ASSERT_TRUE(readDatFile(path, molecule));
    const Atom& atom = firstEntry(molecule.atoms);
    EXPECT_EQ(atom.ball.centre.x, static_cast<double>(1.1f));
    // Shows that 1.1 tells the two precisions apart; a value such as 1.5 would pass either way.
    EXPECT_NE(atom.ball.centre.x, 1.1);
    EXPECT_EQ(atom.ball.centre.y, static_cast<double>(-2.7f));
    EXPECT_EQ(atom.ball.centre.z, static_cast<double>(1e-3f));
    EXPECT_EQ(atom.ball.radius, 1.25);
}

// Unlike the cfg reader, which makes a chain for each type, this one puts different elements into
// a single residue.
TEST(DatReader, AllAtomsShareOneResidueOfOneChain)
{
    const std::string path = writeScratchFile("one_chain.dat", FIVE_ATOMS + FOOTER);
    Molecule molecule;
    ASSERT_TRUE(readDatFile(path, molecule));
    ASSERT_EQ(entryCount(molecule.chains), 1);
    ASSERT_EQ(entryCount(molecule.residues), 1);
    const Residue& residue = firstEntry(molecule.residues);
    const Chain& chain = firstEntry(molecule.chains);
    EXPECT_EQ(residue.id, 1);
    EXPECT_EQ(residue.residueCode, 0);
    // Compares addresses, so the residue must point to the chain stored in the molecule.
    EXPECT_EQ(residue.chain, &chain);
    EXPECT_EQ(chain.id, 1);
    EXPECT_EQ(chain.chainCode, ' ');
    EXPECT_EQ(firstEntry(chain.residues), &residue);
    EXPECT_EQ(entryCount(residue.atoms), 5);
    forEachEntry(molecule.atoms, [&](const Atom& atom) { EXPECT_EQ(atom.residue, &residue); });
    EXPECT_EQ(molecule.name, "");
}

TEST(DatReader, RadiusMapByElementRow)
{
    EXPECT_EQ(datAtomRadius(13), 1.25f);
    // This is the float 1.4f written out as a double.
    EXPECT_EQ(static_cast<double>(datAtomRadius(25)), 1.399999976158142);
    EXPECT_EQ(datAtomRadius(46), 1.4f);
    // Known elements without an entry, such as 26 right next to 25, and rows outside the table,
    // such as -1 and 105, give 0 instead of failing.
    for (int row : {0, 1, 6, 8, 26, 104, -1, 105}) {
        EXPECT_EQ(datAtomRadius(row), 0.0f) << row;
    }
}

// A file without atoms counts as a failed read, but nothing is printed, not even for a missing
// file. In short.dat the first line has the ten tokens of an atom, yet with two lines in total it
// belongs to the footer.
TEST(DatReader, ReadsWithoutAtomsFailSilently)
{
    struct Case {
        std::string label, fileName;
        const char* contents; // null: no file is written
    } cases[] = {
        {"missing file", "no_such_file.dat", nullptr},
        {"empty file", "empty.dat", ""},
        {"footer only", "footer_only.dat", "footer one\nfooter two\n"},
        {"atom lines inside the footer only", "short.dat", "Al 1 2 3 0 0 0 0 0 0\nfooter two\n"},
        {"no line has ten tokens", "no_atoms.dat", "Al 1 2 3\nC 1 2\nfooter one\nfooter two\n"},
    };
    for (const Case& c : cases) {
        // A null content leaves the path without a file, while an empty string creates an empty
        // one; the two cases differ for the reader.
        const std::string path = c.contents != nullptr ? writeScratchFile(c.fileName, c.contents)
                                                       : testing::TempDir() + c.fileName;
        Molecule molecule;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(readDatFile(path, molecule)) << c.label;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.label;
        EXPECT_EQ(entryCount(molecule.atoms), 0) << c.label;
    }
}
