// A residue of a molecule: its row of the residue table, its atoms, chain, sequence number and name.
// Copies are shallow for the atom and chain links (the molecule's deep copy remaps them).
#pragma once

#include "foundation/zq_dList.h"
#include "molecule/ResidueTemplateTable.h"

#include <string>

namespace Q {
namespace GeometryTier {

class Atom;
class Chain;

// Residue code of histidine, whose ring nitrogens the hydrogen-bond roles look at.
constexpr int HISTIDINE_RESIDUE_CODE = 12;

inline bool isAminoAcidCode(int code) { return code >= FIRST_AMINO_ACID_CODE && code <= LAST_AMINO_ACID_CODE; }
inline bool isNucleotideCode(int code) { return code >= FIRST_DNA_RESIDUE_CODE && code <= LAST_RNA_RESIDUE_CODE; }
inline bool isPolymerResidueCode(int code) { return isAminoAcidCode(code) || isNucleotideCode(code); }

class Residue {
public:
    int id;
    int residueCode;
    zq_dList<Atom*> atoms;
    Chain* chain;
    int sequenceNumber;
    std::string name;

    Residue();
    explicit Residue(int residueId);
    Residue(const Residue& other);
    Residue& operator=(const Residue& other);
};

} // namespace GeometryTier
} // namespace Q
