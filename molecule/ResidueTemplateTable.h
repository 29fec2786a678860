// The built-in catalogue of the 52 residues the readers know: PDB names, bond counts and the bonded atom-name
// pairs from which a reader adds the bonds inside a residue. A residue's code is its row here.
#pragma once

#include <map>
#include <string>

namespace Q {
namespace GeometryTier {

const int RESIDUE_TEMPLATE_TABLE_SIZE = 52;
const int MAX_TEMPLATE_BOND_PAIRS = 38;
// Stored atom names are four characters (PDB columns 13-16) plus the terminating NUL.
const int TEMPLATE_ATOM_NAME_SIZE = 5;

const int UNKNOWN_RESIDUE_CODE = 0;
const int FIRST_AMINO_ACID_CODE = 1;
const int LAST_AMINO_ACID_CODE = 30;
const int FIRST_DNA_RESIDUE_CODE = 31;
const int LAST_DNA_RESIDUE_CODE = 40;
const int FIRST_RNA_RESIDUE_CODE = 41;
const int LAST_RNA_RESIDUE_CODE = 50;
const int WATER_RESIDUE_CODE = 51;

struct ResidueTemplate {
    char oneLetterCode;
    // Three characters; nucleotides right-justified ("  A"), modified ones with "+" in the middle (" +A").
    char pdbName[4];
    std::string name;
    // "polar", "nonpolar" or "unknown".
    std::string polarity;
    // "positive", "negative", "neutral" or "unknown".
    std::string charge;
    float hydrophobicity;
    float hydropathy;
    float red;
    float green;
    float blue;
    int atomCount;
    // How many of the pairs below are bonds; a row may store one pair more.
    int bondCount;
    // Four-character PDB atom names: a name of four characters or one beginning with a digit is
    // left-justified ("HD21", "1H5*", "1H2 "), every other one gets a leading blank (" N  ", " OXT").
    // The places after the last stored pair hold empty names.
    char bondedAtomPairs[MAX_TEMPLATE_BOND_PAIRS][2][TEMPLATE_ATOM_NAME_SIZE];
};

// Row c is the template of residue code c.
extern const ResidueTemplate ResidueTemplateTable[RESIDUE_TEMPLATE_TABLE_SIZE];

// PDB residue name as stored (three characters, blanks kept) -> residue code; where rows share a name the
// lower code stays, so "  A" gives the DNA code 31.
typedef std::map<std::string, int> ResidueNameIndex;
ResidueNameIndex buildResidueNameIndex();

} // namespace GeometryTier
} // namespace Q
