// An atom of a molecule: element row, ball, chemical typing, bonds, residue, serial and name.
// Copies are shallow for the bond and residue links (the molecule's deep copy remaps them).
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_dList.h"
#include "molecule/AtomCode.h"
#include "molecule/ChemicalBond.h"

#include <string>

namespace Q {
namespace GeometryTier {

class Residue;

class Atom {
public:
    int id;
    int elementCode;
    Sphere ball;
    AtomCode atomCode;
    zq_dList<ChemicalBond*> bonds;
    Residue* residue;
    int serial;
    std::string atomName;

    Atom();
    explicit Atom(int atomId);
    Atom(const Atom& other);
    Atom& operator=(const Atom& other);

    // Sets the ball (centre and radius) to s, unless s is this atom's own ball; nothing else changes.
    void setBall(const Sphere& s);
    // The four-character PDB-style name rebuilt from the element and the typing.
    std::string composePDBAtomName() const;
    // True when one of this atom's bonds joins it to other.
    bool isBondedTo(const Atom* other) const;
};

} // namespace GeometryTier
} // namespace Q
