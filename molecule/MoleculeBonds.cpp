// Bonds of a molecule: the add-bond rule (one bond per atom pair), peptide and phosphodiester bonds
// between consecutive residues, template bonds inside residues, and hydrogen retyping by partner.
#include "molecule/ListWalk.h"
#include "molecule/Molecule.h"
#include "molecule/ResidueTemplateTable.h"

#include <limits>
#include <map>
#include <string>

namespace Q {
namespace GeometryTier {

namespace {
// Atom names joined across residues.
const char* const PEPTIDE_CARBON = " C  ";
// These names are compared character by character with the stored ones, so the padding to four
// columns matters: "N" would not match " N  ".
const char* const PEPTIDE_NITROGEN = " N  ";
const char* const SUGAR_OXYGEN_3 = " O3*";
const char* const PHOSPHORUS = " P  ";

// Type codes of the hydrogen retyping (mol2 input).
constexpr int TYPE_CARBON_OTHER = 0;
// The carbon, oxygen, sulfur and plain hydrogen codes must agree with the codes in the SYBYL table
// of the mol2 reader, which writes them into the atoms.
constexpr int TYPE_CARBON_AROMATIC = 1;
constexpr int TYPE_CARBON_SP2 = 2;
constexpr int TYPE_CARBON_SP3 = 4;
constexpr int TYPE_HYDROGEN = 6;
constexpr int TYPE_HYDROGEN_ON_AROMATIC_CARBON = 12;
constexpr int TYPE_HYDROGEN_ON_CARBON = 13;
constexpr int TYPE_HYDROGEN_ON_OXYGEN = 14;
constexpr int TYPE_HYDROGEN_ON_SULFUR = 16;
constexpr int TYPE_OXYGEN_SP3 = 25;
constexpr int TYPE_SULFUR = 30;

// Returns null when no atom has the name. Callers hand that straight to addBond, which then makes
// no bond.
Atom* firstAtomNamed(const Residue& residue, const std::string& atomName)
{
    Atom* found = nullptr;
    forEachEntry(residue.atoms, [&](Atom* atom) {
        if (found == nullptr && atom->atomName == atomName)
            found = atom;
    });
    return found;
}

// Both ends count as inside. Testing the two codes against the same range keeps an amino acid from
// being joined to a nucleotide, or DNA to RNA.
bool bothInRange(int a, int b, int low, int high)
{
    return a >= low && a <= high && b >= low && b <= high;
}

// A partner without a row here, such as a nitrogen, leaves the hydrogen at its general code 6.
int hydrogenTypeForPartner(int partnerType)
{
    switch (partnerType) {
    case TYPE_CARBON_OTHER:
    case TYPE_CARBON_SP2:
    case TYPE_CARBON_SP3:
        return TYPE_HYDROGEN_ON_CARBON;
    case TYPE_CARBON_AROMATIC:
        return TYPE_HYDROGEN_ON_AROMATIC_CARBON;
    case TYPE_OXYGEN_SP3:
        return TYPE_HYDROGEN_ON_OXYGEN;
    case TYPE_SULFUR:
        return TYPE_HYDROGEN_ON_SULFUR;
    default:
        return TYPE_HYDROGEN;
    }
}
} // namespace

// The bond is owned by the molecule's list, and both atoms get a pointer to it, so code that
// removes a bond has to clear all three places. The new id is the number of bonds before the
// addition.
ChemicalBond* Molecule::addBond(Atom* a, Atom* b)
{
    if (a == nullptr || b == nullptr || a->isBondedTo(b) || b->isBondedTo(a))
        return nullptr;
    ChemicalBond* bond = bonds.add(ChemicalBond(entryCount(bonds)));
    bond->firstAtom = a;
    bond->secondAtom = b;
    a->bonds.add(bond);
    b->bonds.add(bond);
    return bond;
}

// Neighbours are found by sequence number, not by list order: residues 5, 6 and 8 give a link
// between 5 and 6 only. If a number occurs twice in the chain, the later residue takes its place
// in the map.
void Molecule::connectConsecutiveResidues(Chain& chain)
{
    std::map<int, Residue*> bySequenceNumber;
    forEachEntry(chain.residues, [&](Residue* residue) { bySequenceNumber[residue->sequenceNumber] = residue; });
    for (const auto& entry : bySequenceNumber) {
        // Adding 1 to the largest int would overflow, and no residue can follow it anyway.
        if (entry.first == std::numeric_limits<int>::max())
            continue;
        auto next = bySequenceNumber.find(entry.first + 1);
        if (next == bySequenceNumber.end())
            continue;
        const Residue& first = *entry.second;
        const Residue& second = *next->second;
        const int a = first.residueCode;
        const int b = second.residueCode;
        // The link has a direction: the carbon comes from the lower-numbered residue and the
        // nitrogen from the next. For nucleotides it is likewise O3* first, then P.
        if (bothInRange(a, b, FIRST_AMINO_ACID_CODE, LAST_AMINO_ACID_CODE))
            addBond(firstAtomNamed(first, PEPTIDE_CARBON), firstAtomNamed(second, PEPTIDE_NITROGEN));
        else if (bothInRange(a, b, FIRST_DNA_RESIDUE_CODE, LAST_DNA_RESIDUE_CODE)
                 || bothInRange(a, b, FIRST_RNA_RESIDUE_CODE, LAST_RNA_RESIDUE_CODE))
            addBond(firstAtomNamed(first, SUGAR_OXYGEN_3), firstAtomNamed(second, PHOSPHORUS));
    }
}

void Molecule::setIntraResidueBonds(Residue& residue)
{
    // The residue code is used below as a direct index into the template table, so other codes
    // must be turned away first.
    if (!isPolymerResidueCode(residue.residueCode))
        return;
    std::map<std::string, Atom*> byName;
    // If a name occurs twice in the residue, emplace keeps the first atom, which alone gets the
    // template bonds.
    forEachEntry(residue.atoms, [&](Atom* atom) { byName.emplace(atom->atomName, atom); });
    const ResidueTemplate& templ = ResidueTemplateTable[residue.residueCode];
    // Template pairs with an atom that the residue lacks are passed over, so incomplete residues
    // still get their other bonds.
    for (int i = 0; i < templ.bondCount; ++i) {
        auto a = byName.find(templ.bondedAtomPairs[i][0]);
        auto b = byName.find(templ.bondedAtomPairs[i][1]);
        if (a != byName.end() && b != byName.end())
            addBond(a->second, b->second);
    }
}

void Molecule::setInterResidueBonds()
{
    forEachEntryMutable(chains, [&](Chain& chain) {
        connectConsecutiveResidues(chain);
        forEachEntry(chain.residues, [&](Residue* residue) { setIntraResidueBonds(*residue); });
    });
}

// Needs the bonds and the type codes in place. A hydrogen on a carbon of type 4 goes from 6 to 13.
// The order of atoms does not matter, since a hydrogen partner, retyped or not, leads to the
// default code 6.
void Molecule::retypeHydrogensByPartner()
{
    forEachEntryMutable(atoms, [](Atom& atom) {
        if (atom.atomCode.typeCode != TYPE_HYDROGEN || entryCount(atom.bonds) == 0)
            return;
        // Only the first bond decides; further bonds of the hydrogen are not looked at.
        const Atom* partner = firstEntry(atom.bonds)->partnerOf(&atom);
        if (partner != nullptr)
            atom.atomCode.typeCode = hydrogenTypeForPartner(partner->atomCode.typeCode);
    });
}

} // namespace GeometryTier
} // namespace Q
