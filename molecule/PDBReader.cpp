// The PDB reader: fixed columns read through safeSubstring, models, alternate locations, residues,
// CONECT and template bonds, typing from the atom names, and the finishing steps per model.
#include "molecule/PDBReader.h"

#include "foundation/FileSize.h"
#include "foundation/InputFile.h"
#include "foundation/StringHelpers.h"
#include "molecule/AtomNameDecoding.h"
#include "molecule/AtomTypingTable.h"
#include "molecule/ElementRowAccess.h"
#include "molecule/ListWalk.h"
#include "molecule/ReaderKeywords.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <limits>

namespace Q {
namespace GeometryTier {

namespace {
// Fixed columns (index from 0, length) of ATOM and HETATM lines.
struct Column {
    // Counted from 0, while the PDB format numbers columns from 1: the serial in columns 7 to 11
    // is {6, 5}.
    int index;
    unsigned length;
};
const Column SERIAL_COLUMN = {6, 5};
// The four columns are kept with their blanks, because the padding carries meaning: " CA " is an
// alpha carbon and "CA  " is calcium.
const Column NAME_COLUMN = {12, 4};
const Column ALTERNATE_LOCATION_COLUMN = {16, 1};
const Column RESIDUE_NAME_COLUMN = {17, 3};
const Column CHAIN_COLUMN = {21, 1};
const Column SEQUENCE_NUMBER_COLUMN = {22, 4};
const Column INSERTION_CODE_COLUMN = {26, 1};
const Column COORDINATE_COLUMNS[3] = {{30, 8}, {38, 8}, {46, 8}};
const Column OCCUPANCY_COLUMN = {54, 6};
const Column TEMPERATURE_FACTOR_COLUMN = {60, 6};
const Column ELEMENT_COLUMN = {76, 2};

const Column RECORD_NAME_COLUMN = {0, 6};
const Column MODEL_NUMBER_COLUMN = {10, 4};
const Column HEADER_DATE_COLUMN = {50, 9};
const int EXPERIMENTAL_METHOD_INDEX = 10;
const Column RESOLUTION_REMARK_COLUMN = {0, 21};
const char* const RESOLUTION_REMARK = "REMARK   2 RESOLUTION";
// The label fills indexes 0 to 20 and a full stop follows at 21, so the value is looked for from
// 22 on. "REMARK   2 RESOLUTION.    2.00 ANGSTROMS." gives 2.00, and "NOT APPLICABLE." gives 0
// because its first token is no number.
const int RESOLUTION_VALUE_INDEX = 22;
// CRYST1: a, b, c, alpha, beta, gamma.
const Column CELL_COLUMNS[6] = {{6, 9}, {15, 9}, {24, 9}, {33, 7}, {40, 7}, {47, 7}};
// CONECT: the atom, then up to four bonded atoms.
const Column CONECT_COLUMNS[5] = {{6, 5}, {11, 5}, {16, 5}, {21, 5}, {26, 5}};

// Length that takes a field to the end of its line.
constexpr unsigned REST_OF_LINE = std::numeric_limits<unsigned>::max();
const char* const TRAILING_WHITE_SPACE = " \t\n\f\v\r";
const char* const LEADING_WHITE_SPACE = " \t\n\f\v\r";
const char* const NUMBER_SEPARATORS = " \t\n";
const char* const WATER_NAME = "HOH";
// Element symbols are right-justified in their two columns, hence the leading blank.
const char* const HYDROGEN_ELEMENT_FIELD = " H";
const char* const TERMINAL_OXYGEN = " OXT";
const char* const CARBONYL_OXYGEN = " O  ";
constexpr int HYDROGEN_ROW = 1;

std::string field(const std::string& line, const Column& column)
{
    return safeSubstring(line, column.index, column.length);
}

// Blank or non-numeric text gives 0, and digits followed by other characters give the leading
// number. The columns read through here are at most five wide, so the value cannot overflow an
// int.
int integerField(const std::string& line, const Column& column)
{
    return std::atoi(field(line, column).c_str());
}

// A field that holds exactly one finite number (blanks around it allowed).
bool finiteNumberField(const std::string& line, const Column& column, double& value)
{
    const std::string text = trim(field(line, column));
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so end must reach the end of the text:
    // "12.3A4" is refused although it starts with a number. strtod also accepts "nan" and "inf",
    // which isfinite turns away.
    return end == text.c_str() + text.size() && std::isfinite(value);
}

// Occupancy, temperature factor, cell and resolution are kept as float: text that is not a number, or a
// number no float can hold, reads as 0.
float floatValue(const std::string& text)
{
    const double value = std::atof(text.c_str());
    // The range is tested before the cast, because converting a double that lies beyond the float
    // range is undefined behaviour. A value such as 1e39 therefore reads as 0.
    return std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max() ? static_cast<float>(value)
                                                                                        : 0.0f;
}

std::string withoutTrailingWhiteSpace(const std::string& s)
{
    const std::size_t end = s.find_last_not_of(TRAILING_WHITE_SPACE);
    return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// The first token (separators blank, tab, line feed) of s after its leading white space.
std::string firstNumberToken(const std::string& s)
{
    const std::size_t start = s.find_first_not_of(LEADING_WHITE_SPACE);
    if (start == std::string::npos)
        return std::string();
    const std::size_t end = s.find_first_of(NUMBER_SEPARATORS, start);
    // Without a separator the token runs to the end of the string; otherwise the length is end
    // minus start, so "   2.00 ANGSTROMS." gives "2.00".
    return s.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

void readAllLines(std::istream& in, std::vector<std::string>& lines)
{
    std::string line;
    while (std::getline(in, line)) {
        // getline removes the line feed but leaves the carriage return of a file with Windows line
        // ends, which would otherwise end up in fields that reach the end of the line.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
}

bool startsWith(const std::string& s, const char* prefix)
{
    // compare shortens the range to the length of s, so a string shorter than the prefix compares
    // unequal and needs no length check.
    return s.compare(0, std::char_traits<char>::length(prefix), prefix) == 0;
}

bool residueHoldsAtomNamed(const Residue& residue, const std::string& atomName)
{
    bool found = false;
    forEachEntry(residue.atoms, [&](Atom* atom) {
        if (atom->atomName == atomName)
            found = true;
    });
    return found;
}

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The map in state finds a chain again when its records are not contiguous, as when waters of
// chain A follow chain B. The new chain's number is the count of chains met so far in this model:
// 0, then 1, and so on.
Chain* findOrMakeChain(char chainCharacter, PDBReadState& state, Molecule& molecule)
{
    auto found = state.chains.find(chainCharacter);
    if (found != state.chains.end())
        return found->second;
    Chain* chain = molecule.chains.add(Chain(static_cast<int>(state.chains.size())));
    chain->chainCode = chainCharacter;
    chain->molecule = &molecule;
    state.chains[chainCharacter] = chain;
    state.residues[chain];
    return chain;
}

Residue* findOrMakeResidue(const std::string& line, Chain* chain, PDBReadState& state, Molecule& molecule)
{
    const std::string name = field(line, RESIDUE_NAME_COLUMN);
    const std::string insertion = field(line, INSERTION_CODE_COLUMN);
    // The name takes part in the key only as water or not. Records with the same number and
    // insertion code but two different non-water names therefore share one residue, which keeps
    // the name met first. Residues 52 and 52A stay apart by the insertion code, and a line too
    // short for that column matches a blank one.
    const ResidueKey key(integerField(line, SEQUENCE_NUMBER_COLUMN), insertion.empty() ? ' ' : insertion[0],
                         name == WATER_NAME);
    std::map<ResidueKey, Residue*>& chainResidues = state.residues[chain];
    auto found = chainResidues.find(key);
    if (found != chainResidues.end())
        return found->second;
    // Residues are numbered through the whole model, not per chain: with three in chain A and two
    // in chain B, the next one gets 5. The new residue enters the map after this count, so it does
    // not count itself.
    int residueCount = 0;
    for (const auto& perChain : state.residues)
        residueCount += static_cast<int>(perChain.second.size());
    Residue* residue = molecule.residues.add(Residue(residueCount));
    chain->residues.add(residue);
    residue->chain = chain;
    residue->sequenceNumber = std::get<0>(key);
    residue->name = name;
    auto code = state.maps.residueNames.find(name);
    // A name cut short by the end of the line is not looked up, so it gets the unknown code like a
    // name that is not in the map.
    residue->residueCode = (name.size() == 3 && code != state.maps.residueNames.end()) ? code->second : UNKNOWN_RESIDUE_CODE;
    chainResidues[key] = residue;
    return residue;
}

void noteSkippedLine(PDBReadState& state)
{
    // The count must be tested before it is raised, since zero marks the first skipped line.
    // lineNumber is set by readPDBFile before it hands over the line.
    if (state.skippedLineCount == 0)
        state.firstSkippedLine = state.lineNumber;
    ++state.skippedLineCount;
}

// ATOM and HETATM lines alike. The coordinates keep the double nearest to the file's text: rounded
// through float they would move by up to half the file's last digit far from the origin (the float
// step is 1e-3 from 8192 on), and the same molecule would measure otherwise where it sits.
bool parseAtomLine(const std::string& line, PDBReadState& state, Molecule& molecule)
{
    double centre[3];
    // The coordinates are checked before a chain or residue is looked up or made, so a skipped
    // line leaves no empty chain or residue behind.
    for (int i = 0; i < 3; ++i) {
        if (!finiteNumberField(line, COORDINATE_COLUMNS[i], centre[i])) {
            noteSkippedLine(state);
            return false;
        }
    }
    const std::string chainField = field(line, CHAIN_COLUMN);
    // A line that ends before the chain column files its atom under '\0', a different chain from
    // the blank character.
    Chain* chain = findOrMakeChain(chainField.empty() ? '\0' : chainField[0], state, molecule);
    Residue* residue = findOrMakeResidue(line, chain, state, molecule);
    const std::string atomName = field(line, NAME_COLUMN);

    // Keep the first alternate location met for each atom of a residue.
    const std::string alternateField = field(line, ALTERNATE_LOCATION_COLUMN);
    const char alternate = alternateField.empty() ? ' ' : alternateField[0];
    // emplace leaves an existing entry alone and returns it. With " CA " at location A and then B,
    // the stored letter stays A and the B line is dropped. The return value is still true, because
    // false stands for bad coordinates.
    auto chosen = state.firstAlternateLocation.emplace(std::make_pair(residue, atomName), alternate);
    if (!chosen.second && alternate != ' ' && chosen.first->second != ' ' && chosen.first->second != alternate)
        return true;
    // A blank location is replaced by the first letter that follows. After a blank record and then
    // A, the entry holds A, so a later B is dropped.
    if (chosen.first->second == ' ')
        chosen.first->second = alternate;

    // The test sees just the atoms read so far, so the order of the lines decides: OXT is left out
    // when the residue already holds its O.
    if (atomName == TERMINAL_OXYGEN && residueHoldsAtomNamed(*residue, CARBONYL_OXYGEN))
        return true;

    Atom* atom = molecule.atoms.add(Atom(static_cast<int>(state.serials.size())));
    residue->atoms.add(atom);
    // The residue must be set before setAtomCodeFromName runs, which takes the residue code from
    // it for the hydrogen test, the position letters and the type lookup.
    atom->residue = residue;
    atom->serial = integerField(line, SERIAL_COLUMN);
    atom->atomName = atomName;
    setAtomCodeFromName(state.maps.elementSymbols, atomName, *atom);
    // The element column can turn an atom into hydrogen but is not used for other elements. This
    // has to happen before the ball is built, because the radius follows from elementCode.
    if (field(line, ELEMENT_COLUMN) == HYDROGEN_ELEMENT_FIELD)
        atom->elementCode = HYDROGEN_ROW;
    atom->ball = Sphere(zq_Point3D(centre[0], centre[1], centre[2]), vdwRadiusOfRow(atom->elementCode));
    atom->atomCode.occupancy = floatValue(field(line, OCCUPANCY_COLUMN));
    atom->atomCode.temperatureFactor = floatValue(field(line, TEMPERATURE_FACTOR_COLUMN));
    // emplace keeps the first atom when a serial occurs twice; finishMolecule follows the same
    // rule when it builds its own map.
    state.serials.emplace(atom->serial, atom);
    return true;
}

void readCell(const std::string& line, Molecule& molecule)
{
    molecule.cryst1Seen = true;
    for (int i = 0; i < 6; ++i)
        molecule.cell[i] = floatValue(field(line, CELL_COLUMNS[i]));
}

void startMolecule(zq_dList<Molecule>& molecules, int modelSerial, const std::string& date, std::int64_t fileSize)
{
    Molecule fresh;
    fresh.modelSerial = modelSerial;
    fresh.depositionDate = date;
    fresh.fileSize = fileSize;
    molecules.add(fresh);
}

// Needs a list that is not empty. readPDBFile ensures this by starting a molecule before it walks
// the lines.
Molecule& lastMolecule(zq_dList<Molecule>& molecules)
{
    return molecules.last->entity;
}

// The order of the steps matters. Bonds come first because the roles of ligand nitrogens depend on
// them; chain types come before the re-coding that reads them; and the roles come after the
// re-coding, since they depend on the residue codes.
void finishMolecule(Molecule& molecule, const std::vector<std::string>& conectLines, const PDBReadState& state,
                    const std::string& fileName)
{
    // The serial map is built again from the molecule's own atoms, because the one in state is
    // emptied at each ENDMDL. This lets the same CONECT lines be applied to every model, with each
    // model's bonds joining its own atoms.
    std::map<int, Atom*> serials;
    forEachEntryMutable(molecule.atoms, [&](Atom& atom) { serials.emplace(atom.serial, &atom); });
    for (const std::string& line : conectLines)
        parseConectRecord(line, serials, molecule);
    molecule.setInterResidueBonds();
    molecule.evaluateChainTypes();
    molecule.recodeNucleotideResidues(state.maps.dnaNames, state.maps.rnaNames);
    molecule.name = getFileName(fileName);
    molecule.assignHBondRoles();
    molecule.computeCenter();
    molecule.computeEnclosingSphere();
}
} // namespace

// The maps hold pointers into the model that just ended. Left in place, chain A of the next model
// would be found there and its atoms would join residues of the previous one. The lookup maps and
// the line counters stay, as they serve the whole file.
void PDBReadState::startModel()
{
    chains.clear();
    residues.clear();
    serials.clear();
    firstAlternateLocation.clear();
}

std::string readPDBHeaderDate(const std::vector<std::string>& lines)
{
    for (const std::string& line : lines)
        if (field(line, RECORD_NAME_COLUMN) == PDB_RECORD_HEADER)
            return field(line, HEADER_DATE_COLUMN);
    return std::string();
}

bool isHydrogenAtomName(const std::string& atomName, const Atom& atom)
{
    if (atomName.empty())
        return false;
    if (startsWith(atomName, " H"))
        return true;
    // A leading H is ambiguous. In an amino acid it means hydrogen, as in "HD21". Elsewhere a
    // further letter rules that out here, so "HG  " can be mercury, while "H12 " with digits alone
    // after the H is hydrogen.
    if (atomName[0] == 'H') {
        const int residueCode = atom.residue != nullptr ? atom.residue->residueCode : UNKNOWN_RESIDUE_CODE;
        if (isAminoAcidCode(residueCode))
            return true;
        bool laterLetter = false;
        for (std::size_t i = 1; i < atomName.size(); ++i)
            laterLetter = laterLetter || isLetter(atomName[i]);
        if (!laterLetter)
            return true;
    }
    // Covers names with a digit in front, such as "1HB ".
    return atomName.size() >= 2 && atomName[1] == 'H';
}

void setAtomCodeFromName(const CodeMap& elementSymbols, const std::string& atomName, Atom& atom)
{
    if (isHydrogenAtomName(atomName, atom)) {
        atom.elementCode = HYDROGEN_ROW;
    } else {
        // The first two columns serve as the key as they stand: " CA " looks up " C" and "CA  "
        // looks up "CA". An unknown symbol gives element 0.
        auto found = elementSymbols.find(safeSubstring(atomName, 0, 2));
        atom.elementCode = found == elementSymbols.end() ? 0 : found->second;
    }
    const int residueCode = atom.residue != nullptr ? atom.residue->residueCode : UNKNOWN_RESIDUE_CODE;
    AtomCode& code = atom.atomCode;
    // Cleared first, so that an atom whose name is not decoded below goes into the typing lookup
    // with zeros and not with old values.
    code.remoteness = code.branch = code.hydrogenNumber = 0;

    const std::string symbol = trim(elementSymbolOfRow(atom.elementCode));
    const std::string trimmed = trim(atomName);
    // The position letters follow the element symbol; blanks that pad the four columns are not letters.
    const std::string name = withoutTrailingWhiteSpace(atomName);
    // Position letters start after the symbol. For the hydrogen "1HB " the symbol is at index 1,
    // so the 1 in front is passed on as a number and "B" is decoded; for "HD21" it is at 0 and
    // "D21" is decoded. The test for an empty symbol is needed because find would report it at 0
    // and the whole name would be taken for position letters.
    const std::size_t e = name.find(symbol);
    if (!trimmed.empty() && trimmed.size() <= 4 && isPolymerResidueCode(residueCode) && !symbol.empty()
        && e != std::string::npos) {
        const int numberInFront = e == 1 ? numberFromLetter(name[0]) : 0;
        decodePositionLetters(name.substr(e + symbol.size()), numberInFront, code);
    }
    // Runs after the decoding, because remoteness, branch and hydrogen number are part of the
    // lookup.
    const AtomTyping typing = lookUpAtomTyping(residueCode, elementClassOfRow(atom.elementCode), code.remoteness,
                                               code.branch, code.hydrogenNumber);
    code.typeCode = typing.typeCode;
    code.tableCharge = typing.charge;
    code.isBackbone = backboneFlag(atomName, residueCode, AtomNameLayout::PaddedPDB);
}

bool parseAtomRecord(const std::string& line, PDBReadState& state, Molecule& molecule)
{
    return parseAtomLine(line, state, molecule);
}

bool parseHetatmRecord(const std::string& line, PDBReadState& state, Molecule& molecule)
{
    return parseAtomLine(line, state, molecule);
}

void parseConectRecord(const std::string& line, const std::map<int, Atom*>& serials, Molecule& molecule)
{
    Atom* atoms[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
    for (int i = 0; i < 5; ++i) {
        const std::string text = field(line, CONECT_COLUMNS[i]);
        // A blank field has to be skipped explicitly: atoi would turn it into 0, which could match
        // an atom with serial 0.
        if (trim(text).empty())
            continue;
        auto found = serials.find(std::atoi(text.c_str()));
        if (found != serials.end())
            atoms[i] = found->second;
    }
    // Without the first atom there is nothing to bond to, for example when its line was skipped or
    // it belongs to another model.
    if (atoms[0] == nullptr)
        return;
    for (int i = 1; i < 5; ++i)
        if (atoms[i] != nullptr && atoms[i] != atoms[0])
            molecule.addBond(atoms[0], atoms[i]);
}

// The whole file is read into memory first, so that the header date is known before the first
// molecule starts. One pass then fills the molecules, and a second pass over the list drops the
// empty ones and finishes the others. The failure cause is set to NothingRead once the file is
// open and is not reset on success, so it means something only when the result is false.
bool readPDBFile(const std::string& fileName, zq_dList<Molecule>& molecules, ReadFailure* failure)
{
    if (!checkFileExtension(fileName, READER_PDB)) {
        reportInvalidExtension();
        noteReadFailure(failure, ReadFailure::InvalidExtension);
        return false;
    }
    std::ifstream in;
    if (!openInputFile(fileName, in, std::ios::in)) {
        reportCouldNotOpen();
        noteReadFailure(failure, ReadFailure::NotOpened);
        return false;
    }
    // The file opened: any failure from here on is that it gave no molecule.
    noteReadFailure(failure, ReadFailure::NothingRead);
    std::vector<std::string> lines;
    readAllLines(in, lines);
    in.close();

    const std::int64_t fileSize = getFileSize(fileName);
    const std::string date = readPDBHeaderDate(lines);
    PDBReadState state;
    buildPDBLookupMaps(state.maps);
    std::vector<std::string> conectLines, secondaryStructureLines;
    // Set even for a line that is then skipped for its coordinates. A file with nothing but such
    // lines passes the check after the loop and fails at the final count.
    bool atomLineMet = false;

    // The caller's list is emptied only after the extension and open checks, so those two failures
    // leave it as it was.
    molecules.removeAll();
    // The first molecule exists before any MODEL line, so a file without MODEL records gives one
    // molecule with serial 1.
    startMolecule(molecules, 1, date, fileSize);
    for (const std::string& line : lines) {
        ++state.lineNumber;
        // Fetched again for each line, because ENDMDL appends a molecule and later lines belong to
        // that one.
        Molecule& current = lastMolecule(molecules);
        const std::string record = field(line, RECORD_NAME_COLUMN);
        if (record == PDB_RECORD_ATOM) {
            atomLineMet = true;
            parseAtomRecord(line, state, current);
        } else if (record == PDB_RECORD_HETATM) {
            atomLineMet = true;
            parseHetatmRecord(line, state, current);
        } else if (record == PDB_RECORD_CONECT) {
            // Kept until the end, when the atoms of every model are known.
            conectLines.push_back(line);
        } else if (record == PDB_RECORD_HELIX || record == PDB_RECORD_SHEET || record == PDB_RECORD_TURN) {
            secondaryStructureLines.push_back(line);
        } else if (record == PDB_RECORD_MODEL) {
            const int number = integerField(line, MODEL_NUMBER_COLUMN);
            // A missing or unreadable number reads as 0 and leaves the running number given by
            // startMolecule in place.
            if (number != 0)
                current.modelSerial = number;
        } else if (record == PDB_RECORD_ENDMDL) {
            // The next serial is worked out before the molecule is added: at the first ENDMDL the
            // list holds one, so the new one gets 2. After the last ENDMDL this leaves a molecule
            // without atoms, which the loop at the end removes.
            startMolecule(molecules, molecules.size + 1, date, fileSize);
            state.startModel();
        } else if (record == PDB_RECORD_EXPDTA) {
            current.experimentalMethod = withoutTrailingWhiteSpace(safeSubstring(line, EXPERIMENTAL_METHOD_INDEX, REST_OF_LINE));
        } else if (record == PDB_RECORD_REMARK) {
            if (field(line, RESOLUTION_REMARK_COLUMN) == RESOLUTION_REMARK)
                current.resolution =
                    floatValue(firstNumberToken(safeSubstring(line, RESOLUTION_VALUE_INDEX, REST_OF_LINE)));
        } else if (record == PDB_RECORD_CRYST1) {
            readCell(line, current);
        }
    }
    if (state.skippedLineCount > 0)
        std::cerr << "Warning: skipped " << state.skippedLineCount
                  << " ATOM/HETATM line(s) whose coordinates are missing or not finite numbers (first at line "
                  << state.firstSkippedLine << ")\n";
    if (!atomLineMet) {
        molecules.removeAll();
        return false;
    }

    molecules.resetCursor();
    while (molecules.advanceCursor()) {
        Molecule& molecule = *molecules.getEntity();
        // A file with two models closed by ENDMDL arrives here with three molecules, and the third
        // is empty. Removing it before finishMolecule also keeps the centre and sphere steps from
        // running without atoms.
        if (entryCount(molecule.atoms) == 0)
            molecules.killCurrent();
        else
            finishMolecule(molecule, conectLines, state, fileName);
    }
    return entryCount(molecules) > 0;
}

// Reads and finishes all models, then copies one out of the local list, so asking for several
// models one by one repeats the whole read.
bool readPDBModel(const int& modelNumber, const std::string& fileName, Molecule& out, ReadFailure* failure)
{
    zq_dList<Molecule> molecules;
    if (!readPDBFile(fileName, molecules, failure))
        return false;
    bool found = false;
    forEachEntry(molecules, [&](const Molecule& molecule) {
        // The walk does not stop at a match, so found keeps a later model with the same number
        // from replacing the first.
        if (!found && molecule.modelSerial == modelNumber) {
            out = molecule;
            found = true;
        }
    });
    // When no model matches, failure still holds the NothingRead that readPDBFile stored after
    // opening the file, so no further note is needed.
    return found;
}

} // namespace GeometryTier
} // namespace Q
