// The dense atom typing table, built once from the listed entries, and its range-checked lookup.
// Residue slot 0 (unknown residues) holds only the unknown type.
#include "molecule/AtomTypingTable.h"

#include "molecule/AtomCode.h"

namespace Q {
namespace GeometryTier {

namespace {
class DenseTypingTable {
public:
    DenseTypingTable()
    {
        // The fill must come before the entries: it gives every unlisted combination the unknown
        // type and charge 0, and run later it would wipe the listed ones.
        for (auto& residue : cells)
            for (auto& elementClass : residue)
                for (auto& remoteness : elementClass)
                    for (auto& branch : remoteness)
                        for (auto& cell : branch)
                            cell = AtomTyping{UNKNOWN_ATOM_TYPE_CODE, 0.0};
        for (int i = 0; i < ATOM_TYPING_ENTRY_COUNT; ++i) {
            const AtomTypingEntry& e = ATOM_TYPING_ENTRIES[i];
            // An entry with an index outside the table is skipped instead of written out of
            // bounds. If two entries name the same cell, the later one wins.
            if (inRange(e.residueCode, e.elementClass, e.remoteness, e.branch, e.hydrogenNumber))
                cells[e.residueCode][e.elementClass][e.remoteness][e.branch][e.hydrogenNumber] = {e.typeCode, e.charge};
        }
    }

    static bool inRange(int residue, int elementClass, int remoteness, int branch, int hydrogenNumber)
    {
        // Both the constructor and the lookup rely on this test before indexing, so it must cover
        // all five dimensions of cells.
        return residue >= 0 && residue < TYPING_RESIDUE_SLOTS && elementClass >= 0
            && elementClass < TYPING_ELEMENT_CLASS_SLOTS && remoteness >= 0 && remoteness < TYPING_REMOTENESS_SLOTS
            && branch >= 0 && branch < TYPING_BRANCH_SLOTS && hydrogenNumber >= 0
            && hydrogenNumber < TYPING_HYDROGEN_NUMBER_SLOTS;
    }

    AtomTyping cells[TYPING_RESIDUE_SLOTS][TYPING_ELEMENT_CLASS_SLOTS][TYPING_REMOTENESS_SLOTS][TYPING_BRANCH_SLOTS]
                    [TYPING_HYDROGEN_NUMBER_SLOTS];
};

const DenseTypingTable& denseTable()
{
    // Built on the first call and then shared; callers get a const reference, so the large array
    // is not copied.
    static const DenseTypingTable table;
    return table;
}
} // namespace

AtomTyping lookUpAtomTyping(int residueCode, int elementClass, int remoteness, int branch, int hydrogenNumber)
{
    // Only the residue falls back to a slot: code -1 reads slot 0, while any other index out of
    // range returns the unknown type below without touching the table.
    const int residue = (residueCode >= 0 && residueCode < TYPING_RESIDUE_SLOTS) ? residueCode : 0;
    if (!DenseTypingTable::inRange(residue, elementClass, remoteness, branch, hydrogenNumber))
        return AtomTyping{UNKNOWN_ATOM_TYPE_CODE, 0.0};
    return denseTable().cells[residue][elementClass][remoteness][branch][hydrogenNumber];
}

} // namespace GeometryTier
} // namespace Q
