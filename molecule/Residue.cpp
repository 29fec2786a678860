// A residue of a molecule.
// Copy assignment copies every field; the atom list is refilled with the same pointers.
#include "molecule/Residue.h"

namespace Q {
namespace GeometryTier {

Residue::Residue() : Residue(0) {}

Residue::Residue(int residueId) : id(residueId), residueCode(UNKNOWN_RESIDUE_CODE), chain(nullptr), sequenceNumber(0) {}

Residue::Residue(const Residue& other) : Residue(0)
{
    *this = other;
}

Residue& Residue::operator=(const Residue& other)
{
    if (this == &other)
        return *this;
    id = other.id;
    residueCode = other.residueCode;
    atoms.copyFrom(other.atoms);
    chain = other.chain;
    sequenceNumber = other.sequenceNumber;
    name = other.name;
    return *this;
}

} // namespace GeometryTier
} // namespace Q
