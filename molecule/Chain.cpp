// A chain of a molecule and the decision of its type.
// Amino acid first: protein; water first: water; unknown residues: DNA or RNA by their T or U names.
#include "molecule/Chain.h"

#include "molecule/ListWalk.h"
#include "molecule/Residue.h"
#include "molecule/ResidueTemplateTable.h"

namespace Q {
namespace GeometryTier {

namespace {
// Rows of the residue table whose names (plain and modified) mark a chain as DNA or RNA.
constexpr int DNA_THYMIDINE_ROW = 39;
constexpr int RNA_URIDINE_ROW = 49;
} // namespace

Chain::Chain() : Chain(0) {}

Chain::Chain(int chainId) : id(chainId), chainCode(' '), molecule(nullptr), chainType(CHAIN_OTHER) {}

Chain::Chain(const Chain& other) : Chain(0)
{
    *this = other;
}

Chain& Chain::operator=(const Chain& other)
{
    if (this == &other)
        return *this;
    id = other.id;
    chainCode = other.chainCode;
    molecule = other.molecule;
    residues.copyFrom(other.residues);
    secondaryStructure = other.secondaryStructure;
    chainType = other.chainType;
    return *this;
}

void Chain::evaluateChainType()
{
    if (entryCount(residues) == 0)
        return;
    const int firstCode = firstEntry(residues)->residueCode;
    if (isAminoAcidCode(firstCode)) {
        chainType = CHAIN_PROTEIN;
        return;
    }
    if (firstCode == WATER_RESIDUE_CODE) {
        chainType = CHAIN_WATER;
        return;
    }
    if (firstCode != UNKNOWN_RESIDUE_CODE) {
        chainType = CHAIN_OTHER;
        return;
    }
    bool decided = false;
    forEachEntry(residues, [&](Residue* residue) {
        if (decided)
            return;
        if (residue->name == ResidueTemplateTable[DNA_THYMIDINE_ROW].pdbName
            || residue->name == ResidueTemplateTable[DNA_THYMIDINE_ROW + 1].pdbName) {
            chainType = CHAIN_DNA;
            decided = true;
        } else if (residue->name == ResidueTemplateTable[RNA_URIDINE_ROW].pdbName
                   || residue->name == ResidueTemplateTable[RNA_URIDINE_ROW + 1].pdbName) {
            chainType = CHAIN_RNA;
            decided = true;
        }
    });
}

} // namespace GeometryTier
} // namespace Q
