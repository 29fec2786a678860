// Position letters and the backbone flag of an atom name, shared by the PDB and mol2 readers.
// Both readers hand in the text after the element symbol, so one decoder serves both spellings.
#include "molecule/AtomNameDecoding.h"

#include "molecule/Residue.h"

namespace Q {
namespace GeometryTier {

namespace {
const char* const AMINO_ACID_BACKBONE[] = {"N", "CA", "C"};
const char* const NUCLEOTIDE_BACKBONE[] = {"P", "O5*", "C5*", "C4*", "C3*", "O3*"};
// A PDB atom name is four columns; names of one to three characters start in the second.
constexpr std::size_t PDB_ATOM_NAME_WIDTH = 4;

bool isCapital(char c)
{
    return c >= 'A' && c <= 'Z';
}

std::string inLayout(const char* bareName, AtomNameLayout layout)
{
    if (layout == AtomNameLayout::Bare)
        return bareName;
    std::string padded = std::string(" ") + bareName;
    padded.resize(PDB_ATOM_NAME_WIDTH, ' ');
    return padded;
}

template <std::size_t N>
bool isOneOf(const std::string& atomName, const char* const (&names)[N], AtomNameLayout layout)
{
    for (const char* name : names)
        if (atomName == inLayout(name, layout))
            return true;
    return false;
}
} // namespace

void decodePositionLetters(const std::string& rest, int numberInFront, AtomCode& code)
{
    code.remoteness = code.branch = code.hydrogenNumber = 0;
    if (rest.empty()) {
        code.hydrogenNumber = numberInFront;
    } else if (rest.size() == 1 && isCapital(rest[0])) {
        code.remoteness = remotenessFromLetter(rest[0]);
        code.hydrogenNumber = numberInFront;
    } else if (rest.size() == 2 && isCapital(rest[0]) && isNumberLetter(rest[1])) {
        code.remoteness = remotenessFromLetter(rest[0]);
        code.branch = numberFromLetter(rest[1]);
        code.hydrogenNumber = numberInFront;
    } else if (rest.size() == 3 && isCapital(rest[0]) && isNumberLetter(rest[1]) && isNumberLetter(rest[2])) {
        code.remoteness = remotenessFromLetter(rest[0]);
        code.branch = numberFromLetter(rest[1]);
        code.hydrogenNumber = numberFromLetter(rest[2]);
    }
}

short backboneFlag(const std::string& atomName, int residueCode, AtomNameLayout layout)
{
    if (isAminoAcidCode(residueCode))
        return isOneOf(atomName, AMINO_ACID_BACKBONE, layout) ? 1 : 0;
    if (isNucleotideCode(residueCode))
        return isOneOf(atomName, NUCLEOTIDE_BACKBONE, layout) ? 1 : 0;
    return 0;
}

} // namespace GeometryTier
} // namespace Q
