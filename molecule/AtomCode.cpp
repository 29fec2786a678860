// The chemical typing of one atom and the letter codes of atom-name positions.
// Letters and codes are exact inverses for the values 1..8 (remoteness) and 1..4 (numbers).
#include "molecule/AtomCode.h"

namespace Q {
namespace GeometryTier {

namespace {
// A letter's index plus one is its code, so reordering the string changes both encoding and
// decoding.
const char REMOTENESS_LETTERS[] = "ABGDEZHX";
const char NUMBER_LETTERS[] = "123T";
} // namespace

AtomCode::AtomCode()
    : remoteness(0), branch(0), hydrogenNumber(0), typeCode(UNKNOWN_ATOM_TYPE_CODE), charge(0.0),
      tableCharge(0.0), occupancy(0.0), temperatureFactor(0.0), spareCode(0), hydrogenBondRole(0),
      isBackbone(0)
{
}

AtomCode::AtomCode(const AtomCode& other) : AtomCode()
{
    *this = other;
}

AtomCode& AtomCode::operator=(const AtomCode& other)
{
    if (this == &other)
        return *this;
    remoteness = other.remoteness;
    branch = other.branch;
    hydrogenNumber = other.hydrogenNumber;
    typeCode = other.typeCode;
    sybylType = other.sybylType;
    charge = other.charge;
    tableCharge = other.tableCharge;
    occupancy = other.occupancy;
    temperatureFactor = other.temperatureFactor;
    spareCode = other.spareCode;
    hydrogenBondRole = other.hydrogenBondRole;
    // Copies the pointers into new nodes; the PharmaFeature objects themselves are shared by both
    // atom codes.
    features.copyFrom(other.features);
    isBackbone = other.isBackbone;
    return *this;
}

std::string AtomCode::remotenessLetter() const
{
    // The test also keeps the index inside the eight letters: 3 reads index 2 and gives G.
    if (remoteness >= 1 && remoteness <= 8)
        return std::string(1, REMOTENESS_LETTERS[remoteness - 1]);
    // A blank rather than an empty string holds the column, so composed atom names keep their
    // width.
    return " ";
}

std::string AtomCode::branchLetter() const
{
    if (branch >= 1 && branch <= 4)
        return std::string(1, NUMBER_LETTERS[branch - 1]);
    return " ";
}

std::string AtomCode::hydrogenNumberLetter() const
{
    if (hydrogenNumber >= 1 && hydrogenNumber <= 4)
        return std::string(1, static_cast<char>('0' + hydrogenNumber));
    return " ";
}

int remotenessFromLetter(char letter)
{
    // T is not in the table, whose eighth letter is X. Both decode to 8, and remotenessLetter
    // writes 8 back as X.
    if (letter == 'T')
        return 8;
    // The loop stops at the terminator, so a null character gives 0. The comparison is
    // case-sensitive.
    for (int i = 0; REMOTENESS_LETTERS[i] != '\0'; ++i)
        if (REMOTENESS_LETTERS[i] == letter)
            return i + 1;
    return 0;
}

int numberFromLetter(char letter)
{
    // T stands at index 3 and so decodes to 4.
    for (int i = 0; NUMBER_LETTERS[i] != '\0'; ++i)
        if (NUMBER_LETTERS[i] == letter)
            return i + 1;
    return 0;
}

bool isNumberLetter(char letter)
{
    // Found letters decode to 1 or more, which leaves 0 free to mean no match.
    return numberFromLetter(letter) != 0;
}

} // namespace GeometryTier
} // namespace Q
