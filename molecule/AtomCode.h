// The chemical typing of one atom: position letters decoded from its name, type code, charges and flags.
// Also the letter codes shared by the PDB and mol2 readers (A..X for remoteness, 1..3/T for numbers).
#pragma once

#include "foundation/zq_dList.h"

#include <string>

namespace Q {
namespace GeometryTier {

class PharmaFeature;

// Type code of an atom whose type is not known.
constexpr int UNKNOWN_ATOM_TYPE_CODE = 32;

class AtomCode {
public:
    int remoteness;       // 0 none, 1 A, 2 B, 3 G, 4 D, 5 E, 6 Z, 7 H, 8 T or X
    int branch;           // 0 none, 1, 2, 3, 4 for T
    int hydrogenNumber;   // 0 none, 1, 2, 3, 4 for T
    int typeCode;
    std::string sybylType;
    double charge;
    double tableCharge;
    double occupancy;
    double temperatureFactor;
    int spareCode;        // no reader sets it; the hydrogen-bond roles test it
    int hydrogenBondRole; // 0-3
    zq_dList<PharmaFeature*> features;
    short isBackbone;

    AtomCode();
    AtomCode(const AtomCode& other);
    AtomCode& operator=(const AtomCode& other);

    std::string remotenessLetter() const;
    std::string branchLetter() const;
    std::string hydrogenNumberLetter() const;
};

// A 1, B 2, G 3, D 4, E 5, Z 6, H 7, T or X 8, any other character 0.
int remotenessFromLetter(char letter);
// "1" 1, "2" 2, "3" 3, "T" 4, any other character 0.
int numberFromLetter(char letter);
// True for the characters that numberFromLetter decodes.
bool isNumberLetter(char letter);

} // namespace GeometryTier
} // namespace Q
