/*
 * Checks the steps that complete a molecule whose residues and atoms are already in place: chain
 * types, nucleotide residue codes, removal of empty chains, hydrogen bond roles and composed atom
 * names. The molecules are built by hand with just the fields a step needs, so a failure points at
 * that step and not at file reading. Chain types have to be evaluated before nucleotides are
 * recoded, because the same residue name gets a new code in one type of chain and keeps its old
 * one in another.
 */
#include "molecule/ListWalk.h"
#include "molecule/Molecule.h"
#include "molecule/ReaderFrame.h"

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

namespace {
// One chain whose residues have the given names and codes, one atom each.
Chain* addChain(Molecule& m, const std::vector<std::pair<std::string, int>>& residues)
{
    // The id is the number of chains before the call, so it equals the new chain's position in the
    // list.
    Chain* chain = m.chains.add(Chain(m.chains.size));
    chain->molecule = &m;
    for (const auto& spec : residues) {
        Residue* residue = m.residues.add(Residue(m.residues.size));
        residue->name = spec.first;
        residue->residueCode = spec.second;
        residue->chain = chain;
        chain->residues.add(residue);
    }
    return chain;
}

std::vector<int> codesOf(const Chain& chain)
{
    std::vector<int> codes;
    forEachEntry(chain.residues, [&](Residue* r) { codes.push_back(r->residueCode); });
    return codes;
}
} // namespace

// A first residue with code 51 or 1 settles the type, whatever follows: the protein chain keeps
// its type despite a "  T". In chains of residues with code 0, a "  T" gives DNA and a " +U" gives
// RNA.
TEST(ChainTypes, DecidedByTheFirstResidueOrByTAndUNames)
{
    PDBLookupMaps maps;
    buildPDBLookupMaps(maps);
    Molecule m;
    Chain* dna = addChain(m, {{"  G", 0}, {"  C", 0}, {"  T", 0}});
    Chain* adenines = addChain(m, {{"  A", 0}, {"  A", 0}});
    Chain* water = addChain(m, {{"HOH", 51}, {"ALA", 1}});
    Chain* protein = addChain(m, {{"ALA", 1}, {"  T", 0}});
    Chain* rna = addChain(m, {{"  A", 0}, {" +U", 0}});
    Chain* ligand = addChain(m, {{"  A", 33}});
    Chain* empty = addChain(m, {});
    // A chain without residues offers nothing to decide by, so evaluateChainTypes must leave this
    // preset value as it is.
    empty->chainType = CHAIN_RNA;
    m.evaluateChainTypes();
    m.recodeNucleotideResidues(maps.dnaNames, maps.rnaNames);

    EXPECT_EQ(dna->chainType, CHAIN_DNA);
    EXPECT_EQ(codesOf(*dna), (std::vector<int>{35, 33, 39}));
    EXPECT_EQ(adenines->chainType, CHAIN_OTHER);
    // Adenines alone fit both DNA and RNA, so the chain stays CHAIN_OTHER and its codes stay 0.
    // The same "  A" becomes 41 in the RNA chain below.
    EXPECT_EQ(codesOf(*adenines), (std::vector<int>{0, 0}));
    EXPECT_EQ(water->chainType, CHAIN_WATER);
    EXPECT_EQ(protein->chainType, CHAIN_PROTEIN);
    EXPECT_EQ(codesOf(*protein), (std::vector<int>{1, 0}));
    EXPECT_EQ(rna->chainType, CHAIN_RNA);
    EXPECT_EQ(codesOf(*rna), (std::vector<int>{41, 50}));
    EXPECT_EQ(ligand->chainType, CHAIN_OTHER);
    EXPECT_EQ(empty->chainType, CHAIN_RNA);

    m.removeEmptyChains();
    // Seven chains were added and one of them is empty.
    EXPECT_EQ(m.chains.size, 6);
    // Here each removal takes the first or last entry of the list, and the list has to end up
    // empty.
    Molecule onlyEmpty;
    addChain(onlyEmpty, {});
    addChain(onlyEmpty, {});
    onlyEmpty.removeEmptyChains();
    EXPECT_EQ(onlyEmpty.chains.size, 0);
}

