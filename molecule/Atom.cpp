// An atom of a molecule and its PDB-style name.
// The name rule: nucleotide and amino-acid atoms spell their typing, others their element symbol.
#include "molecule/Atom.h"

#include "foundation/StringHelpers.h"
#include "molecule/ElementRowAccess.h"
#include "molecule/ListWalk.h"
#include "molecule/Residue.h"

namespace Q {
namespace GeometryTier {

Atom::Atom() : Atom(0) {}

Atom::Atom(int atomId) : id(atomId), elementCode(0), residue(nullptr), serial(0) {}

// Delegation gives the members defined values before the assignment copies over them.
Atom::Atom(const Atom& other) : Atom(0)
{
    *this = other;
}

Atom& Atom::operator=(const Atom& other)
{
    if (this == &other)
        return *this;
    id = other.id;
    elementCode = other.elementCode;
    ball = other.ball;
    atomCode = other.atomCode;
    // The list gets its own nodes, but they point to the same ChemicalBond objects as the
    // source's.
    bonds.copyFrom(other.bonds);
    residue = other.residue;
    serial = other.serial;
    atomName = other.atomName;
    return *this;
}

void Atom::setBall(const Sphere& s)
{
    if (&s != &ball)
        ball = s;
}

std::string Atom::composePDBAtomName() const
{
    // Without a residue there is no code to choose the spelling by, so the stored name is returned
    // unchanged.
    if (residue == nullptr)
        return atomName;
    const std::string storedSymbol = elementSymbolOfRow(elementCode);
    if (residue->residueCode >= 1 && residue->residueCode <= 50) {
        const std::string symbol = trim(storedSymbol);
        // A two-letter symbol takes the number's column as well, which keeps the name at four
        // characters. Symbol C with remoteness 1 and no branch or number gives " CA ".
        const std::string number = symbol.size() == 2 ? std::string() : atomCode.hydrogenNumberLetter();
        return number + symbol + atomCode.remotenessLetter() + atomCode.branchLetter();
    }
    return storedSymbol + "  ";
}

bool Atom::isBondedTo(const Atom* other) const
{
    bool found = false;
    // The callback returns nothing, so a match is kept in found and later bonds cannot clear it.
    forEachEntry(bonds, [&](ChemicalBond* bond) {
        if (bond->joins(this, other))
            found = true;
    });
    return found;
}

} // namespace GeometryTier
} // namespace Q
