// The dat reader: lines of any length, the two footer lines dropped whether or not the file ends with a line
// end, ten tokens per atom line, coordinates rounded to single precision.
#include "molecule/DatReader.h"

#include "foundation/InputFile.h"
#include "foundation/StringHelpers.h"
#include "molecule/ElementTable.h"
#include "molecule/ReaderFrame.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <vector>

namespace Q {
namespace GeometryTier {

namespace {
// A carriage return is not a separator: it stays in the token it ends.
const char* const DAT_TOKEN_SEPARATORS = " \t\n";
const std::size_t DAT_TOKENS_PER_ATOM = 10;
const std::size_t DAT_FOOTER_LINES = 2;

const int ALUMINIUM_ROW = 13;
const int MANGANESE_ROW = 25;
const int PALLADIUM_ROW = 46;

std::vector<std::string> splitDatTokens(const std::string& line, std::size_t wanted)
{
    std::vector<std::string> tokens;
    std::size_t start = line.find_first_not_of(DAT_TOKEN_SEPARATORS);
    while (start != std::string::npos && tokens.size() < wanted) {
        const std::size_t end = line.find_first_of(DAT_TOKEN_SEPARATORS, start);
        tokens.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? end : line.find_first_not_of(DAT_TOKEN_SEPARATORS, end);
    }
    return tokens;
}

// Lines of the file without the footer: trailing empty lines are not counted, so a final line end or its
// absence gives the same entries.
std::vector<std::string> readDatEntries(std::ifstream& file)
{
    std::vector<std::string> entries;
    std::string line;
    while (std::getline(file, line)) {
        entries.push_back(line);
    }
    while (!entries.empty() && trim(entries.back()).empty()) {
        entries.pop_back();
    }
    entries.resize(entries.size() > DAT_FOOTER_LINES ? entries.size() - DAT_FOOTER_LINES : 0);
    return entries;
}
} // namespace

float datAtomRadius(int elementRow)
{
    switch (elementRow) {
    case ALUMINIUM_ROW:
        return 1.25f;
    case MANGANESE_ROW:
    case PALLADIUM_ROW:
        return 1.4f;
    default:
        return 0.0f;
    }
}

bool readDatFile(const std::string& fileName, Molecule& out, ReadFailure* failure)
{
    const ElementSymbolIndex elementIndex = buildElementSymbolIndex();
    std::ifstream file;
    if (!openInputFile(fileName, file, std::ios::in)) {
        noteReadFailure(failure, ReadFailure::NotOpened);
        return false;
    }
    // The file opened: any failure from here on is that it gave no molecule.
    noteReadFailure(failure, ReadFailure::NothingRead);
    const std::vector<std::string> entries = readDatEntries(file);
    file.close();

    Residue* residue = out.residues.add(Residue(1));
    Chain* chain = out.chains.add(Chain(1));
    chain->residues.add(residue);
    residue->chain = chain;

    int madeAtoms = 0;
    int counter = 0;
    for (const std::string& entry : entries) {
        ++counter;
        const std::vector<std::string> tokens = splitDatTokens(entry, DAT_TOKENS_PER_ATOM);
        if (tokens.size() < DAT_TOKENS_PER_ATOM) {
            continue;
        }
        const float x = static_cast<float>(std::atof(tokens[1].c_str()));
        const float y = static_cast<float>(std::atof(tokens[2].c_str()));
        const float z = static_cast<float>(std::atof(tokens[3].c_str()));
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) {
            continue;
        }
        const std::string symbol = toUpperCase(tokens[0]);
        const int elementRow = findElementRow(elementIndex, symbol);
        Atom atom(counter);
        atom.serial = counter;
        atom.elementCode = elementRow;
        atom.ball = Sphere(x, y, z, datAtomRadius(elementRow));
        atom.atomName = symbol;
        atom.residue = residue;
        residue->atoms.add(out.atoms.add(atom));
        ++madeAtoms;
    }
    return madeAtoms > 0;
}

} // namespace GeometryTier
} // namespace Q
