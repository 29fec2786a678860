// Rows, class codes and symbol indexes of the element table, and the radius-set names.
#include "molecule/ElementTable.h"
#include "molecule/RadiusSetNames.h"

#include <set>
#include <string>

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

// In the rows picked here the index is the atomic number, such as 26 for iron, except for the two
// ends: row 0 is the ambiguous atom and row 104 the lone pair.
TEST(ElementTable, RepresentativeRows)
{
    struct Row {
        int row;
        std::string symbol, name;
        double radius;
        int elementClass;
    } rows[] = {
        {0, " A", "Ambiguous", 1.52, ELEMENT_CLASS_AMBIGUOUS},
        {1, " H", "Hydrogen", 1.2, ELEMENT_CLASS_HYDROGEN},
        {2, "HE", "Helium", 1.4, ELEMENT_CLASS_OTHER},
        {4, "BE", "Beryllium", 2.0, ELEMENT_CLASS_OTHER},
        {6, " C", "Carbon", 1.7, ELEMENT_CLASS_CARBON},
        {7, " N", "Nitrogen", 1.55, ELEMENT_CLASS_NITROGEN},
        {8, " O", "Oxygen", 1.52, ELEMENT_CLASS_OXYGEN},
        {13, "AL", "Aluminium", 2.0, ELEMENT_CLASS_OTHER},
        {15, " P", "Phosphorus", 1.8, ELEMENT_CLASS_PHOSPHORUS},
        {16, " S", "Sulfur", 1.8, ELEMENT_CLASS_SULFUR},
        {19, " K", "Potassium", 2.75, ELEMENT_CLASS_OTHER},
        {26, "FE", "Iron", 2.0, ELEMENT_CLASS_OTHER},
        {30, "ZN", "Zinc", 1.39, ELEMENT_CLASS_OTHER},
        {44, "RU", "Ruthenum", 2.0, ELEMENT_CLASS_OTHER},
        {46, "PD", "Palladium", 1.63, ELEMENT_CLASS_OTHER},
        {55, "CS", "Cesium", 2.0, ELEMENT_CLASS_OTHER},
        {66, "DY", "Dysprisium", 2.0, ELEMENT_CLASS_OTHER},
        {74, " W", "Tungsten", 2.0, ELEMENT_CLASS_OTHER},
        {79, "AU", "Gold", 1.66, ELEMENT_CLASS_OTHER},
        {92, " U", "Uranium", 1.86, ELEMENT_CLASS_OTHER},
        {103, "LR", "Lowrencium", 2.0, ELEMENT_CLASS_OTHER},
        {104, "LP", "LonePair", 0.0, ELEMENT_CLASS_OTHER},
    };
    for (const Row& r : rows) {
        const ElementRecord& e = ElementTable[r.row];
        EXPECT_EQ(std::string(e.symbol), r.symbol) << r.row;
        EXPECT_EQ(e.name, r.name) << r.row;
        // The comparison is exact, so the table must hold the radius as a double made from the
        // same decimal: 1.52f widened to double is not equal to 1.52.
        EXPECT_EQ(e.vdwRadius, r.radius) << r.row;
        EXPECT_EQ(e.elementClass, r.elementClass) << r.row;
    }
}

TEST(ElementTable, DataColumnsOfTellingRows)
{
    // The expected numbers are float, so that an exact comparison works for decimals such as
    // 15.9994 that have no exact binary form. Row 0 carries the mass, electronegativity and
    // ionisation energy of oxygen in row 8, but its colour is white.
    struct Row {
        int row;
        float mass, electronegativity, ionisationEnergy, red, green, blue;
    } rows[] = {
        {0, 15.9994f, 3.5f, 13.62f, 1, 1, 1},     {1, 1.00794f, 2.2f, 13.6f, 1, 1, 1},
        {2, 4.002602f, 0, 24.59f, 0.8f, 1, 1},    {6, 12.0107f, 2.5f, 11.26f, 0.6f, 0.6f, 0.6f},
        {7, 14.00674f, 3.1f, 14.53f, 0.6f, 0.6f, 1}, {8, 15.9994f, 3.5f, 13.62f, 0.9f, 0, 0},
        {15, 30.97376f, 2.4f, 10.49f, 1, 0.5f, 0}, {16, 32.065f, 2.4f, 10.36f, 1, 0.8f, 0.2f},
        {26, 55.845f, 1.6f, 7.84f, 0.5f, 0.5f, 0.8f}, {87, 223, 0.9f, 0, 0.3f, 0, 0.4f},
        {103, 262, 0, 0, 0.8f, 0, 0.4f},          {104, 0, 0, 0, 1, 1, 1},
    };
    for (const Row& r : rows) {
        const ElementRecord& e = ElementTable[r.row];
        EXPECT_EQ(e.mass, r.mass) << r.row;
        EXPECT_EQ(e.electronegativity, r.electronegativity) << r.row;
        EXPECT_EQ(e.ionisationEnergy, r.ionisationEnergy) << r.row;
        EXPECT_EQ(e.red, r.red) << r.row;
        EXPECT_EQ(e.green, r.green) << r.row;
        EXPECT_EQ(e.blue, r.blue) << r.row;
    }
}

