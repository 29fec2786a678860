// Reading an atom name the way the PDB and mol2 readers share: the position letters after the element
// symbol, and whether the name is a backbone atom of an amino acid or nucleotide residue.
#pragma once

#include "molecule/AtomCode.h"

#include <string>

namespace Q {
namespace GeometryTier {

// Sets remoteness, branch and hydrogen number of code from the text that follows the element symbol
// ("", "B", "G1", "D21") and the number letter written in front of the symbol (0 when none). Text of any
// other shape leaves all three 0 (the N-terminal H1, H2, H3 among them).
void decodePositionLetters(const std::string& rest, int numberInFront, AtomCode& code);

// How the reader writes atom names: PDB names keep their four padded columns (" N  ", " O5*"), mol2
// names are bare ("N", "O5*").
enum class AtomNameLayout { PaddedPDB, Bare };

// 1 when atomName is N, CA or C of an amino acid residue, or P, O5*, C5*, C4*, C3*, O3* of a nucleotide
// residue, written in the given layout; 0 otherwise.
short backboneFlag(const std::string& atomName, int residueCode, AtomNameLayout layout);

} // namespace GeometryTier
} // namespace Q
