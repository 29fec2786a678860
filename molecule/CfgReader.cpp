// The cfg reader: header walk, formula split, and atoms placed by the full box matrix.
// Every walk is bounded by the lines that were read; no count beyond those of the header is used.
#include "molecule/CfgReader.h"

#include "foundation/InputFile.h"
#include "foundation/StringHelpers.h"
#include "molecule/ElementTable.h"
#include "molecule/ReaderFrame.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>

namespace Q {
namespace GeometryTier {

const char* const CFG_NO_ATOM_MESSAGE = "Error: No atom in cfg file!\n";

namespace {
const char* const FORMULA_MARKER = "S(Q)'s from MC-Simulation";
const char* const BOX_VECTORS_MARKER = "Defining vectors are:";
const char* const TYPE_COUNT_MARKER = "molecules of type";
const std::size_t BOX_VECTOR_COUNT = 3;
// Lines from the count line that completes the types to the first line after the header.
const std::size_t LINES_FROM_LAST_COUNT_TO_ATOMS = 4;

bool contains(const std::string& line, const char* marker) { return line.find(marker) != std::string::npos; }

// Up to three numbers read one after another (exponents allowed); a missing, unreadable or non-finite
// number and every one after it read as 0.
zq_Point3D readThreeNumbers(const std::string& line)
{
    double values[3] = {0.0, 0.0, 0.0};
    const char* cursor = line.c_str();
    for (double& value : values) {
        char* end = nullptr;
        const double number = std::strtod(cursor, &end);
        if (end == cursor || !std::isfinite(number)) {
            break;
        }
        value = number;
        cursor = end;
    }
    return zq_Point3D(values[0], values[1], values[2]);
}

// Row i of the box matrix: box vector i, or the unit vector i when the header gave fewer vectors.
zq_Point3D boxRow(const std::vector<zq_Point3D>& boxVectors, std::size_t i)
{
    if (i < boxVectors.size()) {
        return boxVectors[i];
    }
    return zq_Point3D(i == 0 ? 1.0 : 0.0, i == 1 ? 1.0 : 0.0, i == 2 ? 1.0 : 0.0);
}

std::size_t advance(std::size_t position, std::size_t steps, std::size_t end)
{
    return end - position < steps ? end : position + steps;
}
} // namespace

void parseCfgFormula(const std::string& line, std::vector<std::string>& typeNames)
{
    std::string word = line;
    trimLeftInPlace(word);
    word = word.substr(0, word.find_first_of(", "));
    while (!word.empty()) {
        const std::string letters = splitOffLeadingLetters(word);
        if (!letters.empty()) {
            typeNames.push_back(toUpperCase(letters));
        }
        const std::string number = splitOffLeadingNumber(word);
        if (letters.empty() && number.empty() && !word.empty()) {
            // A character that starts neither a letter run nor a number ("(", "+", "."): skip it.
            word.erase(0, 1);
        }
    }
}

void parseCfgHeader(const std::vector<std::string>& lines, std::size_t& position, std::vector<std::string>& typeNames,
                    std::vector<int>& typeCounts, std::vector<zq_Point3D>& boxVectors)
{
    while (position < lines.size()) {
        const std::string& line = lines[position];
        if (contains(line, FORMULA_MARKER)) {
            parseCfgFormula(line, typeNames);
            ++position;
        } else if (contains(line, BOX_VECTORS_MARKER)) {
            for (std::size_t i = 1; i <= BOX_VECTOR_COUNT && position + i < lines.size(); ++i) {
                boxVectors.push_back(readThreeNumbers(lines[position + i]));
            }
            position = advance(position, BOX_VECTOR_COUNT + 1, lines.size());
        } else if (contains(line, TYPE_COUNT_MARKER)) {
            std::string rest = line;
            typeCounts.push_back(std::atoi(splitOffLeadingNumber(rest).c_str()));
            if (typeCounts.size() == typeNames.size()) {
                position = advance(position, LINES_FROM_LAST_COUNT_TO_ATOMS, lines.size());
                return;
            }
            ++position;
        } else {
            ++position;
        }
    }
}

bool readCfgFile(const std::string& fileName, Molecule& out, ReadFailure* failure)
{
    if (!checkFileExtension(fileName, READER_CFG)) {
        reportInvalidExtension();
        noteReadFailure(failure, ReadFailure::InvalidExtension);
        return false;
    }
    std::ifstream file;
    if (!openInputFile(fileName, file, std::ios::in)) {
        reportCouldNotOpen();
        noteReadFailure(failure, ReadFailure::NotOpened);
        return false;
    }
    // The file opened: any failure from here on is that it gave no molecule.
    noteReadFailure(failure, ReadFailure::NothingRead);
    std::vector<std::string> lines;
    readTrimmedLines(file, lines);
    file.close();
    if (lines.empty()) {
        return false;
    }
    const ElementSymbolIndex elementIndex = buildElementSymbolIndex();

    std::size_t position = 0;
    std::vector<std::string> typeNames;
    std::vector<int> typeCounts;
    std::vector<zq_Point3D> boxVectors;
    parseCfgHeader(lines, position, typeNames, typeCounts, boxVectors);
    const zq_Point3D a1 = boxRow(boxVectors, 0);
    const zq_Point3D a2 = boxRow(boxVectors, 1);
    const zq_Point3D a3 = boxRow(boxVectors, 2);

    while (position < lines.size() && lines[position].empty()) {
        ++position;
    }
    int atomNumber = 0;
    for (std::size_t k = 0; k < typeNames.size(); ++k) {
        const int typeId = static_cast<int>(k) + 1;
        const int elementRow = findElementRow(elementIndex, typeNames[k]);
        Residue* residue = out.residues.add(Residue(typeId));
        Chain* chain = out.chains.add(Chain(typeId));
        chain->residues.add(residue);
        residue->chain = chain;

        const int count = k < typeCounts.size() ? typeCounts[k] : 0;
        for (int made = 0; made < count && position < lines.size(); ++position) {
            const std::string& line = lines[position];
            if (line.empty()) {
                continue;
            }
            const zq_Point3D uvw = readThreeNumbers(line);
            ++atomNumber;
            Atom atom(atomNumber);
            atom.serial = atomNumber;
            atom.elementCode = elementRow;
            atom.ball = Sphere(uvw.x * a1 + uvw.y * a2 + uvw.z * a3, ElementTable[elementRow].vdwRadius);
            atom.residue = residue;
            residue->atoms.add(out.atoms.add(atom));
            ++made;
        }
    }
    if (atomNumber == 0) {
        std::cerr << CFG_NO_ATOM_MESSAGE;
        return false;
    }
    return true;
}

} // namespace GeometryTier
} // namespace Q
