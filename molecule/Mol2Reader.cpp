// The mol2 reader: walks the MOLECULE, ATOM and BOND records of the requested molecule, types each
// atom from its SYBYL type and name, and finishes the molecule like the other readers.
#include "molecule/Mol2Reader.h"

#include "foundation/InputFile.h"
#include "foundation/StringHelpers.h"
#include "molecule/AtomNameDecoding.h"
#include "molecule/AtomTypingTable.h"
#include "molecule/ElementRowAccess.h"
#include "molecule/ElementTable.h"
#include "molecule/ListWalk.h"
#include "molecule/ReaderKeywords.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

namespace Q {
namespace GeometryTier {

namespace {
// An atom line needs id, name, x, y, z and SYBYL type.
constexpr int MINIMUM_ATOM_FIELDS = 6;
// PDB-style atom names have four columns; longer mol2 names are cut.
constexpr std::size_t MAXIMUM_ATOM_NAME_LENGTH = 4;

// Both keys are upper case because they are compared with the upper-cased part of the SYBYL type
// in front of its dot, so "Du" and "du" match alike.
const char* const DUMMY_KEY = "DU";
const char* const LONE_PAIR_KEY = "LP";

// One row of the typing table. A SYBYL type such as "C.ar" is split at its first dot into head and
// tail, and both are upper-cased before the comparison, so new rows must be written in upper case.
struct SybylCode {
    const char* head;
    // A row with a null tail catches what the rows above it left over, so it has to stand below
    // the specific rows of the same head.
    const char* tail; // null: any tail
    int code;
};
// Tried in order; the first row whose head matches and whose tail matches (or is null) wins.
const SybylCode SYBYL_CODES[] = {
    {"C", "AR", 1},  {"C", "2", 2},     {"C", "3", 4},    {"C", nullptr, 0},  {"F", nullptr, 5},
    {"H", "T3P", 17}, {"H", nullptr, 6}, {"LP", nullptr, 18}, {"K", nullptr, 19}, {"LI", nullptr, 20},
    {"N", "3", 22},  {"N", "4", 22},    {"N", nullptr, 21}, {"O", "2", 23},   {"O", "CO2", 24},
    {"O", "3", 25},  {"O", "T3P", 27},  {"O", nullptr, 26}, {"P", nullptr, 28}, {"RB", nullptr, 29},
    {"S", nullptr, 30},
};

// Unlike the SYBYL rows, these texts are compared exactly as they stand in the file: "ar" is
// found, "AR" is not and ends as BOND_UNKNOWN.
struct BondTypeText {
    const char* text;
    int code;
};
const BondTypeText BOND_TYPE_TEXTS[] = {{"1", BOND_SINGLE},   {"2", BOND_DOUBLE},   {"3", BOND_TRIPLE},
                                        {"am", BOND_AMIDE},   {"ar", BOND_AROMATIC}, {"du", BOND_DUMMY},
                                        {"un", BOND_UNKNOWN}};

// The section parsers test the next line with this before they step onto it, so a tag is left for
// the loop in readMol2File. The test looks at column 0 only, which works because the lines were
// trimmed on reading. A line shorter than the prefix is no tag.
bool isRecordTag(const std::string& line)
{
    return line.compare(0, std::char_traits<char>::length(MOL2_TAG_PREFIX), MOL2_TAG_PREFIX) == 0;
}

// Residues are keyed by substructure id alone: the first atom line with an id fixes name and code,
// and later lines with that id join the same residue whatever name they carry. Atom lines that end
// before the id all have -1 and so share one residue.
Residue* findOrMakeResidue(const Mol2AtomLine& fields, Chain* chain, Mol2SubstructureIndex& substructures,
                           const Mol2LookupMaps& maps, Molecule& molecule)
{
    auto found = substructures.find(fields.substructureId);
    if (found != substructures.end())
        return found->second;
    // The map has not taken the new entry yet, so its size gives the ids 0, 1, 2 and so on in
    // order of first appearance.
    Residue* residue = molecule.residues.add(Residue(static_cast<int>(substructures.size())));
    residue->sequenceNumber = fields.substructureId;
    residue->name = fields.substructureName;
    residue->chain = chain;
    const std::string prefix = textBeforeFirstDigit(fields.substructureName);
    auto code = maps.residueNames.find(prefix);
    // "ALA12" gives the prefix "ALA", which is looked up. "A12" gives "A", which stays unknown
    // even if the map has such a name, since only prefixes of three characters count.
    residue->residueCode = (prefix.size() == 3 && code != maps.residueNames.end()) ? code->second : UNKNOWN_RESIDUE_CODE;
    chain->residues.add(residue);
    substructures[fields.substructureId] = residue;
    return residue;
}

void reportShortAtomLine(const std::string& line)
{
    std::cerr << "Error: mol2 atom line with fewer than " << MINIMUM_ATOM_FIELDS << " fields: " << line << "\n";
}
} // namespace

// Trimming here is what lets readMol2File compare whole lines with the record tags.
void readMol2Lines(std::istream& in, std::vector<std::string>& lines)
{
    std::string line;
    while (std::getline(in, line))
        lines.push_back(trim(line));
}

std::string textBeforeFirstDigit(const std::string& s)
{
    const std::size_t digit = s.find_first_of("0123456789");
    return digit == std::string::npos ? s : s.substr(0, digit);
}

// "C.ar" splits into "C" and "AR" and gives 1. "C.cat" matches none of the specific carbon rows
// and falls to the row with a null tail, which gives 0. A head without a row gives
// UNKNOWN_ATOM_TYPE_CODE.
int sybylTypeCode(const std::string& sybylType)
{
    const std::size_t dot = sybylType.find('.');
    const std::string head = toUpperCase(sybylType.substr(0, dot));
    // Without a dot the tail must be set empty by hand: npos + 1 wraps to 0, and substr would
    // return the whole type as its tail.
    const std::string tail = dot == std::string::npos ? std::string() : toUpperCase(sybylType.substr(dot + 1));
    for (const SybylCode& row : SYBYL_CODES)
        if (head == row.head && (row.tail == nullptr || tail == row.tail))
            return row.code;
    return UNKNOWN_ATOM_TYPE_CODE;
}

int mol2BondTypeCode(const std::string& typeText)
{
    for (const BondTypeText& row : BOND_TYPE_TEXTS)
        if (typeText == row.text)
            return row.code;
    return BOND_UNKNOWN;
}

// On entry position is at the MOLECULE tag, on return at the last line used, so that the caller's
// increment reaches the next tag. Fails only when the title line is missing or is itself a tag.
// Without a counts line the counts keep their values, and with numAtoms at 0 the caller passes
// over the ATOM record.
bool parseMol2MoleculeSection(const std::vector<std::string>& lines, std::size_t& position, Mol2Counts& counts,
                              Molecule& molecule)
{
    // The title is the line right after the tag, even when it is blank.
    if (position + 1 >= lines.size() || isRecordTag(lines[position + 1]))
        return false;
    ++position;
    molecule.title = lines[position];
    bool countsRead = false;
    while (position + 1 < lines.size() && !isRecordTag(lines[position + 1])) {
        ++position;
        // Only the first line that starts with a digit holds the counts; a later one, such as a
        // comment beginning with a number, must not overwrite them.
        if (countsRead || !startsWithDigit(lines[position]))
            continue;
        std::istringstream numbers(lines[position]);
        int* fields[5] = {&counts.numAtoms, &counts.numBonds, &counts.numSubst, &counts.numFeat, &counts.numSets};
        std::string token;
        // A line with fewer than five numbers leaves the remaining counts unchanged, and a token
        // that is not a number counts as 0.
        for (int i = 0; i < 5 && numbers >> token; ++i)
            *fields[i] = std::atoi(token.c_str());
        countsRead = true;
    }
    return true;
}

// Reads field by field and stops at the first that fails, so fieldCount tells the caller how far
// the line was usable. "1 C1 0.0 0.0 0.0 C.3" gives 6 and keeps substructureId at -1. A field that
// is present but not a number is set to 0 by the stream and is not counted.
Mol2AtomLine parseMol2AtomLine(const std::string& line)
{
    Mol2AtomLine fields;
    std::istringstream in(line);
    if (!(in >> fields.atomId))
        return fields;
    fields.fieldCount = 1;
    if (!(in >> fields.name))
        return fields;
    fields.fieldCount = 2;
    if (!(in >> fields.x))
        return fields;
    fields.fieldCount = 3;
    if (!(in >> fields.y))
        return fields;
    fields.fieldCount = 4;
    if (!(in >> fields.z))
        return fields;
    fields.fieldCount = 5;
    if (!(in >> fields.sybylType))
        return fields;
    fields.fieldCount = 6;
    if (!(in >> fields.substructureId))
        return fields;
    fields.fieldCount = 7;
    if (!(in >> fields.substructureName))
        return fields;
    fields.fieldCount = 8;
    if (!(in >> fields.charge))
        return fields;
    fields.fieldCount = 9;
    if (in >> fields.statusBits)
        fields.fieldCount = 10;
    return fields;
}

// The element key is the part of the type before the dot, in upper case: "C.3" gives "C". The
// atom's residue must be set before the call, because the name decoding at the end reads its
// residue code. A key missing from the map gives the ambiguous row.
bool assignMol2Element(const CodeMap& elementSymbols, const std::string& atomName, const std::string& sybylType,
                       Atom& atom)
{
    std::string key = toUpperCase(sybylType.substr(0, sybylType.find('.')));
    // A dummy atom takes its element from the first letter of its name; a lone pair stays a lone pair.
    if (key == DUMMY_KEY)
        key = safeSubstring(atomName, 0, 1);
    auto found = elementSymbols.find(key);
    atom.elementCode = found == elementSymbols.end() ? AMBIGUOUS_ELEMENT_ROW : found->second;
    if (key == LONE_PAIR_KEY)
        atom.elementCode = LONE_PAIR_ELEMENT_ROW;
    // The element row has to be stored by now, since the typing lookup in this call reads it from
    // the atom.
    return setAtomCodeFromMol2Name(atomName, key, atom);
}

// Expects the bare name, not the padded PDB form. With key "C", the name "CA" leaves "A" as
// position letters. With key "H", "1HB" leaves "B" and passes the leading 1 on as the number in
// front. Fails for an empty name or one of more than four characters.
bool setAtomCodeFromMol2Name(const std::string& atomName, const std::string& elementKey, Atom& atom)
{
    if (atomName.empty() || atomName.size() > MAXIMUM_ATOM_NAME_LENGTH)
        return false;
    AtomCode& code = atom.atomCode;
    // Atoms outside polymer residues skip the decoding below, and the table lookup must then see
    // zeros, not values from an earlier call.
    code.remoteness = code.branch = code.hydrogenNumber = 0;
    const int residueCode = atom.residue != nullptr ? atom.residue->residueCode : UNKNOWN_RESIDUE_CODE;
    if (isPolymerResidueCode(residueCode) && !elementKey.empty()) {
        const std::size_t found = atomName.find(elementKey);
        // With a one-letter key, -1 makes the rest start at 0, so a name that lacks its element
        // letter is decoded whole.
        const int e = found == std::string::npos ? -1 : static_cast<int>(found);
        const std::string rest = safeSubstring(atomName, e + static_cast<int>(elementKey.size()), MAXIMUM_ATOM_NAME_LENGTH);
        const int numberInFront = e == 1 ? numberFromLetter(atomName[0]) : 0;
        decodePositionLetters(rest, numberInFront, code);
    }
    // Residues that are not amino acids are looked up under residue code 0.
    const AtomTyping typing = lookUpAtomTyping(isAminoAcidCode(residueCode) ? residueCode : 0,
                                               elementClassOfRow(atom.elementCode), code.remoteness, code.branch,
                                               code.hydrogenNumber);
    code.typeCode = typing.typeCode;
    code.tableCharge = typing.charge;
    code.isBackbone = backboneFlag(atomName, residueCode, AtomNameLayout::Bare);
    return true;
}

// Puts all atoms of the section into one new chain. Blank lines do not count towards numAtoms.
// Succeeds only when numAtoms lines were handled without an error, so a section cut short by a tag
// or the end of the file fails, though the atoms read so far stay in the molecule.
bool parseMol2AtomSection(const std::vector<std::string>& lines, std::size_t& position, const int& numAtoms,
                          Mol2AtomIndex& atoms, Mol2SubstructureIndex& substructures, const Mol2LookupMaps& maps,
                          Molecule& molecule)
{
    Chain* chain = molecule.chains.add(Chain(entryCount(molecule.chains)));
    chain->chainCode = ' ';
    chain->molecule = &molecule;
    int handled = 0;
    bool typed = true;
    while (handled < numAtoms && position + 1 < lines.size() && !isRecordTag(lines[position + 1])) {
        ++position;
        const std::string& line = lines[position];
        if (line.empty())
            continue;
        ++handled;
        const Mol2AtomLine fields = parseMol2AtomLine(line);
        // A line with both ids 0 ends the section without a message. It has been counted already,
        // so the result is still true if it was the last line expected.
        if (fields.atomId == 0 && fields.substructureId == 0)
            break;
        if (fields.fieldCount < MINIMUM_ATOM_FIELDS) {
            reportShortAtomLine(line);
            typed = false;
            break;
        }
        Residue* residue = findOrMakeResidue(fields, chain, substructures, maps, molecule);
        Atom* atom = molecule.atoms.add(Atom(static_cast<int>(atoms.size())));
        atom->serial = fields.atomId;
        // Cutting the name to four characters keeps it within the length that
        // setAtomCodeFromMol2Name accepts.
        atom->atomName = fields.name.substr(0, MAXIMUM_ATOM_NAME_LENGTH);
        atom->residue = residue;
        residue->atoms.add(atom);
        const bool ok = assignMol2Element(maps.elementSymbols, atom->atomName, fields.sybylType, *atom);
        // The padded PDB name may replace the bare one only after the decoding above, which
        // searches the bare name.
        atom->atomName = atom->composePDBAtomName();
        if (!ok) {
            typed = false;
            break;
        }
        // The radius depends on the element row, so the ball can only be made after
        // assignMol2Element.
        atom->ball = Sphere(zq_Point3D(fields.x, fields.y, fields.z), vdwRadiusOfRow(atom->elementCode));
        atom->atomCode.charge = fields.charge;
        atom->atomCode.sybylType = fields.sybylType;
        // Replaces the type code that the name lookup stored; the table charge and the backbone
        // flag from that lookup remain.
        atom->atomCode.typeCode = sybylTypeCode(fields.sybylType);
        // For a repeated atom id emplace keeps the first atom, so bonds naming that id go to the
        // first one.
        atoms.emplace(fields.atomId, atom);
    }
    molecule.removeEmptyChains();
    return typed && handled == numAtoms;
}

// An id that is not a number becomes 0, and the bond is then dropped unless some atom has the id
// 0.
Mol2BondLine parseMol2BondLine(const std::string& line)
{
    Mol2BondLine fields;
    int position = 0;
    fields.bondId = std::atoi(nextToken(line, position).c_str());
    fields.originAtomId = std::atoi(nextToken(line, position).c_str());
    fields.targetAtomId = std::atoi(nextToken(line, position).c_str());
    fields.typeText = nextToken(line, position);
    return fields;
}

// Needs the index filled by the ATOM section, so that record must come first in the file. A bond
// naming an unknown atom is left out but still counts as handled; only too few bond lines make the
// section fail.
bool parseMol2BondSection(const std::vector<std::string>& lines, std::size_t& position, const int& numBonds,
                          const Mol2AtomIndex& atoms, Molecule& molecule)
{
    int handled = 0;
    while (handled < numBonds && position + 1 < lines.size() && !isRecordTag(lines[position + 1])) {
        ++position;
        if (lines[position].empty())
            continue;
        ++handled;
        const Mol2BondLine fields = parseMol2BondLine(lines[position]);
        auto origin = atoms.find(fields.originAtomId);
        auto target = atoms.find(fields.targetAtomId);
        if (origin == atoms.end() || target == atoms.end())
            continue;
        // addBond returns null for a pair that is bonded already, so a repeated bond line leaves
        // the first bond's type as it was.
        if (ChemicalBond* bond = molecule.addBond(origin->second, target->second))
            bond->bondType = mol2BondTypeCode(fields.typeText);
    }
    return handled == numBonds;
}

// Fills out in place and does not empty it first. After a failed section it still holds what was
// read until then, but without hydrogen bond roles, centre and enclosing sphere.
bool readMol2File(const int& moleculeNo, const std::string& fileName, Molecule& out, ReadFailure* failure)
{
    if (!checkFileExtension(fileName, READER_MOL2)) {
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
    readMol2Lines(in, lines);
    in.close();
    if (lines.empty())
        return false;

    Mol2LookupMaps maps;
    buildMol2LookupMaps(maps);
    Mol2Counts counts;
    Mol2AtomIndex atoms;
    Mol2SubstructureIndex substructures;
    int moleculeCounter = 0;
    bool status = true;
    // The section parsers move position on to the last line they used; the increment then goes to
    // the line after it.
    for (std::size_t position = 0; position < lines.size() && status; ++position) {
        const std::string& line = lines[position];
        if (line == MOL2_TAG_MOLECULE) {
            // For moleculeNo 2 the first tag raises the counter to 1, the second to 2 and is read,
            // and the third ends the loop. A moleculeNo of 0 or less stops at the first tag, so
            // the call returns false.
            if (moleculeCounter >= moleculeNo)
                break;
            if (++moleculeCounter == moleculeNo)
                status = parseMol2MoleculeSection(lines, position, counts, out);
        } else if (line == MOL2_TAG_ATOM && counts.numAtoms > 0 && moleculeCounter == moleculeNo) {
            status = parseMol2AtomSection(lines, position, counts.numAtoms, atoms, substructures, maps, out);
        } else if (line == MOL2_TAG_BOND && counts.numBonds > 0 && moleculeCounter == moleculeNo) {
            status = parseMol2BondSection(lines, position, counts.numBonds, atoms, out);
        }
    }

    // Has to wait until the whole molecule is read, because it follows bonds to their partners and
    // reads the partners' type codes.
    out.retypeHydrogensByPartner();
    out.evaluateChainTypes();
    out.name = getFileName(fileName);
    const bool hasAtoms = entryCount(out.atoms) > 0;
    if (status && hasAtoms) {
        out.assignHBondRoles();
        out.computeCenter();
        out.computeEnclosingSphere();
    }
    return status && hasAtoms;
}

} // namespace GeometryTier
} // namespace Q