// For a nitrogen in a residue with code 0 the role follows from the number and types of its bonds:
// one bond of type 1 gives role 1, one of type 2 gives role 2, and one of type 5 gives role 0. In
// a histidine the position decides instead, by remoteness and branch.
TEST(HydrogenBondRoles, Table)
{
    struct Case {
        int residueCode;
        int element;
        int remoteness, branch;
        std::vector<int> bondTypes;
        int role;
    } cases[] = {
        {12, 7, 4, 1, {}, 1},   // histidine ND1
        {12, 7, 5, 2, {}, 0},   // histidine NE2
        {12, 7, 0, 0, {}, 0},   // backbone N
        {12, 8, 0, 0, {}, 2},   // O
        {1, 16, 0, 0, {}, 2},   // S in an amino acid
        {1, 6, 1, 0, {}, 0},    // C
        {31, 7, 0, 0, {}, 1},   // nucleotide N
        {45, 8, 0, 0, {}, 2},
        {45, 15, 0, 0, {}, 0},
        {0, 9, 0, 0, {}, 3},    // F in a ligand
        {0, 17, 0, 0, {}, 3},   // Cl
        {0, 8, 0, 0, {}, 2},
        {0, 7, 0, 0, {}, 0},    // N without bonds
        {0, 7, 0, 0, {1}, 1},
        {0, 7, 0, 0, {3}, 1},
        {0, 7, 0, 0, {2}, 2},
        {0, 7, 0, 0, {5}, 0},
        {0, 7, 0, 0, {1, 2}, 1},
        {0, 7, 0, 0, {1, 3}, 0},
        {0, 7, 0, 0, {2, 1}, 1},
        {0, 7, 0, 0, {2, 2}, 0},
        {0, 7, 0, 0, {5, 5}, 1},
        {0, 7, 0, 0, {1, 1, 1}, 1},
        {0, 7, 0, 0, {1, 5, 1}, 0},
        {51, 8, 0, 0, {}, 2},
    };
    for (const Case& c : cases) {
        Molecule m;
        Residue* residue = m.residues.add(Residue(0));
        residue->residueCode = c.residueCode;
        Atom* atom = m.atoms.add(Atom(0));
        atom->elementCode = c.element;
        atom->atomCode.remoteness = c.remoteness;
        atom->atomCode.branch = c.branch;
        atom->residue = residue;
        residue->atoms.add(atom);
        for (int type : c.bondTypes) {
            // Partners get no residue, so assignHBondRoles also has to cope with atoms that belong
            // to none.
            Atom* partner = m.atoms.add(Atom(m.atoms.size));
            // The result can be used without a null check because a new partner cannot be bonded
            // yet. The type has to be set before the roles are assigned, since they depend on it.
            m.addBond(atom, partner)->bondType = type;
        }
        m.assignHBondRoles();
        EXPECT_EQ(atom->atomCode.hydrogenBondRole, c.role)
            << "residue " << c.residueCode << " element " << c.element << " bonds " << c.bondTypes.size();
    }
}

// The four columns are hydrogen number, element, remoteness letter and branch. Hydrogen number 2,
// remoteness 2 and branch 1 give "2HB1"; a two-letter element such as "FE" starts in the first
// column. With residue code 0 the remoteness is left out, so a carbon is " C  " and not " CA ".
TEST(AtomNames, ComposedPDBStyleNames)
{
    struct Case {
        int residueCode;
        int element;
        int remoteness, branch, hydrogenNumber;
        const char* name;
    } cases[] = {
        {1, 6, 1, 0, 0, " CA "},
        {1, 1, 2, 1, 2, "2HB1"},
        {1, 8, 0, 0, 0, " O  "},
        {1, 26, 0, 0, 0, "FE  "},
        {1, 1, 4, 4, 4, "4HDT"},
        {0, 6, 1, 0, 0, " C  "},
        {51, 8, 0, 0, 0, " O  "},
        {0, 26, 0, 0, 0, "FE  "},
        {1, 200, 0, 0, 0, " A  "},
    };
    for (const Case& c : cases) {
        Residue residue(0);
        residue.residueCode = c.residueCode;
        Atom atom(0);
        atom.residue = &residue;
        atom.elementCode = c.element;
        atom.atomCode.remoteness = c.remoteness;
        atom.atomCode.branch = c.branch;
        atom.atomCode.hydrogenNumber = c.hydrogenNumber;
        EXPECT_EQ(atom.composePDBAtomName(), c.name);
    }
    // Without a residue the stored atomName comes back unchanged, even though it is not four
    // columns wide.
    Atom loose(0);
    loose.atomName = "XYZ";
    EXPECT_EQ(loose.composePDBAtomName(), "XYZ");
}

TEST(AtomNames, LettersAndTheirCodesAreInverse)
{
    AtomCode code;
    // The range runs past the valid codes at both ends: 0 and 9 have no letter of their own and
    // must read back as 0.
    for (int value = 0; value <= 9; ++value) {
        code.remoteness = code.branch = code.hydrogenNumber = value;
        const std::string r = code.remotenessLetter(), b = code.branchLetter(), h = code.hydrogenNumberLetter();
        EXPECT_EQ(remotenessFromLetter(r[0]), (value >= 1 && value <= 8) ? value : 0);
        EXPECT_EQ(numberFromLetter(b[0]), (value >= 1 && value <= 4) ? value : 0);
        EXPECT_EQ(h, (value >= 1 && value <= 4) ? std::to_string(value) : std::string(" "));
    }
    // The same letter has another value as a branch: "4HDT" in the test above ends in T for branch
    // 4.
    EXPECT_EQ(remotenessFromLetter('T'), 8);
    EXPECT_EQ(remotenessFromLetter('Q'), 0);
}
