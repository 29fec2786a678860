// Atom type codes and partial charges of amino-acid atoms, looked up by residue code, element class
// and the position letters decoded from the atom name. Indexes outside the table give "unknown".
#pragma once

namespace Q {
namespace GeometryTier {

// Dimensions of the typing table.
constexpr int TYPING_RESIDUE_SLOTS = 31;         // residue codes 0-30 (0 for every other residue)
constexpr int TYPING_ELEMENT_CLASS_SLOTS = 8;
constexpr int TYPING_REMOTENESS_SLOTS = 8;       // 0-7: remoteness 8 (T or X) lies outside
constexpr int TYPING_BRANCH_SLOTS = 4;           // 0-3: branch 4 (T) lies outside
constexpr int TYPING_HYDROGEN_NUMBER_SLOTS = 4;  // 0-3: hydrogen number 4 (T) lies outside

struct AtomTypingEntry {
    int residueCode;
    int elementClass;
    int remoteness;
    int branch;
    int hydrogenNumber;
    int typeCode;
    double charge;
};

// The listed combinations; every other one holds the unknown type and charge 0.
extern const AtomTypingEntry ATOM_TYPING_ENTRIES[];
extern const int ATOM_TYPING_ENTRY_COUNT;

struct AtomTyping {
    int typeCode;
    double charge;
};

// Type code and charge at [residue slot][element class][remoteness][branch][hydrogen number]. The
// residue slot is the residue code when it is 0 to 30, else 0. Any other index outside the table's
// dimensions (such as remoteness 8 of " OXT") gives the unknown type and charge 0.
AtomTyping lookUpAtomTyping(int residueCode, int elementClass, int remoteness, int branch, int hydrogenNumber);

} // namespace GeometryTier
} // namespace Q
