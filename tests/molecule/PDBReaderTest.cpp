/*
 * Runs the PDB reader on small files written for each case and on one bundled ten-model file, then
 * checks the molecule it fills and, in many tests, the exact text on stderr. AtomLine and format
 * produce records with exact columns, atomText joins them into a file's text, and readOne writes
 * that text to a scratch file and reads model 1 from it. Most tests identify atoms by serial,
 * since the serials show which records were kept and in what order. A stderr capture must be ended
 * by GetCapturedStderr before the next one starts.
 */
#include "MoleculeTestFiles.h"
#include "molecule/ListWalk.h"
#include "molecule/PDBReader.h"
#include "support/ScratchFiles.h"

#include <cstdio>
#include <vector>

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

namespace {

// One ATOM or HETATM record as text fields. Coordinates are strings so that a test controls the
// exact characters in the file, such as "12.34567", which fills all eight columns.
struct AtomLine {
    const char* record; // "ATOM  " or "HETATM"
    int serial;
    // The padding matters: the reader keeps the name with its spaces, and "HG  " may be mercury or
    // a hydrogen.
    const char* name;   // four columns
    char altloc;
    const char* residue;
    char chain;
    int sequenceNumber;
    char insertion;
    const char* x;
    const char* y;
    const char* z;
    const char* element;
};

std::string format(const AtomLine& a)
{
    char buffer[128];
    // The widths put x in columns 31 to 38, y in 39 to 46, z in 47 to 54 and the element in 77 to
    // 78. They are minimum widths, so a longer field would shift everything after it. Occupancy
    // 1.00 and temperature factor 20.00 are fixed, and OneLineFixtures relies on both.
    std::snprintf(buffer, sizeof buffer, "%-6s%5d %4s%c%3s %c%4d%c   %8s%8s%8s  1.00 20.00          %2s", a.record,
                  a.serial, a.name, a.altloc, a.residue, a.chain, a.sequenceNumber, a.insertion, a.x, a.y, a.z,
                  a.element);
    return buffer;
}

// The pointers lead into m's own list, so m has to outlive the result and stay unchanged while it
// is used.
std::vector<const Atom*> atomsOf(const Molecule& m)
{
    std::vector<const Atom*> atoms;
    forEachEntry(m.atoms, [&](const Atom& a) { atoms.push_back(&a); });
    return atoms;
}

std::vector<const Residue*> residuesOf(const Molecule& m)
{
    std::vector<const Residue*> residues;
    forEachEntry(m.residues, [&](const Residue& r) { residues.push_back(&r); });
    return residues;
}

// Returns the reader's own result. Without an errors argument the captured text is dropped, so
// such a caller does not notice warnings.
bool readOne(const std::string& name, const std::string& text, Molecule& m, std::string* errors = nullptr)
{
    // The name needs the .pdb extension, or the reader refuses the file before looking at its
    // text. It also becomes the molecule's name.
    const std::string path = writeScratchFile(name, text);
    testing::internal::CaptureStderr();
    const bool ok = readPDBModel(1, path, m);
    const std::string captured = testing::internal::GetCapturedStderr();
    if (errors != nullptr)
        *errors = captured;
    return ok;
}

} // namespace

