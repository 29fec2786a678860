// Secondary-structure records of a chain: helices, sheets of strands and turns.
// No reader fills them; they keep the model's full shape. Residue lists are shallow on copy.
#pragma once

#include "foundation/zq_dList.h"

#include <string>
#include <vector>

namespace Q {
namespace GeometryTier {

class Residue;

class Helix {
public:
    int serial;
    std::string helixId;
    zq_dList<Residue*> residues;
    int helixClass;
    std::string comment;

    Helix();
    Helix(const Helix& other);
    Helix& operator=(const Helix& other);
};

class Strand {
public:
    int serial;
    int sense;
    zq_dList<Residue*> residues;

    Strand();
    Strand(const Strand& other);
    Strand& operator=(const Strand& other);
};

// How a strand is registered against the previous one: three ints and three doubles.
struct StrandRegistration {
    int currentSerial = 0;
    int previousSerial = 0;
    int sense = 0;
    double currentPosition[3] = {0.0, 0.0, 0.0};
};

class Sheet {
public:
    std::string sheetId;
    int strandCount;
    std::vector<Strand> strands;
    std::vector<short> strandSenses;
    std::vector<StrandRegistration> registrations;

    Sheet();
    Sheet(const Sheet& other);
    Sheet& operator=(const Sheet& other);
};

class Turn {
public:
    int serial;
    std::string turnId;
    zq_dList<Residue*> residues;
    std::string comment;

    Turn();
    Turn(const Turn& other);
    Turn& operator=(const Turn& other);
};

class SecondaryStructure {
public:
    zq_dList<Helix> helices;
    zq_dList<Sheet> sheets;
    zq_dList<Turn> turns;

    SecondaryStructure() = default;
    SecondaryStructure(const SecondaryStructure& other);
    SecondaryStructure& operator=(const SecondaryStructure& other);
};

} // namespace GeometryTier
} // namespace Q
