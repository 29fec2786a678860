// Secondary-structure records of a chain.
// Copies copy every field; residue lists keep the same pointers, a sheet gets arrays of its own.
#include "molecule/SecondaryStructure.h"

namespace Q {
namespace GeometryTier {

// Gives the secondary-structure records their copy behaviour. Each copy constructor first brings
// the object to its default state and then hands over to the assignment operator, so the list of
// copied fields exists once per class. A field added to a class must therefore be added to its
// operator=, or copies silently keep the default value.
Helix::Helix() : serial(0), helixClass(0) {}

Helix::Helix(const Helix& other) : Helix()
{
    *this = other;
}

Helix& Helix::operator=(const Helix& other)
{
    if (this == &other)
        return *this;
    serial = other.serial;
    helixId = other.helixId;
    residues.copyFrom(other.residues);
    helixClass = other.helixClass;
    comment = other.comment;
    return *this;
}

Strand::Strand() : serial(0), sense(0) {}

Strand::Strand(const Strand& other) : Strand()
{
    *this = other;
}

Strand& Strand::operator=(const Strand& other)
{
    if (this == &other)
        return *this;
    serial = other.serial;
    sense = other.sense;
    // Only the links are copied: both strands then refer to the same Residue objects, which must
    // outlive both.
    residues.copyFrom(other.residues);
    return *this;
}

Sheet::Sheet() : strandCount(0) {}

Sheet::Sheet(const Sheet& other) : Sheet()
{
    *this = other;
}

Sheet& Sheet::operator=(const Sheet& other)
{
    if (this == &other)
        return *this;
    sheetId = other.sheetId;
    // Copied as stored, not recounted from strands, so a count that differs from strands.size()
    // differs in the copy too.
    strandCount = other.strandCount;
    strands = other.strands;
    strandSenses = other.strandSenses;
    registrations = other.registrations;
    return *this;
}

Turn::Turn() : serial(0) {}

Turn::Turn(const Turn& other) : Turn()
{
    *this = other;
}

Turn& Turn::operator=(const Turn& other)
{
    if (this == &other)
        return *this;
    serial = other.serial;
    turnId = other.turnId;
    residues.copyFrom(other.residues);
    comment = other.comment;
    return *this;
}

// The three lists are default-constructed before the body runs, so the assignment works on
// complete, empty lists.
SecondaryStructure::SecondaryStructure(const SecondaryStructure& other)
{
    *this = other;
}

SecondaryStructure& SecondaryStructure::operator=(const SecondaryStructure& other)
{
    if (this == &other)
        return *this;
    helices.copyFrom(other.helices);
    sheets.copyFrom(other.sheets);
    turns.copyFrom(other.turns);
    return *this;
}

} // namespace GeometryTier
} // namespace Q