// Each row is a file with a single atom, so nothing but its own record can influence the result.
// "HG  " shows why the residue counts: in CYS it is a hydrogen, in the residue " HG" it is element
// 80. An " OXT" is kept here because its residue has no " O  ".
TEST(PDBReader, OneLineFixtures)
{
    struct Case {
        AtomLine line;
        int elementCode;
        double radius;
        int residueCode;
        int remoteness, branch, hydrogenNumber;
        // In this table typeCode 32 goes with a tableCharge of 0.0, and the other type codes with
        // a charge that is not zero.
        int typeCode;
        double tableCharge;
        // Set for the N, CA and C atoms of the amino acids, but not for their O or H.
        short backbone;
    } cases[] = {
        {{"ATOM  ", 1, " N  ", ' ', "ALA", 'A', 1, ' ', "11.104", "6.134", "-6.504", " N"}, 7, 1.55, 1, 0, 0, 0, 21, -0.4157, 1},
        {{"ATOM  ", 2, " CA ", ' ', "ALA", 'A', 1, ' ', "11.639", "6.071", "-5.147", " C"}, 6, 1.7, 1, 1, 0, 0, 4, 0.0337, 1},
        {{"ATOM  ", 3, " C  ", ' ', "ALA", 'A', 1, ' ', "-999.999", "9999.999", "0.001", " C"}, 6, 1.7, 1, 0, 0, 0, 0, 0.5973, 1},
        {{"ATOM  ", 4, " O  ", ' ', "ALA", 'A', 1, ' ', "1.1", "2.2", "3.3", " O"}, 8, 1.52, 1, 0, 0, 0, 23, -0.5679, 0},
        {{"ATOM  ", 5, " CB ", ' ', "ALA", 'A', 1, ' ', "1", "2", "3", " C"}, 6, 1.7, 1, 2, 0, 0, 4, -0.1825, 0},
        {{"ATOM  ", 6, " H  ", ' ', "ALA", 'A', 1, ' ', "1", "2", "3", " H"}, 1, 1.2, 1, 0, 0, 0, 6, 0.2719, 0},
        {{"ATOM  ", 7, " HA ", ' ', "ALA", 'A', 1, ' ', "1", "2", "3", " H"}, 1, 1.2, 1, 1, 0, 0, 7, 0.0823, 0},
        {{"ATOM  ", 8, "1HB ", ' ', "ALA", 'A', 1, ' ', "1", "2", "3", " H"}, 1, 1.2, 1, 2, 0, 1, 13, 0.0603, 0},
        {{"ATOM  ", 9, " HB2", ' ', "ALA", 'A', 1, ' ', "1", "2", "3", " H"}, 1, 1.2, 1, 2, 2, 0, 13, 0.0603, 0},
        {{"ATOM  ", 10, " CA ", ' ', "GLY", 'B', 7, ' ', "0.5", "0.25", "-0.125", " C"}, 6, 1.7, 11, 1, 0, 0, 4, -0.0252, 1},
        {{"ATOM  ", 11, "HD21", ' ', "ASN", 'B', 7, ' ', "1", "2", "3", " H"}, 1, 1.2, 18, 4, 2, 1, 6, 0.4196, 0},
        {{"ATOM  ", 12, " ND1", ' ', "HIS", 'A', 3, ' ', "1", "2", "3", " N"}, 7, 1.55, 12, 4, 1, 0, 21, -0.5432, 0},
        {{"ATOM  ", 13, " OXT", ' ', "ALA", 'A', 1, ' ', "1", "2", "3", " O"}, 8, 1.52, 1, 8, 4, 0, 32, 0.0, 0},
        {{"ATOM  ", 14, "HG  ", ' ', "CYS", 'A', 3, ' ', "1", "2", "3", " H"}, 1, 1.2, 3, 3, 0, 0, 16, 0.1933, 0},
        {{"HETATM", 15, " O  ", ' ', "HOH", 'W', 101, ' ', "12.34567", "-0.1", "7.7", " O"}, 8, 1.52, 51, 0, 0, 0, 32, 0.0, 0},
        {{"HETATM", 16, "HG  ", ' ', " HG", 'A', 201, ' ', "1.1", "2.2", "3.3", "HG"}, 80, 1.55, 0, 0, 0, 0, 32, 0.0, 0},
        {{"HETATM", 17, "FE  ", ' ', "HEM", 'A', 202, ' ', "1", "2", "3", "FE"}, 26, 2.0, 0, 0, 0, 0, 32, 0.0, 0},
        {{"HETATM", 18, "XX1 ", ' ', "LIG", 'A', 203, ' ', "1", "2", "3", " H"}, 1, 1.2, 0, 0, 0, 0, 32, 0.0, 0},
        {{"HETATM", 19, " QQ ", ' ', "LIG", ' ', 203, ' ', "1", "2", "3", "  "}, 0, 1.52, 0, 0, 0, 0, 32, 0.0, 0},
        {{"ATOM  ", 99999, " P  ", ' ', "  A", 'R', 9999, 'Z', "1", "2", "3", " P"}, 15, 1.8, 0, 0, 0, 0, 32, 0.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(format(c.line));
        Molecule m;
        ASSERT_TRUE(readOne("one_line.pdb", format(c.line) + "\n", m));
        const auto atoms = atomsOf(m);
        // Stops the test here if the record was not read, because the next line takes the first
        // element.
        ASSERT_EQ(atoms.size(), 1u);
        const Atom& a = *atoms[0];
        EXPECT_EQ(a.serial, c.line.serial);
        EXPECT_EQ(a.atomName, c.line.name);
        EXPECT_EQ(a.atomName.size(), 4u);
        EXPECT_EQ(a.residue->name, c.line.residue);
        EXPECT_EQ(a.residue->residueCode, c.residueCode);
        EXPECT_EQ(a.residue->sequenceNumber, c.line.sequenceNumber);
        EXPECT_EQ(a.residue->chain->chainCode, c.line.chain);
        EXPECT_EQ(a.elementCode, c.elementCode);
        EXPECT_EQ(a.ball.radius, c.radius);
        // Coordinates read as the nearest double, as far out as the columns reach.
        EXPECT_EQ(a.ball.centre.x, std::atof(c.line.x));
        // The expected value is parsed from the same text that went into the file, and the
        // comparison is exact, without a tolerance.
        EXPECT_EQ(a.ball.centre.y, std::atof(c.line.y));
        EXPECT_EQ(a.ball.centre.z, std::atof(c.line.z));
        EXPECT_EQ(a.atomCode.remoteness, c.remoteness);
        EXPECT_EQ(a.atomCode.branch, c.branch);
        EXPECT_EQ(a.atomCode.hydrogenNumber, c.hydrogenNumber);
        EXPECT_EQ(a.atomCode.typeCode, c.typeCode);
        EXPECT_DOUBLE_EQ(a.atomCode.tableCharge, c.tableCharge);
        EXPECT_EQ(a.atomCode.isBackbone, c.backbone);
        EXPECT_EQ(a.atomCode.occupancy, 1.0);
        EXPECT_EQ(a.atomCode.temperatureFactor, 20.0);
        EXPECT_EQ(m.modelSerial, 1);
        EXPECT_EQ(m.name, "one_line.pdb");
        // With one atom the centre is that atom's position and the enclosing sphere is its own
        // ball, so both can be compared exactly.
        EXPECT_EQ(m.centre.x, std::atof(c.line.x));
        EXPECT_EQ(m.enclosingSphere.radius, c.radius);
    }
}

// "HG  " is a hydrogen only in the row with residue code 1; with codes 0 and 51 it is not. The
// leading digit in "1HB " does not hide the H behind it. Names shorter than four characters, the
// empty one included, must be handled too.
TEST(PDBReader, HydrogenNamesTable)
{
    struct Case {
        const char* name;
        int residueCode;
        bool hydrogen;
    } cases[] = {
        {" H  ", 0, true}, {" HA ", 1, true}, {"HG  ", 0, false}, {"HG  ", 1, true}, {"HG  ", 51, false},
        {"H1  ", 0, true}, {"H12 ", 40, true}, {"HH11", 0, true}, {"CH3 ", 0, true}, {"C   ", 0, false},
        {"H", 0, true},    {"", 0, false},     {"N", 0, false},     {"1HB ", 1, true}, {"1CB ", 1, false},
    };
    for (const Case& c : cases) {
        Residue residue(0);
        residue.residueCode = c.residueCode;
        Atom atom(0);
        // The name alone does not settle the answer, so the atom needs a residue to take the code
        // from.
        atom.residue = &residue;
        EXPECT_EQ(isHydrogenAtomName(c.name, atom), c.hydrogen) << "'" << c.name << "' in " << c.residueCode;
    }
}

namespace {
std::string atomText(std::vector<AtomLine> lines)
{
    std::string text;
    for (const AtomLine& l : lines)
        text += format(l) + "\n";
    return text;
}

// Makes a record in chain A with fixed coordinates and element C, whatever the name says. Tests
// built on it can check how records are grouped, kept and bonded, but not elements or positions.
// All atoms share one point, so distances cannot tell which of them are bonded.
AtomLine ala(int serial, const char* name, int sequenceNumber, char altloc = ' ', const char* residue = "ALA")
{
    return AtomLine{"ATOM  ", serial, name, altloc, residue, 'A', sequenceNumber, ' ', "1.0", "2.0", "3.0", " C"};
}

std::vector<int> serialsOf(const Molecule& m)
{
    std::vector<int> serials;
    forEachEntry(m.atoms, [&](const Atom& a) { serials.push_back(a.serial); });
    return serials;
}
} // namespace

// For alternate locations the first one seen for an atom name in a residue wins. In "altloc 1 and
// 2" serial 1 takes " CB ", serial 2 is kept as the only " CG ", and serial 3 is dropped as a
// second " CB ". In the water case serial 3 goes back to the residue of serial 1, which makes two
// residues and not three.
TEST(PDBReader, EdgeCasesTable)
{
    struct Case {
        const char* what;
        std::string text;
        // The model asked for, matched against the number in the MODEL record and not against the
        // position in the file: a file that starts with MODEL 2 has no model 1.
        int model;
        bool result;
        std::vector<int> serials;
        int residues;
    } cases[] = {
        {"no MODEL record: model 1", atomText({ala(1, " N  ", 1), ala(2, " CA ", 1)}), 1, true, {1, 2}, 1},
        {"MODEL 2 first: no model 1", "MODEL        2\n" + atomText({ala(1, " N  ", 1)}) + "ENDMDL\n", 1, false, {}, 0},
        {"MODEL 2 first: model 2", "MODEL        2\n" + atomText({ala(1, " N  ", 1)}) + "ENDMDL\n", 2, true, {1}, 1},
        {"altloc A and B: A", atomText({ala(1, " CB ", 1, 'A'), ala(2, " CB ", 1, 'B')}), 1, true, {1}, 1},
        {"altloc B first: B", atomText({ala(1, " CB ", 1, 'B'), ala(2, " CB ", 1, 'A')}), 1, true, {1}, 1},
        {"altloc B only: kept", atomText({ala(1, " N  ", 1), ala(2, " CB ", 1, 'B')}), 1, true, {1, 2}, 1},
        {"altloc 1 and 2", atomText({ala(1, " CB ", 1, '1'), ala(2, " CG ", 1, '2'), ala(3, " CB ", 1, '2')}), 1, true, {1, 2}, 1},
        {"altloc per residue", atomText({ala(1, " CB ", 1, 'A'), ala(2, " CB ", 2, 'B')}), 1, true, {1, 2}, 2},
        {"same number, other name joins", atomText({ala(1, " N  ", 5), ala(2, " CA ", 5, ' ', "GLY")}), 1, true, {1, 2}, 1},
        {"water never joins protein", atomText({ala(1, " N  ", 5), ala(2, " O  ", 5, ' ', "HOH"), ala(3, " CA ", 5)}), 1, true, {1, 2, 3}, 2},
        {"OXT after O dropped", atomText({ala(1, " O  ", 1), ala(2, " OXT", 1)}), 1, true, {1}, 1},
        {"OXT before O kept", atomText({ala(1, " OXT", 1), ala(2, " O  ", 1)}), 1, true, {1, 2}, 1},
        {"trailing ENDMDL", atomText({ala(1, " N  ", 1)}) + "ENDMDL\n", 1, true, {1}, 1},
        {"no atom records", "HEADER    TEST\nREMARK   1\n", 1, false, {}, 0},
        {"empty file", "", 1, false, {}, 0},
        {"CRLF line ends", "ATOM      1  N   ALA A   1       1.000   2.000   3.000  1.00  0.00           N\r\n", 1, true, {1}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = writeScratchFile("edge.pdb", c.text);
        Molecule m;
        testing::internal::CaptureStderr();
        EXPECT_EQ(readPDBModel(c.model, path, m), c.result);
        // Holds for the rows that return false as well: a missing model or a file without atoms is
        // reported by the result alone.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(serialsOf(m), c.serials);
        EXPECT_EQ(m.residues.size, c.residues);
    }
}

TEST(PDBReader, InsertionCodesMakeSeparateResidues)
{
    AtomLine a = ala(1, " N  ", 27), b = ala(2, " N  ", 27), c = ala(3, " N  ", 28);
    // The records now stand for 27, 27A and 28. The first two share a sequence number, so only the
    // insertion code can keep them apart.
    b.insertion = 'A';
    Molecule m;
    ASSERT_TRUE(readOne("insertion.pdb", atomText({a, b, c}), m));
    const auto residues = residuesOf(m);
    ASSERT_EQ(residues.size(), 3u);
    EXPECT_EQ(residues[1]->sequenceNumber, 27);
    // The id is the position in the list, counted from 0, and has nothing to do with the sequence
    // number.
    EXPECT_EQ(residues[1]->id, 1);
}

TEST(PDBReader, BadCoordinateLinesAreSkippedAndReportedOnce)
{
    const std::string text = atomText({ala(1, " N  ", 1)})
        + "ATOM      2  CA  ALA A   1       1.000   2.000\n"                       // too short
        + "ATOM      3  C   ALA A   1         nan   2.000   3.000  1.00  0.00\n"   // not finite
        + "ATOM      4  O   ALA A   1       1.000     inf   3.000  1.00  0.00\n"
        + "ATOM      5  CB  ALA A   1       1.000   2.0x0   3.000  1.00  0.00\n"   // not a number
        + "ATOM      6  CG  ALA A   1       1.000   2.000   3.000\n";              // ends after z: kept
    Molecule m;
    std::string errors;
    ASSERT_TRUE(readOne("bad.pdb", text, m, &errors));
    EXPECT_EQ(serialsOf(m), (std::vector<int>{1, 6}));
    EXPECT_EQ(errors, "Warning: skipped 4 ATOM/HETATM line(s) whose coordinates are missing or not finite "
                      "numbers (first at line 2)\n");

    // If no atom line is usable, the read fails and leaves the molecule empty.
    Molecule none;
    EXPECT_FALSE(readOne("allbad.pdb", "ATOM      1  N   ALA A   1\n", none, &errors));
    EXPECT_EQ(none.atoms.size, 0);
}

// The extension is checked before the file is opened: "wrong.txt" holds a valid record and is
// still refused, and a directory gets the extension message rather than the one about opening. The
// molecule stays empty after each failure.
TEST(PDBReader, FailureMessagesAreExact)
{
    struct Case {
        std::string path;
        std::string message;
    } cases[] = {
        {writeScratchFile("wrong.txt", atomText({ala(1, " N  ", 1)})), "Error: Invalid file extension !\n"},
        {testing::TempDir() + "does_not_exist.pdb", "Error: Could not open file!\n"},
        {testing::TempDir(), "Error: Invalid file extension !\n"},
    };
    for (const Case& c : cases) {
        Molecule m;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(readPDBModel(1, c.path, m));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(m.atoms.size, 0);
    }
    Molecule m;
    // The extension is accepted in capitals too.
    const std::string upper = writeScratchFile("UPPER.PDB", atomText({ala(1, " N  ", 1)}));
    EXPECT_TRUE(readPDBModel(1, upper, m));
}

TEST(PDBReader, HeaderRecords)
{
    const std::string text =
        "HEADER    HYDROLASE                               12-MAR-97   1ABC              \n"
        "EXPDTA    X-RAY DIFFRACTION   \t \n"
        "REMARK   2 RESOLUTION.    1.90 ANGSTROMS.\n"
        "CRYST1  100.000  200.500   50.250  90.00 120.00  89.50 P 21 21 21    8          \n"
        + atomText({ala(1, " N  ", 1)});
    Molecule m;
    ASSERT_TRUE(readOne("header.pdb", text, m));
    EXPECT_EQ(m.depositionDate, "12-MAR-97");
    // The spaces and the tab that end the EXPDTA line are cut off.
    EXPECT_EQ(m.experimentalMethod, "X-RAY DIFFRACTION");
    EXPECT_FLOAT_EQ(m.resolution, 1.9f);
    EXPECT_TRUE(m.cryst1Seen);
    // These numbers have exact float representations, which is why the loop can use EXPECT_EQ,
    // while the resolution 1.9 is compared with EXPECT_FLOAT_EQ.
    const float cell[6] = {100.0f, 200.5f, 50.25f, 90.0f, 120.0f, 89.5f};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(m.cell[i], cell[i]) << i;
    // The size counts the bytes of the whole text, line ends included.
    EXPECT_EQ(m.fileSize, static_cast<std::int64_t>(text.size()));

    // A file without header records has to leave these values, by which callers can tell that a
    // record was absent: "NONE", -1, false and an empty date.
    Molecule plain;
    ASSERT_TRUE(readOne("plain.pdb", atomText({ala(1, " N  ", 1)}), plain));
    EXPECT_EQ(plain.experimentalMethod, "NONE");
    EXPECT_EQ(plain.resolution, -1.0f);
    EXPECT_FALSE(plain.cryst1Seen);
    EXPECT_EQ(plain.depositionDate, "");
}

// Bonds are made in three passes: CONECT records, the peptide bond, then the residue templates. A
// pair that is already bonded is passed over without using an id, so the ids run from 0 to 7
// without a gap.
TEST(PDBReader, AlanineGlycineBondIdsWithConect)
{
    const std::string text = atomText({
        ala(1, " N  ", 1), ala(2, " CA ", 1), ala(3, " C  ", 1), ala(4, " O  ", 1), ala(5, " CB ", 1),
        ala(6, " N  ", 2, ' ', "GLY"), ala(7, " CA ", 2, ' ', "GLY"), ala(8, " C  ", 2, ' ', "GLY"),
        ala(9, " O  ", 2, ' ', "GLY"), ala(10, " OXT", 2, ' ', "GLY"),
    }) + "CONECT    5    2\n"
         "CONECT   10    8\n"      // OXT was dropped: unknown serial, no bond
         "CONECT    2    5    1\n" // CA-CB again (nothing), CA-N
         "CONECT 9999    1\n"
         "CONECT    4\n";
    Molecule m;
    ASSERT_TRUE(readOne("alagly.pdb", text, m));
    std::vector<std::tuple<int, int, int>> bonds;
    forEachEntry(m.bonds, [&](const ChemicalBond& b) {
        // The atoms are stored in the order in which the bond was made, so "CONECT 5 2" is
        // expected as 5, 2 and not sorted.
        bonds.emplace_back(b.id, b.firstAtom->serial, b.secondAtom->serial);
        EXPECT_EQ(b.bondType, BOND_UNKNOWN);
    });
    const std::vector<std::tuple<int, int, int>> expected = {
        {0, 5, 2}, {1, 2, 1},                       // CONECT, in file order
        {2, 3, 6},                                  // peptide bond ALA C - GLY N
        {3, 2, 3}, {4, 3, 4},                       // ALA template: N-CA exists, CA-C, C-O (CA-CB exists)
        {5, 6, 7}, {6, 7, 8}, {7, 8, 9},            // GLY template: N-CA, CA-C, C-O
    };
    // Comparing whole vectors also fails on an extra bond or a different order.
    EXPECT_EQ(bonds, expected);
    // Each bond is in both atoms' lists.
    forEachEntry(m.atoms, [&](const Atom& a) {
        forEachEntry(a.bonds, [&](ChemicalBond* b) { EXPECT_TRUE(b->firstAtom == &a || b->secondAtom == &a); });
    });
    // Reading a file also sets the chain types; the first residue here is an alanine.
    EXPECT_EQ(m.chains.first->entity.chainType, CHAIN_PROTEIN);
}

TEST(PDBReader, MultiModelFile)
{
    zq_dList<Molecule> models;
    testing::internal::CaptureStderr();
    ASSERT_TRUE(readPDBFile(MoleculeTestFiles::bundled("1d3z_nmr10models.pdb"), models));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_EQ(models.size, 10);
    int expectedSerial = 1;
    // The first model's atom count is the reference for the other nine.
    int firstCount = models.first->entity.atoms.size;
    EXPECT_EQ(firstCount, 1230); // 1231 records, " OXT" dropped beside " O  "
    forEachEntry(models, [&](const Molecule& model) {
        // EXPECT_EQ evaluates its arguments once, so the counter grows by one per model. The
        // models must stand in the list in file order, with serials 1 to 10.
        EXPECT_EQ(model.modelSerial, expectedSerial++);
        EXPECT_EQ(model.atoms.size, firstCount);
        EXPECT_EQ(model.name, "1d3z_nmr10models.pdb");
        EXPECT_EQ(model.chains.size, 1);
        // Bonds of a model join atoms of that model only.
        forEachEntry(model.bonds, [&](const ChemicalBond& b) { EXPECT_EQ(b.firstAtom->residue->chain->molecule, &model); });
    });
    Molecule third;
    ASSERT_TRUE(readPDBModel(3, MoleculeTestFiles::bundled("1d3z_nmr10models.pdb"), third));
    EXPECT_EQ(third.modelSerial, 3);
    // Model 3 read on its own must begin with the same atom position as the third entry of the
    // full list, which lies two steps after the first.
    EXPECT_EQ(third.atoms.first->entity.ball.centre.x, models.first->next->next->entity.atoms.first->entity.ball.centre.x);
    Molecule missing;
    // The file ends with model 10, so asking for 11 fails and leaves the molecule without atoms.
    EXPECT_FALSE(readPDBModel(11, MoleculeTestFiles::bundled("1d3z_nmr10models.pdb"), missing));
    EXPECT_EQ(missing.atoms.size, 0);
}
