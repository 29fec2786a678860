// The PDB reader: every model of a PDB file as a Molecule with chains, residues, atoms, bonds and
// chemical typing; readPDBModel picks one model.
#pragma once

#include "foundation/zq_dList.h"
#include "molecule/Molecule.h"
#include "molecule/ReaderFrame.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace Q {
namespace GeometryTier {

// A residue of a chain is found by sequence number, insertion code and whether it is water, so a
// water record never joins a non-water residue with the same number, nor the reverse.
using ResidueKey = std::tuple<int, char, bool>;

// What one read keeps while it walks the lines of a file.
struct PDBReadState {
    PDBLookupMaps maps;
    // Per model; emptied when a model ends.
    std::map<int, Chain*> chains;
    std::map<Chain*, std::map<ResidueKey, Residue*>> residues;
    std::map<int, Atom*> serials;
    std::map<std::pair<Residue*, std::string>, char> firstAlternateLocation;
    // Lines skipped for coordinates that are missing or not finite numbers.
    int lineNumber = 0;
    int skippedLineCount = 0;
    int firstSkippedLine = 0;

    void startModel();
};

// Reads every model; false (with a message) for a wrong extension or a file that does not open,
// false without a message when the file has no atom. When the result is false and failure is given, it
// holds the cause.
bool readPDBFile(const std::string& fileName, zq_dList<Molecule>& molecules, ReadFailure* failure = nullptr);
// Reads the file and copies the first model with that number into out; false when the read fails or
// no model has that number (out is then untouched; failure, when given, holds the cause).
bool readPDBModel(const int& modelNumber, const std::string& fileName, Molecule& out,
                  ReadFailure* failure = nullptr);

// The deposition date of the first HEADER line (9 characters from index 50); empty without one.
std::string readPDBHeaderDate(const std::vector<std::string>& lines);
// One ATOM or HETATM line; false when the line was skipped for its coordinates.
bool parseAtomRecord(const std::string& line, PDBReadState& state, Molecule& molecule);
bool parseHetatmRecord(const std::string& line, PDBReadState& state, Molecule& molecule);
// Element code, position letters, type code, table charge and backbone flag from the atom name.
void setAtomCodeFromName(const CodeMap& elementSymbols, const std::string& atomName, Atom& atom);
bool isHydrogenAtomName(const std::string& atomName, const Atom& atom);
// Bonds of one CONECT line between atoms of the molecule; unknown serials are ignored.
void parseConectRecord(const std::string& line, const std::map<int, Atom*>& serials, Molecule& molecule);

} // namespace GeometryTier
} // namespace Q
