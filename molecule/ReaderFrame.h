// What the PDB, mol2 and cfg readers share: the extension check, the two failure messages, the
// lookup maps built from the element and residue tables, and the reader of trimmed lines.
#pragma once

#include "molecule/Molecule.h"
#include "molecule/ReadFailure.h"

#include <istream>
#include <string>
#include <vector>

namespace Q {
namespace GeometryTier {

// Reader type codes of checkFileExtension.
enum ReaderType { READER_PDB = 0, READER_MOL2 = 1, READER_MOL = 2, READER_CFG = 3, READER_PDBQ = 4 };

extern const char* const INVALID_EXTENSION_MESSAGE; // "Error: Invalid file extension !\n"
extern const char* const COULD_NOT_OPEN_MESSAGE;    // "Error: Could not open file!\n"

// True when the extension of fileName (after its last ".", lower-cased) is that of the reader type:
// "pdb" or "ent" for READER_PDB, "mol2", "mol", "cfg", "pdbq"; any other code fails.
bool checkFileExtension(const std::string& fileName, const int& readerType);
// Print the failure messages on the standard error stream.
void reportInvalidExtension();
void reportCouldNotOpen();

struct PDBLookupMaps {
    CodeMap elementSymbols; // stored two-character symbols (" C", "FE") to rows
    CodeMap residueNames;   // rows 0-30 and "HOH" (51)
    CodeMap dnaNames;       // rows 31-40
    CodeMap rnaNames;       // rows 41-50
};

struct Mol2LookupMaps {
    CodeMap elementSymbols; // trimmed symbols ("C", "FE") to rows
    CodeMap residueNames;   // all rows; a repeated name keeps its first row
};

// Fill the maps (emptying them first); a key met again keeps its first value.
void buildPDBLookupMaps(PDBLookupMaps& maps);
void buildMol2LookupMaps(Mol2LookupMaps& maps);

// Every line of the stream with its trailing white space removed; empty lines stay.
void readTrimmedLines(std::istream& in, std::vector<std::string>& lines);

} // namespace GeometryTier
} // namespace Q
