/*
 * Checks how mol2 text becomes a molecule, from the choice of a record in the file to atoms,
 * bonds, residues and type codes. Small texts are put together from a header and atom and bond
 * records, written to a scratch file and read into a fresh molecule, whose lists are then compared
 * in file order. Tables cover accepted and refused input, the exact error messages and the typing
 * of single atoms. Bundled files complete the picture, among them a protein whose atoms must agree
 * with those read from its PDB file.
 */
#include "MoleculeTestFiles.h"
#include "molecule/ListWalk.h"
#include "molecule/Mol2Reader.h"
#include "molecule/PDBReader.h"
#include "support/ScratchFiles.h"

#include <cmath>

#include <gtest/gtest.h>

using namespace Q::GeometryTier;
using MoleculeTestFiles::bundled;

namespace {
// The reader finds title and counts by their position after the tag, so an empty title must still
// give a line of its own. The atom record has to be appended by the caller.
std::string moleculeRecord(const std::string& title, const std::string& counts)
{
    return "@<TRIPOS>MOLECULE\n" + title + "\n" + counts + "\nSMALL\nUSER_CHARGES\n\n";
}

// Three atoms of a small ligand, bonded in a chain.
const std::string LIGAND_ATOMS = "@<TRIPOS>ATOM\n"
                                 "      1 C1   0.0 0.0 0.0 C.ar 1 LIG1 0.1\n"
                                 "      2 H1   1.0 0.0 0.0 H    1 LIG1 0.2\n"
                                 "      3 O1   0.0 1.0 0.5 O.3  1 LIG1 -0.3\n";
// One single and one aromatic bond, both from atom 1, so the matching counts line starts with "3
// 2".
const std::string LIGAND_BONDS = "@<TRIPOS>BOND\n     1 1 2 1\n     2 1 3 ar\n";

// The serials come in list order, so a comparison also checks the order of the atoms.
std::vector<int> serialsOf(const Molecule& m)
{
    std::vector<int> serials;
    forEachEntry(m.atoms, [&](const Atom& a) { serials.push_back(a.serial); });
    return serials;
}

std::vector<double> radiiOf(const Molecule& m)
{
    std::vector<double> radii;
    forEachEntry(m.atoms, [&](const Atom& a) { radii.push_back(a.ball.radius); });
    return radii;
}

// Gives the last atom with this serial, or null if there is none. The callers follow the pointer
// unchecked, so they may only ask for serials in their text. It points into the molecule and is
// valid no longer than that.
const Atom* atomWithSerial(const Molecule& m, int serial)
{
    const Atom* found = nullptr;
    forEachEntry(m.atoms, [&](const Atom& a) {
        if (a.serial == serial)
            found = &a;
    });
    return found;
}
} // namespace

