// The reader frame: extension check, failure messages, lookup maps and trimmed lines.
// The maps are built per read from the element and residue tables; the first key wins.
#include "molecule/ReaderFrame.h"

#include "foundation/StringHelpers.h"
#include "molecule/ElementTable.h"
#include "molecule/ReaderKeywords.h"
#include "molecule/ResidueTemplateTable.h"

#include <iostream>

namespace Q {
namespace GeometryTier {

// Supplies what a molecule reader needs around its own parsing: a match of file name to reader
// type, two failure messages on std::cerr, name-to-row maps, and a stream loaded as trimmed lines.
// The functions keep no state between calls, and results go into the caller's objects. The map
// builders replace what the caller passes in, while readTrimmedLines appends to it.
const char* const INVALID_EXTENSION_MESSAGE = "Error: Invalid file extension !\n";
const char* const COULD_NOT_OPEN_MESSAGE = "Error: Could not open file!\n";

namespace {
// Characters removed from the end of a line by readTrimmedLines.
const char* const TRAILING_WHITE_SPACE = " \n\f\t\v\r";
} // namespace

bool checkFileExtension(const std::string& fileName, const int& readerType)
{
    // Lower-casing first lets "X.ENT" pass for READER_PDB. The whole extension must match, so
    // "pdbq" fails there.
    const std::string extension = toLowerCase(getFileExtension(fileName));
    switch (readerType) {
    case READER_PDB:
        return extension == EXTENSION_PDB || extension == EXTENSION_ENT;
    case READER_MOL2:
        return extension == EXTENSION_MOL2;
    case READER_MOL:
        return extension == EXTENSION_MOL;
    case READER_CFG:
        return extension == EXTENSION_CFG;
    case READER_PDBQ:
        return extension == EXTENSION_PDBQ;
    default:
        return false;
    }
}

void reportInvalidExtension()
{
    std::cerr << INVALID_EXTENSION_MESSAGE;
}

void reportCouldNotOpen()
{
    std::cerr << COULD_NOT_OPEN_MESSAGE;
}

void buildPDBLookupMaps(PDBLookupMaps& maps)
{
    maps.residueNames.clear();
    maps.dnaNames.clear();
    maps.rnaNames.clear();
    maps.elementSymbols = buildStoredElementSymbolIndex();
    // Emplace never overwrites, so the lowest row with a given name stays. DNA and RNA rows go to
    // maps of their own because they share names: in one map "  A" would only ever give 31.
    for (int code = UNKNOWN_RESIDUE_CODE; code <= LAST_AMINO_ACID_CODE; ++code)
        maps.residueNames.emplace(ResidueTemplateTable[code].pdbName, code);
    maps.residueNames.emplace(ResidueTemplateTable[WATER_RESIDUE_CODE].pdbName, WATER_RESIDUE_CODE);
    for (int code = FIRST_DNA_RESIDUE_CODE; code <= LAST_DNA_RESIDUE_CODE; ++code)
        maps.dnaNames.emplace(ResidueTemplateTable[code].pdbName, code);
    for (int code = FIRST_RNA_RESIDUE_CODE; code <= LAST_RNA_RESIDUE_CODE; ++code)
        maps.rnaNames.emplace(ResidueTemplateTable[code].pdbName, code);
}

void buildMol2LookupMaps(Mol2LookupMaps& maps)
{
    maps.elementSymbols = buildElementSymbolIndex();
    maps.residueNames = buildResidueNameIndex();
}

void readTrimmedLines(std::istream& in, std::vector<std::string>& lines)
{
    std::string line;
    while (std::getline(in, line)) {
        const std::size_t end = line.find_last_not_of(TRAILING_WHITE_SPACE);
        // For "ATOM  \r" the last kept index is 3, so erasing from 4 leaves "ATOM". A blank line
        // gives npos and is emptied but still pushed, so positions in the vector keep following
        // the lines of the stream.
        line.erase(end == std::string::npos ? 0 : end + 1);
        lines.push_back(line);
    }
}

} // namespace GeometryTier
} // namespace Q
