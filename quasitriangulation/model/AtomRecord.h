// The model's record of one atom: the values the analyses and the example programs need after the
// molecule read from the file is gone. Generators point at these records as their user data.
#pragma once

#include <string>

#include "foundation/Sphere.h"

namespace Q {
namespace GeometryTier {

struct AtomRecord {
    int serial = 0;
    // Row of the element table.
    int elementCode = 0;
    // The atom's ball as the reader made it.
    Sphere ball;
    // The atom's four-character name.
    std::string atomName;
    // Row of the residue table (51, water, never enters a model).
    int residueCode = 0;
    int residueSequenceNumber = 0;
    // The chain code of the atom's residue, empty when the residue has no chain.
    std::string chainId;

    // Three-letter residue name of residueCode; "UNK" for 0, negative codes and codes above 30.
    std::string residueName() const;
};

}  // namespace GeometryTier
}  // namespace Q