TEST(Mol2Reader, FixturesTable)
{
    struct Case {
        const char* what;
        std::string text;
        // Molecules are counted from 1, so 2 selects the record titled TWO with its single atom 9.
        int moleculeNo;
        bool result;
        // A failed read keeps the atoms it had already taken: with 4 atoms announced and 3 present
        // the result is false, yet serials 1, 2 and 3 remain.
        std::vector<int> serials;
        // The radii show which element was found. A dummy atom named Nx gets the 1.55 of nitrogen,
        // while nx gets 1.52, the radius of the ambiguous row, because the letter's case counts.
        std::vector<double> radii;
        // This counts stored bonds, not lines. A repeated pair or a bond to the unknown atom 99
        // uses up one of the 3 announced lines without being stored, so 2 bonds remain and the
        // read still succeeds. Only missing lines make it fail.
        int bonds;
        std::string title;
    } cases[] = {
        {"ligand", moleculeRecord("LIG", "3 2 1 0 0") + LIGAND_ATOMS + LIGAND_BONDS, 1, true, {1, 2, 3}, {1.7, 1.2, 1.52}, 2, "LIG"},
        {"blank title read by position", moleculeRecord("", "3 2 1 0 0") + LIGAND_ATOMS + LIGAND_BONDS, 1, true, {1, 2, 3}, {1.7, 1.2, 1.52}, 2, ""},
        {"counts split on tabs", moleculeRecord("T", "3\t2\t1") + LIGAND_ATOMS + LIGAND_BONDS, 1, true, {1, 2, 3}, {1.7, 1.2, 1.52}, 2, "T"},
        {"no bond record needed when 0 bonds", moleculeRecord("T", "3 0") + LIGAND_ATOMS + LIGAND_BONDS, 1, true, {1, 2, 3}, {1.7, 1.2, 1.52}, 0, "T"},
        {"extra atom lines passed over", moleculeRecord("T", "2 0") + LIGAND_ATOMS, 1, true, {1, 2}, {1.7, 1.2}, 0, "T"},
        {"tag with trailing blanks", moleculeRecord("T", "3 2") + "@<TRIPOS>ATOM   \t\n" + LIGAND_ATOMS.substr(14) + LIGAND_BONDS, 1, true, {1, 2, 3}, {1.7, 1.2, 1.52}, 2, "T"},
        {"tag with more text is no tag", moleculeRecord("T", "3 2") + "@<TRIPOS>ATOM extra\n" + LIGAND_ATOMS.substr(14) + LIGAND_BONDS, 1, false, {}, {}, 0, "T"},
        {"second molecule not read", moleculeRecord("ONE", "3 2") + LIGAND_ATOMS + LIGAND_BONDS + moleculeRecord("TWO", "1 0") + "@<TRIPOS>ATOM\n 9 N1 0 0 0 N.3 1 X 0\n", 1, true, {1, 2, 3}, {1.7, 1.2, 1.52}, 2, "ONE"},
        {"second molecule read", moleculeRecord("ONE", "3 2") + LIGAND_ATOMS + LIGAND_BONDS + moleculeRecord("TWO", "1 0") + "@<TRIPOS>ATOM\n 9 N1 0 0 0 N.3 1 X 0\n", 2, true, {9}, {1.55}, 0, "TWO"},
        {"no such molecule", moleculeRecord("ONE", "3 2") + LIGAND_ATOMS + LIGAND_BONDS, 2, false, {}, {}, 0, ""},
        {"zero atoms", moleculeRecord("T", "0 0") + LIGAND_ATOMS, 1, false, {}, {}, 0, "T"},
        {"no counts line", "@<TRIPOS>MOLECULE\nT\nSMALL\n" + LIGAND_ATOMS, 1, false, {}, {}, 0, "T"},
        {"fewer atom lines than counted", moleculeRecord("T", "4 0") + LIGAND_ATOMS, 1, false, {1, 2, 3}, {1.7, 1.2, 1.52}, 0, "T"},
        {"fewer bond lines than counted", moleculeRecord("T", "3 3") + LIGAND_ATOMS + LIGAND_BONDS, 1, false, {1, 2, 3}, {1.7, 1.2, 1.52}, 2, "T"},
        {"empty MOLECULE record", "@<TRIPOS>MOLECULE\n@<TRIPOS>ATOM\n", 1, false, {}, {}, 0, ""},
        {"bond listed twice", moleculeRecord("T", "3 3") + LIGAND_ATOMS + LIGAND_BONDS + " 3 2 1 2\n", 1, true, {1, 2, 3}, {1.7, 1.2, 1.52}, 2, "T"},
        {"bond to an unknown atom counts", moleculeRecord("T", "3 3") + LIGAND_ATOMS + LIGAND_BONDS + " 3 1 99 1\n", 1, true, {1, 2, 3}, {1.7, 1.2, 1.52}, 2, "T"},
        {"lone pair keeps radius 0", moleculeRecord("T", "2 0") + "@<TRIPOS>ATOM\n 1 LP1 0 0 0 LP 1 L 0\n 2 S1 1 0 0 S.3 1 L 0\n", 1, true, {1, 2}, {0.0, 1.8}, 0, "T"},
        {"dummy atom by first letter", moleculeRecord("T", "2 0") + "@<TRIPOS>ATOM\n 1 Nx 0 0 0 Du 1 L 0\n 2 nx 1 0 0 Du 1 L 0\n", 1, true, {1, 2}, {1.55, 1.52}, 0, "T"},
        {"unknown element", moleculeRecord("T", "1 0") + "@<TRIPOS>ATOM\n 1 Q1 0 0 0 Qq 1 L 0\n", 1, true, {1}, {1.52}, 0, "T"},
        {"long name cut to four", moleculeRecord("T", "1 0") + "@<TRIPOS>ATOM\n 1 CA123 0 0 0 C.3 1 ALA1 0\n", 1, true, {1}, {1.7}, 0, "T"},
        {"N-terminal hydrogens", moleculeRecord("T", "3 0") + "@<TRIPOS>ATOM\n 1 H1 0 0 0 H 1 ALA1 0\n 2 H2 1 0 0 H 1 ALA1 0\n 3 H3 2 0 0 H 1 ALA1 0\n", 1, true, {1, 2, 3}, {1.2, 1.2, 1.2}, 0, "T"},
        {"id and substructure 0 end the record", moleculeRecord("T", "3 0") + "@<TRIPOS>ATOM\n 1 C1 0 0 0 C.3 1 L 0\n 0 X 0 0 0 C.3 0 L 0\n 3 C3 0 0 0 C.3 1 L 0\n", 1, false, {1}, {1.7}, 0, "T"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Where a case changes the tag line, its text uses substr(14) to drop the 13 characters of
        // the tag and the line end from the shared atom record.
        const std::string path = writeScratchFile("fixture.mol2", c.text);
        Molecule m;
        testing::internal::CaptureStderr();
        EXPECT_EQ(readMol2File(c.moleculeNo, path, m), c.result);
        // The failures in this table are silent too; those with a message are in the next test.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(serialsOf(m), c.serials);
        EXPECT_EQ(radiiOf(m), c.radii);
        EXPECT_EQ(m.bonds.size, c.bonds);
        EXPECT_EQ(m.title, c.title);
        // The name is the file name without its folder.
        EXPECT_EQ(m.name, "fixture.mol2");
        // This holds for the cases without atoms as well, where a plain average would divide zero
        // by zero.
        EXPECT_TRUE(std::isfinite(m.centre.x));
    }
}

TEST(Mol2Reader, FailureTableWithMessages)
{
    struct Case {
        const char* what;
        std::string path;
        // The whole output to stderr is compared. The faulty line is quoted without its leading
        // blank, and a field that is no number gives the same message as a missing one. The file
        // with the wrong extension has valid content, so its name alone gets it refused.
        std::string message;
    } cases[] = {
        {"wrong extension", writeScratchFile("ligand.pdb", moleculeRecord("T", "3 2") + LIGAND_ATOMS), "Error: Invalid file extension !\n"},
        {"missing file", testing::TempDir() + "missing.mol2", "Error: Could not open file!\n"},
        {"empty file", writeScratchFile("empty.mol2", ""), ""},
        {"short atom line", writeScratchFile("short.mol2", moleculeRecord("T", "2 0") + "@<TRIPOS>ATOM\n 1 C1 0 0 0 C.3\n 2 C2 0 0\n"),
         "Error: mol2 atom line with fewer than 6 fields: 2 C2 0 0\n"},
        {"not a number", writeScratchFile("nan.mol2", moleculeRecord("T", "1 0") + "@<TRIPOS>ATOM\n 1 C1 0 x 0 C.3\n"),
         "Error: mol2 atom line with fewer than 6 fields: 1 C1 0 x 0 C.3\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Molecule m;
        testing::internal::CaptureStderr();
        EXPECT_FALSE(readMol2File(1, c.path, m));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
    // The extension is accepted in upper case as well.
    Molecule upper;
    EXPECT_TRUE(readMol2File(1, writeScratchFile("UPPER.MOL2", moleculeRecord("T", "3 2") + LIGAND_ATOMS + LIGAND_BONDS), upper));
}

TEST(Mol2Reader, AtomTypingTable)
{
    struct Case {
        const char* name;
        const char* type;
        const char* substructure;
        // The code follows from the letters before the first digit, so ALA1 and ALA12 both give 1.
        // Names such as LIG and HEM give 0, and HOH gives 51.
        int residueCode;
        int element;
        // The atom name is taken apart into these three numbers. HD21 gives remoteness 4 for D,
        // branch 2 and hydrogen number 1, and is written back as "1HD2". In a residue with code 0
        // the position is not decoded, so CA of WAT1 has remoteness 0.
        int remoteness, branch, hydrogenNumber;
        int typeCode;
        // This charge comes from a table for the residue and atom, and is 0.0 where the case has
        // no entry. It is separate from the 0.25 in the file, which is checked as charge.
        double tableCharge;
        short backbone;
        // The name is rebuilt in the four columns of a PDB file: a one-letter element stands in
        // the second column, as in " CA ", and a two-letter element starts in the first, as in "CL
        // ".
        const char* pdbName;
    } cases[] = {
        {"N", "N.am", "ALA1", 1, 7, 0, 0, 0, 21, -0.4157, 1, " N  "},
        {"CA", "C.3", "ALA12", 1, 6, 1, 0, 0, 4, 0.0337, 1, " CA "},
        {"C", "C.2", "ALA1", 1, 6, 0, 0, 0, 2, 0.5973, 1, " C  "},
        {"O", "O.2", "ALA1", 1, 8, 0, 0, 0, 23, -0.5679, 0, " O  "},
        {"OXT", "O.co2", "ALA1", 1, 8, 8, 4, 0, 24, 0.0, 0, " OXT"},
        {"HB1", "H", "ALA1", 1, 1, 2, 1, 0, 6, 0.0603, 0, " HB1"},
        {"1HB", "H", "ALA1", 1, 1, 2, 0, 1, 6, 0.0603, 0, "1HB "},
        {"HD21", "H", "ASN1", 18, 1, 4, 2, 1, 6, 0.4196, 0, "1HD2"},
        {"H1", "H", "ALA1", 1, 1, 0, 0, 0, 6, 0.2719, 0, " H  "},
        {"HT1", "H", "ALA1", 1, 1, 8, 1, 0, 6, 0.0, 0, " HX1"},
        {"OT1", "O.co2", "ALA1", 1, 8, 8, 1, 0, 24, 0.0, 0, " OX1"},
        {"C5*", "C.3", "  A5", 0, 6, 0, 0, 0, 4, 0.0, 0, " C  "},
        {"CA", "C.3", "WAT1", 0, 6, 0, 0, 0, 4, 0.0, 0, " C  "},
        {"O", "O.3", "HOH", 51, 8, 0, 0, 0, 25, 0.0, 0, " O  "},
        {"Cl1", "Cl", "LIG1", 0, 17, 0, 0, 0, 32, 0.0, 0, "CL  "},
        {"FE", "Fe", "HEM1", 0, 26, 0, 0, 0, 32, 0.0, 0, "FE  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.type + " " + c.substructure);
        // The fields are serial 7, the name, the coordinates 1, 2 and 3, the type, the
        // substructure number 4, its name and the charge. The 4 comes back as the sequence number
        // and the 3 as z.
        const std::string text = moleculeRecord("T", "1 0") + "@<TRIPOS>ATOM\n 7 " + c.name + " 1 2 3 " + c.type
            + " 4 " + c.substructure + " 0.25\n";
        Molecule m;
        ASSERT_TRUE(readMol2File(1, writeScratchFile("typing.mol2", text), m));
        const Atom& a = m.atoms.first->entity;
        EXPECT_EQ(a.residue->residueCode, c.residueCode);
        EXPECT_EQ(a.residue->sequenceNumber, 4);
        EXPECT_EQ(a.elementCode, c.element);
        EXPECT_EQ(a.atomCode.remoteness, c.remoteness);
        EXPECT_EQ(a.atomCode.branch, c.branch);
        EXPECT_EQ(a.atomCode.hydrogenNumber, c.hydrogenNumber);
        EXPECT_EQ(a.atomCode.typeCode, c.typeCode);
        EXPECT_DOUBLE_EQ(a.atomCode.tableCharge, c.tableCharge);
        EXPECT_EQ(a.atomCode.isBackbone, c.backbone);
        EXPECT_EQ(a.atomName, c.pdbName);
        // An exact comparison is possible because 0.25 has an exact binary form.
        EXPECT_EQ(a.atomCode.charge, 0.25);
        EXPECT_EQ(a.atomCode.sybylType, c.type);
        EXPECT_EQ(a.ball.centre.z, 3.0);
    }
}

TEST(Mol2Reader, SybylCodesAndNames)
{
    // A carbon type without a known suffix, such as C or C.cat, gives 0, whereas Cl gives 32, the
    // code that Fe also gets in the typing table.
    const std::pair<const char*, int> codes[] = {
        {"C.ar", 1}, {"C.2", 2}, {"C.3", 4}, {"C.cat", 0}, {"C", 0}, {"F", 5}, {"h.t3p", 17}, {"H", 6},
        {"LP", 18}, {"K", 19}, {"Li", 20}, {"N.3", 22}, {"N.4", 22}, {"N.am", 21}, {"O.2", 23}, {"O.co2", 24},
        {"O.3", 25}, {"O.t3p", 27}, {"O.spc", 26}, {"P.3", 28}, {"Rb", 29}, {"S.o2", 30}, {"Cl", 32}, {"", 32},
    };
    for (const auto& c : codes)
        EXPECT_EQ(sybylTypeCode(c.first), c.second) << c.first;
    // A text without a digit comes back whole, and one that starts with a digit comes back empty.
    EXPECT_EQ(textBeforeFirstDigit("ALA12"), "ALA");
    EXPECT_EQ(textBeforeFirstDigit("HOH"), "HOH");
    EXPECT_EQ(textBeforeFirstDigit("7X"), "");
    EXPECT_EQ(mol2BondTypeCode("am"), BOND_AMIDE);
    EXPECT_EQ(mol2BondTypeCode("nc"), BOND_UNKNOWN);
}

TEST(Mol2Reader, BondsAndHydrogenRetyping)
{
    // The first bond names the hydrogen before its partner and the second names it after, so
    // retyping must work for both orders. The fifth line repeats the pair 3 and 4 in reverse with
    // another type, and atom 5 has no bond.
    const std::string text = moleculeRecord("T", "6 5") + "@<TRIPOS>ATOM\n"
                             " 1 C1 0 0 0 C.ar 1 L 0\n 2 H1 1 0 0 H 1 L 0\n 3 O1 0 2 0 O.3 1 L 0\n"
                             " 4 H2 0 3 0 H 1 L 0\n 5 H3 5 5 5 H 1 L 0\n 6 N1 0 0 2 N.am 1 L 0\n"
                             "@<TRIPOS>BOND\n 1 2 1 1\n 2 3 4 1\n 3 1 3 ar\n 4 6 1 am\n 5 4 3 2\n";
    Molecule m;
    ASSERT_TRUE(readMol2File(1, writeScratchFile("bonds.mol2", text), m));
    EXPECT_EQ(atomWithSerial(m, 2)->atomCode.typeCode, 12); // on an aromatic carbon
    EXPECT_EQ(atomWithSerial(m, 4)->atomCode.typeCode, 14); // on an sp3 oxygen
    EXPECT_EQ(atomWithSerial(m, 5)->atomCode.typeCode, 6);  // no bond
    std::vector<int> types;
    forEachEntry(m.bonds, [&](const ChemicalBond& b) { types.push_back(b.bondType); });
    // Five lines give four bonds: the first entry for a pair wins, so 3-4 keeps type 1 and not 2.
    // The aromatic bond is stored as 5 and the amide bond as 4.
    EXPECT_EQ(types, (std::vector<int>{1, 1, 5, 4}));
    EXPECT_EQ(atomWithSerial(m, 6)->atomCode.hydrogenBondRole, 0); // one amide bond
    EXPECT_EQ(atomWithSerial(m, 3)->atomCode.hydrogenBondRole, 2);
    EXPECT_EQ(m.chains.size, 1);
    // The chain points back to the very object that was read into, so the address is compared.
    EXPECT_EQ(m.chains.first->entity.molecule, &m);
}

TEST(Mol2Reader, RealFiles)
{
    // The file small03.mol2 appears twice to show that a later molecule is reached with its own
    // counts and title, and not those of the first.
    struct Case {
        const char* file;
        int moleculeNo;
        int atoms;
        int bonds;
        const char* title;
    } cases[] = {
        {"aspirin.mol2", 1, 20, 20, "ZINC00000053"},
        {"dioxin.mol2", 1, 22, 24, "dioxin"},
        {"LIG_1HPV.mol2", 1, 70, 72, "LIM::478_200_pdb1hpv_1"},
        {"small03.mol2", 1, 10, 9, "AGLYSL01"},
        {"small03.mol2", 16, 37, 37, "BODKOU"},
        {"1aoj_obabel.mol2", 1, 1019, 1002, "1aoj"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.moleculeNo));
        Molecule m;
        testing::internal::CaptureStderr();
        ASSERT_TRUE(readMol2File(c.moleculeNo, bundled(c.file), m));
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(m.atoms.size, c.atoms);
        EXPECT_EQ(m.bonds.size, c.bonds);
        EXPECT_EQ(m.title, c.title);
        // None of these files has an atom with radius 0, which a lone pair would give.
        forEachEntry(m.atoms, [&](const Atom& a) { EXPECT_GT(a.ball.radius, 0.0); });
    }
    // Number 16 is read above and 17 is refused here, so asking beyond the last molecule fails
    // instead of giving the last one again.
    Molecule beyond;
    EXPECT_FALSE(readMol2File(17, bundled("small03.mol2"), beyond));
}

TEST(Mol2Reader, ConvertedProteinMatchesThePDBFile)
{
    // Open Babel wrote 1aoj.mol2 from 1aoj.pdb atom by atom, in file order, with four decimals.
    Molecule fromMol2, fromPDB;
    ASSERT_TRUE(readMol2File(1, bundled("1aoj_obabel.mol2"), fromMol2));
    ASSERT_TRUE(readPDBModel(1, bundled("1aoj.pdb"), fromPDB));
    // The walk below takes the PDB atoms by index without a bounds check, so unequal sizes have to
    // end the test here.
    ASSERT_EQ(fromMol2.atoms.size, fromPDB.atoms.size);
    // The atoms are in a linked list, and the pointers give access by position. They stay valid as
    // long as fromPDB is left unchanged.
    std::vector<const Atom*> pdbAtoms;
    forEachEntry(fromPDB.atoms, [&](const Atom& a) { pdbAtoms.push_back(&a); });
    std::size_t i = 0;
    // Matches are counted and compared once at the end, so a general naming difference gives one
    // failure with a total and not one for each atom.
    int sameName = 0, sameElement = 0;
    forEachEntry(fromMol2.atoms, [&](const Atom& a) {
        const Atom& p = *pdbAtoms[i++];
        // The slack is one unit of the fourth decimal, the last one written to the mol2 file.
        EXPECT_NEAR(a.ball.centre.distance(p.ball.centre), 0.0, 1e-4);
        sameName += a.atomName == p.atomName;
        sameElement += a.elementCode == p.elementCode;
        EXPECT_EQ(a.residue->residueCode, p.residue->residueCode);
    });
    EXPECT_EQ(sameElement, fromPDB.atoms.size);
    EXPECT_EQ(sameName, fromPDB.atoms.size);
}
