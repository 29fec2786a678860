// A chain of a molecule: its code, residues, secondary structure and type.
// The type (protein, DNA, RNA, water, other) is decided by its first residue.
#pragma once

#include "foundation/zq_dList.h"
#include "molecule/SecondaryStructure.h"

namespace Q {
namespace GeometryTier {

class Molecule;
class Residue;

enum ChainType {
    CHAIN_OTHER = 0,
    CHAIN_PROTEIN = 1,
    CHAIN_DNA = 2,
    CHAIN_RNA = 3,
    CHAIN_WATER = 4
};

class Chain {
public:
    int id;
    int chainCode;
    Molecule* molecule;
    zq_dList<Residue*> residues;
    SecondaryStructure secondaryStructure;
    int chainType;

    Chain();
    explicit Chain(int chainId);
    Chain(const Chain& other);
    Chain& operator=(const Chain& other);

    // Sets chainType from the residues (a chain without residues keeps its type).
    void evaluateChainType();
};

} // namespace GeometryTier
} // namespace Q
