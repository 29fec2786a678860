// The mol2 reader: one molecule of a Tripos mol2 file with its title, atoms typed from their SYBYL
// types and names, one chain of residues named by substructure, and typed bonds.
#pragma once

#include "molecule/Molecule.h"
#include "molecule/ReaderFrame.h"

#include <map>
#include <string>
#include <vector>

namespace Q {
namespace GeometryTier {

struct Mol2Counts {
    int numAtoms = 0;
    int numBonds = 0;
    int numSubst = 0;
    int numFeat = 0;
    int numSets = 0;
};

// The fields of one atom line; missing fields keep these defaults.
struct Mol2AtomLine {
    int atomId = -1;
    std::string name;
    double x = 0.0, y = 0.0, z = 0.0;
    std::string sybylType;
    int substructureId = -1;
    std::string substructureName;
    double charge = 0.0;
    std::string statusBits;
    // How many fields were read before the line ended or a field was not a number.
    int fieldCount = 0;
};

struct Mol2BondLine {
    int bondId = 0;
    int originAtomId = 0;
    int targetAtomId = 0;
    std::string typeText;
};

using Mol2AtomIndex = std::map<int, Atom*>;
using Mol2SubstructureIndex = std::map<int, Residue*>;

// Reads molecule moleculeNo (counted from 1) of the file into out. False with a message for a wrong
// extension or a file that does not open; false for an empty file, a malformed record or no atom. When
// the result is false and failure is given, it holds the cause.
bool readMol2File(const int& moleculeNo, const std::string& fileName, Molecule& out,
                  ReadFailure* failure = nullptr);

// Every line of the stream, trimmed; blank lines stay so that records can be read by position.
void readMol2Lines(std::istream& in, std::vector<std::string>& lines);
bool parseMol2MoleculeSection(const std::vector<std::string>& lines, std::size_t& position, Mol2Counts& counts,
                              Molecule& molecule);
bool parseMol2AtomSection(const std::vector<std::string>& lines, std::size_t& position, const int& numAtoms,
                          Mol2AtomIndex& atoms, Mol2SubstructureIndex& substructures, const Mol2LookupMaps& maps,
                          Molecule& molecule);
Mol2AtomLine parseMol2AtomLine(const std::string& line);
bool parseMol2BondSection(const std::vector<std::string>& lines, std::size_t& position, const int& numBonds,
                          const Mol2AtomIndex& atoms, Molecule& molecule);
Mol2BondLine parseMol2BondLine(const std::string& line);

// The characters of s before its first digit; all of s when it has none.
std::string textBeforeFirstDigit(const std::string& s);
// Element code and atom code of one atom from its name and SYBYL type.
bool assignMol2Element(const CodeMap& elementSymbols, const std::string& atomName, const std::string& sybylType,
                       Atom& atom);
bool setAtomCodeFromMol2Name(const std::string& atomName, const std::string& elementKey, Atom& atom);
int sybylTypeCode(const std::string& sybylType);
int mol2BondTypeCode(const std::string& typeText);

} // namespace GeometryTier
} // namespace Q
