// The steps that finish a molecule after its atoms are read: chain types, re-coding of nucleotide
// residues by chain type, hydrogen-bond roles and the removal of chains without residues.
#include "molecule/ListWalk.h"
#include "molecule/Molecule.h"

#include <vector>

namespace Q {
namespace GeometryTier {

namespace {
// Element rows the hydrogen-bond roles look at.
constexpr int NITROGEN_ROW = 7;
constexpr int OXYGEN_ROW = 8;
constexpr int FLUORINE_ROW = 9;
constexpr int SULFUR_ROW = 16;
constexpr int CHLORINE_ROW = 17;

// Role codes.
constexpr int ROLE_NONE = 0;
constexpr int ROLE_DONOR = 1;
constexpr int ROLE_ACCEPTOR = 2;
constexpr int ROLE_HALOGEN = 3;

// Histidine ring nitrogens that can donate: branch 1 at remoteness D or E.
constexpr int REMOTENESS_D = 4;
constexpr int REMOTENESS_E = 5;

// The list keeps the order of atom.bonds, duplicates included, because ligandNitrogenRole tells
// two-bond cases apart by the first and the last entry.
std::vector<int> bondTypesOf(const Atom& atom)
{
    std::vector<int> types;
    forEachEntry(atom.bonds, [&](ChemicalBond* bond) { types.push_back(bond->bondType); });
    return types;
}

// An empty list passes, since no entry contradicts it. ligandNitrogenRole meets this for spare
// codes 1 and 2, where a nitrogen without bonds comes out as a donor.
bool allSingle(const std::vector<int>& types)
{
    for (int type : types)
        if (type != BOND_SINGLE)
            return false;
    return true;
}

// Role of a nitrogen outside amino acids and nucleotides, from the types of its bonds.
int ligandNitrogenRole(const Atom& atom)
{
    const std::vector<int> types = bondTypesOf(atom);
    const int spare = atom.atomCode.spareCode;
    if (spare == 1 || spare == 2)
        return allSingle(types) ? ROLE_DONOR : ROLE_NONE;
    // Atoms without bonds leave here, so the code below can read types[0], front() and back(), and
    // the allSingle test at the end sees three or more bonds.
    if (spare != 0 || types.empty())
        return ROLE_NONE;
    if (types.size() == 1) {
        if (types[0] == BOND_SINGLE || types[0] == BOND_TRIPLE)
            return ROLE_DONOR;
        return types[0] == BOND_DOUBLE ? ROLE_ACCEPTOR : ROLE_NONE;
    }
    if (types.size() == 2) {
        const int firstType = types.front();
        const int lastType = types.back();
        if (firstType == BOND_SINGLE)
            return (lastType == BOND_SINGLE || lastType == BOND_DOUBLE) ? ROLE_DONOR : ROLE_NONE;
        if (firstType == BOND_DOUBLE)
            return lastType == BOND_SINGLE ? ROLE_DONOR : ROLE_NONE;
        return (firstType == BOND_AROMATIC && lastType == BOND_AROMATIC) ? ROLE_DONOR : ROLE_NONE;
    }
    return allSingle(types) ? ROLE_DONOR : ROLE_NONE;
}

// The residue class is tested before the element because the same element takes different roles: a
// chlorine is a halogen in a ligand but gets ROLE_NONE inside an amino acid or nucleotide. Bond
// types matter just for nitrogens outside both classes.
int hydrogenBondRole(const Atom& atom, int residueCode)
{
    const int element = atom.elementCode;
    const bool oxygenOrSulfur = element == OXYGEN_ROW || element == SULFUR_ROW;
    if (isAminoAcidCode(residueCode)) {
        if (oxygenOrSulfur)
            return ROLE_ACCEPTOR;
        if (element == NITROGEN_ROW) {
            const AtomCode& code = atom.atomCode;
            const bool ringDonor = residueCode == HISTIDINE_RESIDUE_CODE && code.branch == 1
                && (code.remoteness == REMOTENESS_D || code.remoteness == REMOTENESS_E) && code.spareCode == 0;
            return ringDonor ? ROLE_DONOR : ROLE_NONE;
        }
        return ROLE_NONE;
    }
    if (isNucleotideCode(residueCode)) {
        if (element == NITROGEN_ROW)
            return ROLE_DONOR;
        return oxygenOrSulfur ? ROLE_ACCEPTOR : ROLE_NONE;
    }
    if (oxygenOrSulfur)
        return ROLE_ACCEPTOR;
    if (element == FLUORINE_ROW || element == CHLORINE_ROW)
        return ROLE_HALOGEN;
    if (element == NITROGEN_ROW)
        return ligandNitrogenRole(atom);
    return ROLE_NONE;
}
} // namespace

void Molecule::evaluateChainTypes()
{
    forEachEntryMutable(chains, [](Chain& chain) { chain.evaluateChainType(); });
}

// Relies on evaluateChainTypes having set chainType. A chain of another type is left as it was
// read, and a residue whose name is not in the chosen map keeps its earlier code.
void Molecule::recodeNucleotideResidues(const CodeMap& dnaNames, const CodeMap& rnaNames)
{
    forEachEntryMutable(chains, [&](Chain& chain) {
        const CodeMap* names = nullptr;
        if (chain.chainType == CHAIN_DNA)
            names = &dnaNames;
        else if (chain.chainType == CHAIN_RNA)
            names = &rnaNames;
        if (names == nullptr)
            return;
        forEachEntry(chain.residues, [&](Residue* residue) {
            auto found = names->find(residue->name);
            if (found != names->end())
                residue->residueCode = found->second;
        });
    });
}

// Call it after the bonds are made and the residue codes are final, since hydrogenBondRole reads
// both. Atoms are reached through their residues, so an atom in no residue's list keeps the role
// it had.
void Molecule::assignHBondRoles()
{
    forEachEntryMutable(residues, [](Residue& residue) {
        forEachEntry(residue.atoms, [&](Atom* atom) {
            atom->atomCode.hydrogenBondRole = hydrogenBondRole(*atom, residue.residueCode);
        });
    });
}

void Molecule::removeEmptyChains()
{
    chains.resetCursor();
    // The cursor walk, unlike the forEachEntry helpers used above, lets the current chain be
    // removed during the loop. A removed chain has no residues in its list, so no listed residue
    // loses its chain.
    while (chains.advanceCursor()) {
        if (entryCount(chains.getEntity()->residues) == 0)
            chains.killCurrent();
    }
}

} // namespace GeometryTier
} // namespace Q
