// A bond between two atoms of a molecule, with its type code.
// Owned by the molecule's bond list; both atoms refer to it from their own bond lists.
#pragma once

namespace Q {
namespace GeometryTier {

class Atom;

enum ChemicalBondType {
    BOND_UNKNOWN = 0,
    BOND_SINGLE = 1,
    BOND_DOUBLE = 2,
    BOND_TRIPLE = 3,
    BOND_AMIDE = 4,
    BOND_AROMATIC = 5,
    BOND_DUMMY = 9
};

class ChemicalBond {
public:
    int id;
    Atom* firstAtom;
    Atom* secondAtom;
    int bondType;

    explicit ChemicalBond(int bondId = 0) : id(bondId), firstAtom(nullptr), secondAtom(nullptr), bondType(BOND_UNKNOWN) {}

    bool joins(const Atom* a, const Atom* b) const
    {
        return (firstAtom == a && secondAtom == b) || (firstAtom == b && secondAtom == a);
    }
    // The atom at the other end from a (null when a is not an end of this bond).
    Atom* partnerOf(const Atom* a) const
    {
        if (firstAtom == a)
            return secondAtom;
        if (secondAtom == a)
            return firstAtom;
        return nullptr;
    }
};

} // namespace GeometryTier
} // namespace Q
