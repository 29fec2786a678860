// Reader of plain atom lists (".dat"): one atom per line (symbol, x, y, z and six unused numbers), then two
// footer lines. Radii come from a small map of their own; all atoms go into one residue of one chain.
#pragma once

#include "molecule/Molecule.h"
#include "molecule/ReadFailure.h"

#include <string>

namespace Q {
namespace GeometryTier {

// Radius of an atom of the given element row in a dat file: 1.25 for aluminium, 1.4 (single precision) for
// manganese and palladium, 0 for every other row.
float datAtomRadius(int elementRow);

// Reads fileName into out; true when at least one atom was made. Prints nothing. When the result is false
// and failure is given, it holds the cause.
bool readDatFile(const std::string& fileName, Molecule& out, ReadFailure* failure = nullptr);

} // namespace GeometryTier
} // namespace Q