TEST(ElementTable, ZeroColumnsAndRangesHoldForExactlyTheListedRows)
{
    // A zero in these columns means that there is no value. The two sets differ: row 2 has an
    // ionisation energy of 24.59 and no electronegativity, while row 87 has an electronegativity
    // of 0.9 and no ionisation energy.
    const std::set<int> noElectronegativity = {2, 10, 18, 36, 54, 86, 102, 103, 104};
    const std::set<int> noIonisationEnergy = {87, 91, 93, 96, 97, 98, 99, 100, 101, 102, 103, 104};
    for (int row = 0; row < ELEMENT_TABLE_SIZE; ++row) {
        const ElementRecord& e = ElementTable[row];
        // Comparing the two truth values checks both directions: a listed row with a number fails,
        // and so does a zero in a row that is not listed.
        EXPECT_EQ(e.electronegativity == 0.0f, noElectronegativity.count(row) == 1) << row;
        EXPECT_EQ(e.ionisationEnergy == 0.0f, noIonisationEnergy.count(row) == 1) << row;
        for (float component : {e.red, e.green, e.blue}) {
            EXPECT_GE(component, 0.0f) << row;
            EXPECT_LE(component, 1.0f) << row;
        }
        // The range starts at the lone pair's radius 0.0 and leaves room for the 2.75 of
        // potassium.
        EXPECT_TRUE(e.vdwRadius == 2.0 || (e.vdwRadius >= 0.0 && e.vdwRadius < 2.8)) << row;
    }
}

TEST(ElementTable, ClassCodesMarkOnlyTheSevenTypedRows)
{
    int typed = 0;
    for (int row = 0; row < ELEMENT_TABLE_SIZE; ++row) {
        if (ElementTable[row].elementClass != ELEMENT_CLASS_OTHER) {
            ++typed;
        }
    }
    // RepresentativeRows pins the seven typed rows 0, 1, 6, 7, 8, 15 and 16, so a count of seven
    // here means that no further row has a class of its own.
    EXPECT_EQ(typed, 7);
}

TEST(ElementTable, SymbolsAreTwoUpperCaseCharactersRightJustifiedAndUnique)
{
    std::set<std::string> seen;
    for (int row = 0; row < ELEMENT_TABLE_SIZE; ++row) {
        const std::string symbol = ElementTable[row].symbol;
        // This has to stop the test, because the next lines read both characters by position.
        ASSERT_EQ(symbol.size(), 2u) << row;
        EXPECT_TRUE(symbol[0] == ' ' || (symbol[0] >= 'A' && symbol[0] <= 'Z')) << row;
        EXPECT_TRUE(symbol[1] >= 'A' && symbol[1] <= 'Z') << row;
        // The symbol is the key of the lookups, so two rows with one symbol could not both be
        // found again.
        EXPECT_TRUE(seen.insert(symbol).second) << "duplicate " << symbol;
    }
}

TEST(ElementTable, SymbolIndexesRoundTripEveryRow)
{
    const ElementSymbolIndex trimmed = buildElementSymbolIndex();
    const ElementSymbolIndex stored = buildStoredElementSymbolIndex();
    // A full size shows that no two rows fell together on one key, even after the leading blank
    // was dropped.
    EXPECT_EQ(trimmed.size(), static_cast<std::size_t>(ELEMENT_TABLE_SIZE));
    EXPECT_EQ(stored.size(), static_cast<std::size_t>(ELEMENT_TABLE_SIZE));
    for (int row = 0; row < ELEMENT_TABLE_SIZE; ++row) {
        std::string symbol = ElementTable[row].symbol;
        // The lookup with the stored form has to come first, since the blank is then erased from
        // the same string: row 6 is sought as " C" here and as "C" below.
        EXPECT_EQ(findElementRow(stored, symbol), row);
        if (symbol[0] == ' ') {
            symbol.erase(0, 1);
        }
        EXPECT_EQ(findElementRow(trimmed, symbol), row);
    }
}

TEST(ElementTable, SymbolLookupsAreExactAndCaseSensitive)
{
    const ElementSymbolIndex trimmed = buildElementSymbolIndex();
    const ElementSymbolIndex stored = buildStoredElementSymbolIndex();
    // A miss gives row 0, which is also the true row of "A". The result alone therefore cannot
    // tell a hit on the ambiguous atom from an unknown symbol such as "XX".
    struct Case {
        const ElementSymbolIndex* index;
        std::string symbol;
        int row;
    } cases[] = {
        {&trimmed, "C", 6},   {&trimmed, "Fe", AMBIGUOUS_ELEMENT_ROW}, {&trimmed, "FE", 26},
        {&trimmed, " C", 0},  {&trimmed, "A", 0},                      {&trimmed, "LP", LONE_PAIR_ELEMENT_ROW},
        {&trimmed, "XX", 0},  {&trimmed, "", 0},                       {&stored, " C", 6},
        {&stored, "C", 0},    {&stored, "HE", 2},                      {&stored, "he", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findElementRow(*c.index, c.symbol), c.row) << "'" << c.symbol << "'";
    }
}

TEST(RadiusSetNames, FourNamesWithTheEmptyNameFirst)
{
    ASSERT_EQ(RADIUS_SET_COUNT, 4);
    EXPECT_EQ(std::string(RadiusSetNames[NO_RADIUS_SET]), "");
    EXPECT_EQ(std::string(RadiusSetNames[1]), "VDW-ATOM-RADII BONDI-1964");
    EXPECT_EQ(std::string(RadiusSetNames[2]), "IONIC_RADII_SHANNON_1976");
    EXPECT_EQ(std::string(RadiusSetNames[3]), "COVALENT_RADII_SANDERSON_1983");
}
