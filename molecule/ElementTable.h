// The built-in table of the 105 elements the readers know (symbol, name, van der Waals radius, class code)
// and the indexes that map an element symbol to its row, which every atom keeps as its element code.
#pragma once

#include <map>
#include <string>

namespace Q {
namespace GeometryTier {

const int ELEMENT_TABLE_SIZE = 105;
// Row of an element that no reader recognises; it carries the radius of oxygen.
const int AMBIGUOUS_ELEMENT_ROW = 0;
const int LONE_PAIR_ELEMENT_ROW = 104;

// Class codes (`elementClass`): the second index of the atom typing tables.
const int ELEMENT_CLASS_OTHER = 0;
const int ELEMENT_CLASS_AMBIGUOUS = 1;
const int ELEMENT_CLASS_CARBON = 2;
const int ELEMENT_CLASS_HYDROGEN = 3;
const int ELEMENT_CLASS_NITROGEN = 4;
const int ELEMENT_CLASS_OXYGEN = 5;
const int ELEMENT_CLASS_PHOSPHORUS = 6;
const int ELEMENT_CLASS_SULFUR = 7;

struct ElementRecord {
    // Upper case, two characters, right-justified: " C", "FE".
    char symbol[4];
    std::string name;
    // Van der Waals radius in angstrom (set "VDW-ATOM-RADII BONDI-1964"; 2.0 where the set has no value).
    double vdwRadius;
    float mass;
    float electronegativity;
    // First ionisation energy in eV.
    float ionisationEnergy;
    float red;
    float green;
    float blue;
    int elementClass;
};

// Row n is the element of atomic number n (1 to 103); row 0 the ambiguous element, row 104 the lone pair.
extern const ElementRecord ElementTable[ELEMENT_TABLE_SIZE];

// Element symbol -> row; where two rows share a key the lower row stays.
typedef std::map<std::string, int> ElementSymbolIndex;

// Keys are the symbols without blanks ("C", "HE"); callers upper-case a symbol before looking it up.
ElementSymbolIndex buildElementSymbolIndex();

// Keys are the symbols as stored, blanks kept (" C", "HE"), as PDB element columns hold them.
ElementSymbolIndex buildStoredElementSymbolIndex();

// The row of symbol in index (exact, case-sensitive), AMBIGUOUS_ELEMENT_ROW when it is not there.
int findElementRow(const ElementSymbolIndex& index, const std::string& symbol);

} // namespace GeometryTier
} // namespace Q
