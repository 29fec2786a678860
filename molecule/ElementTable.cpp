// Rows of the element table and the symbol indexes built from them.
// Colours, masses, electronegativities and ionisation energies are carried as data; nothing reads them.
#include "molecule/ElementTable.h"

#include "foundation/StringHelpers.h"

namespace Q {
namespace GeometryTier {

// symbol, name, vdwRadius, mass, electronegativity, ionisationEnergy, red, green, blue, elementClass
const ElementRecord ElementTable[ELEMENT_TABLE_SIZE] = {
    {" A", "Ambiguous", 1.52, 15.9994f, 3.5f, 13.62f, 1.0f, 1.0f, 1.0f, 1},  // 0
    {" H", "Hydrogen", 1.2, 1.00794f, 2.2f, 13.6f, 1.0f, 1.0f, 1.0f, 3},  // 1
    {"HE", "Helium", 1.4, 4.002602f, 0.0f, 24.59f, 0.8f, 1.0f, 1.0f, 0},  // 2
    {"LI", "Lithium", 1.82, 6.941f, 0.98f, 5.39f, 0.67f, 0.36f, 0.95f, 0},  // 3
    {"BE", "Beryllium", 2.0, 9.012182f, 1.57f, 9.32f, 0.54f, 1.0f, 0.0f, 0},  // 4
    {" B", "Boron", 2.0, 10.811f, 2.04f, 8.3f, 1.0f, 0.71f, 0.71f, 0},  // 5
    {" C", "Carbon", 1.7, 12.0107f, 2.5f, 11.26f, 0.6f, 0.6f, 0.6f, 2},  // 6
    {" N", "Nitrogen", 1.55, 14.00674f, 3.1f, 14.53f, 0.6f, 0.6f, 1.0f, 4},  // 7
    {" O", "Oxygen", 1.52, 15.9994f, 3.5f, 13.62f, 0.9f, 0.0f, 0.0f, 5},  // 8
    {" F", "Fluorine", 1.47, 18.9984032f, 3.98f, 17.42f, 0.56f, 0.88f, 0.31f, 0},  // 9
    {"NE", "Neon", 1.54, 20.1797f, 0.0f, 21.56f, 0.8f, 1.0f, 1.0f, 0},  // 10
    {"NA", "Sodium", 2.27, 22.98977f, 0.93f, 5.14f, 0.67f, 0.36f, 0.95f, 0},  // 11
    {"MG", "Magnesium", 1.73, 24.305f, 1.31f, 7.65f, 0.54f, 1.0f, 0.0f, 0},  // 12
    {"AL", "Aluminium", 2.0, 26.981538f, 1.61f, 5.99f, 0.75f, 0.65f, 0.65f, 0},  // 13
    {"SI", "Silicon", 2.1, 28.0855f, 1.9f, 8.15f, 0.94f, 0.78f, 0.63f, 0},  // 14
    {" P", "Phosphorus", 1.8, 30.97376f, 2.4f, 10.49f, 1.0f, 0.5f, 0.0f, 6},  // 15
    {" S", "Sulfur", 1.8, 32.065f, 2.4f, 10.36f, 1.0f, 0.8f, 0.2f, 7},  // 16
    {"CL", "Chlorine", 1.75, 35.453f, 3.16f, 12.97f, 0.12f, 0.94f, 0.12f, 0},  // 17
    {"AR", "Argon", 1.88, 39.948f, 0.0f, 15.76f, 0.8f, 1.0f, 1.0f, 0},  // 18
    {" K", "Potassium", 2.75, 39.0983f, 0.82f, 4.34f, 0.67f, 0.36f, 0.95f, 0},  // 19
    {"CA", "Calcium", 2.0, 40.078f, 1.0f, 6.11f, 0.54f, 1.0f, 0.0f, 0},  // 20
    {"SC", "Scandium", 2.0, 44.95591f, 1.36f, 6.56f, 0.75f, 0.75f, 0.78f, 0},  // 21
    {"TI", "Titanium", 2.0, 47.867f, 1.54f, 6.83f, 0.75f, 0.75f, 0.78f, 0},  // 22
    {" V", "Vanadium", 2.0, 50.9415f, 1.63f, 6.75f, 0.75f, 0.75f, 0.78f, 0},  // 23
    {"CR", "Chromium", 2.0, 51.9961f, 1.66f, 6.77f, 0.75f, 0.75f, 0.78f, 0},  // 24
    {"MN", "Manganese", 2.0, 54.938049f, 1.55f, 7.43f, 0.75f, 0.75f, 0.78f, 0},  // 25
    {"FE", "Iron", 2.0, 55.845f, 1.6f, 7.84f, 0.5f, 0.5f, 0.8f, 0},  // 26
    {"CO", "Cobalt", 2.0, 58.9332f, 1.88f, 7.88f, 0.75f, 0.75f, 0.78f, 0},  // 27
    {"NI", "Nickel", 1.63, 58.6934f, 1.91f, 7.64f, 0.75f, 0.75f, 0.78f, 0},  // 28
    {"CU", "Copper", 1.4, 63.546f, 1.9f, 7.73f, 0.78f, 0.5f, 0.2f, 0},  // 29
    {"ZN", "Zinc", 1.39, 65.409f, 1.65f, 9.39f, 0.49f, 0.5f, 0.69f, 0},  // 30
    {"GA", "Gallium", 1.87, 69.723f, 1.81f, 6.0f, 0.75f, 0.5f, 0.75f, 0},  // 31
    {"GE", "Germanium", 2.0, 72.64f, 2.01f, 7.9f, 0.75f, 0.5f, 0.75f, 0},  // 32
    {"AS", "Arsenic", 1.85, 74.9216f, 2.18f, 9.79f, 0.75f, 0.5f, 0.75f, 0},  // 33
    {"SE", "Selenium", 1.9, 78.96f, 2.55f, 9.75f, 0.75f, 0.5f, 0.75f, 0},  // 34
    {"BR", "Bromine", 1.85, 79.904f, 2.96f, 11.81f, 0.65f, 0.16f, 0.16f, 0},  // 35
    {"KR", "Krypton", 2.02, 83.798f, 0.0f, 14.0f, 0.8f, 1.0f, 1.0f, 0},  // 36
    {"RB", "Rubidium", 2.0, 85.4678f, 0.82f, 4.18f, 0.67f, 0.36f, 0.95f, 0},  // 37
    {"SR", "Strontium", 2.0, 87.62f, 0.95f, 5.69f, 0.54f, 1.0f, 0.0f, 0},  // 38
    {" Y", "Yttrium", 2.0, 88.90585f, 1.22f, 6.22f, 0.75f, 0.75f, 0.78f, 0},  // 39
    {"ZR", "Zirconium", 2.0, 91.224f, 1.33f, 6.63f, 0.75f, 0.75f, 0.78f, 0},  // 40
    {"NB", "Niobium", 2.0, 92.90638f, 1.6f, 6.76f, 0.75f, 0.75f, 0.78f, 0},  // 41
    {"MO", "Molybdenum", 2.0, 95.94f, 2.16f, 7.09f, 0.75f, 0.75f, 0.78f, 0},  // 42
    {"TC", "Technetium", 2.0, 98.0f, 1.9f, 7.28f, 0.75f, 0.75f, 0.78f, 0},  // 43
    {"RU", "Ruthenum", 2.0, 101.07f, 2.2f, 7.36f, 0.75f, 0.75f, 0.78f, 0},  // 44
    {"RH", "Rhodium", 2.0, 102.9055f, 2.28f, 7.46f, 0.75f, 0.75f, 0.78f, 0},  // 45
    {"PD", "Palladium", 1.63, 106.42f, 2.2f, 8.34f, 0.75f, 0.75f, 0.78f, 0},  // 46
    {"AG", "Silver", 1.72, 107.8682f, 1.93f, 7.58f, 0.75f, 0.75f, 0.75f, 0},  // 47
    {"CD", "Cadmium", 1.58, 112.411f, 1.69f, 8.99f, 0.75f, 0.75f, 0.78f, 0},  // 48
    {"IN", "Indium", 1.93, 114.818f, 1.78f, 5.79f, 0.75f, 0.5f, 0.75f, 0},  // 49
    {"SN", "Tin", 2.17, 118.71f, 1.96f, 7.34f, 0.75f, 0.5f, 0.75f, 0},  // 50
    {"SB", "Antimony", 2.0, 121.76f, 2.05f, 8.61f, 0.75f, 0.5f, 0.75f, 0},  // 51
    {"TE", "Tellurium", 2.06, 127.6f, 2.1f, 9.01f, 0.75f, 0.5f, 0.75f, 0},  // 52
    {" I", "Iodine", 1.98, 126.90447f, 2.66f, 10.45f, 0.58f, 0.0f, 0.58f, 0},  // 53
    {"XE", "Xenon", 2.16, 131.293f, 0.0f, 12.13f, 0.8f, 1.0f, 1.0f, 0},  // 54
    {"CS", "Cesium", 2.0, 132.90545f, 0.79f, 3.89f, 0.67f, 0.36f, 0.95f, 0},  // 55
    {"BA", "Barium", 2.0, 137.327f, 0.89f, 5.21f, 0.54f, 1.0f, 0.0f, 0},  // 56
    {"LA", "Lanthanum", 2.0, 138.9055f, 1.1f, 5.58f, 0.45f, 1.0f, 0.78f, 0},  // 57
    {"CE", "Cerium", 2.0, 140.116f, 1.12f, 5.54f, 0.45f, 1.0f, 0.78f, 0},  // 58
    {"PR", "Praseodymium", 2.0, 140.90765f, 1.13f, 5.47f, 0.45f, 1.0f, 0.78f, 0},  // 59
    {"ND", "Neodymium", 2.0, 144.24f, 1.14f, 5.53f, 0.45f, 1.0f, 0.78f, 0},  // 60
    {"PM", "Promethium", 2.0, 145.0f, 1.13f, 5.58f, 0.45f, 1.0f, 0.78f, 0},  // 61
    {"SM", "Samarium", 2.0, 150.36f, 1.17f, 5.64f, 0.45f, 1.0f, 0.78f, 0},  // 62
    {"EU", "Europium", 2.0, 151.964f, 1.2f, 5.67f, 0.45f, 1.0f, 0.78f, 0},  // 63
    {"GD", "Gadolinium", 2.0, 157.25f, 1.2f, 6.15f, 0.45f, 1.0f, 0.78f, 0},  // 64
    {"TB", "Terbium", 2.0, 158.92534f, 1.1f, 5.86f, 0.45f, 1.0f, 0.78f, 0},  // 65
    {"DY", "Dysprisium", 2.0, 162.5f, 1.22f, 5.94f, 0.45f, 1.0f, 0.78f, 0},  // 66
    {"HO", "Holmium", 2.0, 164.93032f, 1.23f, 6.02f, 0.45f, 1.0f, 0.78f, 0},  // 67
    {"ER", "Erbium", 2.0, 167.259f, 1.24f, 6.11f, 0.45f, 1.0f, 0.78f, 0},  // 68
    {"TM", "Thulium", 2.0, 168.93421f, 1.25f, 6.18f, 0.45f, 1.0f, 0.78f, 0},  // 69
    {"YB", "Ytterbium", 2.0, 173.04f, 1.1f, 6.25f, 0.45f, 1.0f, 0.78f, 0},  // 70
    {"LU", "Lutetium", 2.0, 174.967f, 1.27f, 5.43f, 0.45f, 1.0f, 0.78f, 0},  // 71
    {"HF", "Hafnium", 2.0, 178.49f, 1.3f, 6.83f, 0.75f, 0.75f, 0.78f, 0},  // 72
    {"TA", "Tantalum", 2.0, 180.9479f, 1.5f, 7.55f, 0.75f, 0.75f, 0.78f, 0},  // 73
    {" W", "Tungsten", 2.0, 183.84f, 2.36f, 7.86f, 0.75f, 0.75f, 0.78f, 0},  // 74
    {"RE", "Rhenium", 2.0, 186.207f, 1.9f, 7.83f, 0.75f, 0.75f, 0.78f, 0},  // 75
    {"OS", "Osmium", 2.0, 190.23f, 2.2f, 8.44f, 0.75f, 0.75f, 0.78f, 0},  // 76
    {"IR", "Iridium", 2.0, 192.217f, 2.2f, 8.97f, 0.75f, 0.75f, 0.78f, 0},  // 77
    {"PT", "Platinum", 1.72, 195.078f, 2.28f, 8.96f, 0.75f, 0.75f, 0.78f, 0},  // 78
    {"AU", "Gold", 1.66, 196.96655f, 2.54f, 9.23f, 1.0f, 0.82f, 0.14f, 0},  // 79
    {"HG", "Mercury", 1.55, 200.59f, 2.0f, 10.44f, 0.72f, 0.72f, 0.82f, 0},  // 80
    {"TL", "Thallium", 1.96, 204.3833f, 1.62f, 6.11f, 0.75f, 0.5f, 0.75f, 0},  // 81
    {"PB", "Lead", 2.02, 207.2f, 2.33f, 7.42f, 0.75f, 0.5f, 0.75f, 0},  // 82
    {"BI", "Bismuth", 2.0, 208.98038f, 2.02f, 7.29f, 0.75f, 0.5f, 0.75f, 0},  // 83
    {"PO", "Polonium", 2.0, 209.0f, 2.0f, 8.41f, 0.75f, 0.5f, 0.75f, 0},  // 84
    {"AT", "Astatine", 2.0, 210.0f, 2.2f, 9.3f, 0.75f, 0.5f, 0.75f, 0},  // 85
    {"RN", "Radon", 2.0, 222.0f, 0.0f, 10.75f, 0.8f, 1.0f, 1.0f, 0},  // 86
    {"FR", "Francium", 2.0, 223.0f, 0.9f, 0.0f, 0.3f, 0.0f, 0.4f, 0},  // 87
    {"RA", "Radium", 2.0, 226.0f, 0.9f, 5.28f, 0.54f, 1.0f, 0.0f, 0},  // 88
    {"AC", "Actinium", 2.0, 227.0f, 1.1f, 5.17f, 0.44f, 0.67f, 0.98f, 0},  // 89
    {"TH", "Thorium", 2.0, 232.0381f, 1.3f, 6.31f, 0.44f, 0.67f, 0.98f, 0},  // 90
    {"PA", "Protactinium", 2.0, 231.03588f, 1.5f, 0.0f, 0.44f, 0.67f, 0.98f, 0},  // 91
    {" U", "Uranium", 1.86, 238.02891f, 1.38f, 6.19f, 0.44f, 0.67f, 0.98f, 0},  // 92
    {"NP", "Neptunium", 2.0, 237.0f, 1.36f, 0.0f, 0.44f, 0.67f, 0.98f, 0},  // 93
    {"PU", "Plutonium", 2.0, 244.0f, 1.28f, 6.06f, 0.44f, 0.67f, 0.98f, 0},  // 94
    {"AM", "Americium", 2.0, 243.0f, 1.3f, 5.99f, 0.44f, 0.67f, 0.98f, 0},  // 95
    {"CM", "Curium", 2.0, 247.0f, 1.3f, 0.0f, 0.44f, 0.67f, 0.98f, 0},  // 96
    {"BK", "Berkelium", 2.0, 247.0f, 1.3f, 0.0f, 0.44f, 0.67f, 0.98f, 0},  // 97
    {"CF", "Californium", 2.0, 251.0f, 1.3f, 0.0f, 0.44f, 0.67f, 0.98f, 0},  // 98
    {"ES", "Einsteinium", 2.0, 252.0f, 1.3f, 0.0f, 0.44f, 0.67f, 0.98f, 0},  // 99
    {"FM", "Fermium", 2.0, 257.0f, 1.3f, 0.0f, 0.44f, 0.67f, 0.98f, 0},  // 100
    {"MD", "Mendelevium", 2.0, 258.0f, 1.3f, 0.0f, 0.44f, 0.67f, 0.98f, 0},  // 101
    {"NO", "Nobelium", 2.0, 259.0f, 0.0f, 0.0f, 0.44f, 0.67f, 0.98f, 0},  // 102
    {"LR", "Lowrencium", 2.0, 262.0f, 0.0f, 0.0f, 0.8f, 0.0f, 0.4f, 0},  // 103
    {"LP", "LonePair", 0.0, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0},  // 104
};

// Works by one pass over the table, so each call builds a new map of 105 keys that the caller
// owns. The cfg and dat readers therefore call it once per file, ahead of their atom loops, and
// hand the result to findElementRow for each type or atom. ElementTable has std::string members
// and may be filled by run-time initialisation, so a static initialiser in another source file
// must not call this: it could run before the rows exist.
ElementSymbolIndex buildElementSymbolIndex()
{
    ElementSymbolIndex index;
    // Rows are visited in ascending order because the row number itself is what gets stored, and
    // atoms keep it as their element code. Inserting a row in the middle of the table would shift
    // the codes of all later elements. If the table had fewer initialisers than
    // ELEMENT_TABLE_SIZE, the leftover records would have an empty symbol and add an empty key
    // here.
    for (int row = 0; row < ELEMENT_TABLE_SIZE; ++row) {
        // Trimming turns " C" into "C" with row 6, while "FE" stays as it is with row 26. This
        // matches symbols taken from free text, such as the letter runs of a cfg formula, which
        // have no padding. emplace leaves an existing key alone, unlike assignment through
        // operator[], which would let the later row win. The present symbols are all different
        // after trimming, so this matters only when a row is added.
        index.emplace(trim(ElementTable[row].symbol), row);
    }
    // The map holds its own copies of the keys and plain row numbers, with no pointers into the
    // table, so the caller may copy it or keep it for as long as it likes.
    return index;
}

// Differs from buildElementSymbolIndex only in the form of its keys, yet the two results have the
// same type, so the compiler cannot catch a mix-up. Looking up "C" here misses and gives row 0
// instead of 6, while "FE" gives 26 in both indexes. A wrong choice of index thus shows up only
// for elements with one-letter symbols.
ElementSymbolIndex buildStoredElementSymbolIndex()
{
    ElementSymbolIndex index;
    // Same ascending walk as in the other builder, so both indexes give the same row for the same
    // element and their results can be compared or stored side by side.
    for (int row = 0; row < ELEMENT_TABLE_SIZE; ++row) {
        // The key is built from the char array up to its terminating null, so it has exactly two
        // characters and keeps the leading blank: " O" maps to 8. Text of any other width, such as
        // "O" or "O ", does not match.
        index.emplace(ElementTable[row].symbol, row);
    }
    return index;
}

// With an index from either builder the result lies between 0 and 104, so callers can use it as a
// subscript of ElementTable without a range check, as readCfgFile does for the radius. A failed
// lookup is not reported as an error. The symbol "A" in the trimmed index also gives row 0, so a
// caller cannot tell that hit from a miss by the result alone.
int findElementRow(const ElementSymbolIndex& index, const std::string& symbol)
{
    // find leaves the map unchanged on a miss. operator[] would insert the unknown symbol with row
    // 0, and it is not available on a const map.
    const ElementSymbolIndex::const_iterator found = index.find(symbol);
    // The end test must come first, since the end iterator may not be dereferenced. For example,
    // "SI" gives 14 from the trimmed index, whereas "Si", "D" or an empty string gives row 0. An
    // atom with such a symbol is still made: the cfg reader gives it the radius 1.52 of row 0, and
    // the dat reader gives it 0 through datAtomRadius.
    return found == index.end() ? AMBIGUOUS_ELEMENT_ROW : found->second;
}

} // namespace GeometryTier
} // namespace Q
