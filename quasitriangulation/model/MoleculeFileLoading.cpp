// Reader choice by extension and the atom records of a loaded molecule.
#include "quasitriangulation/model/MoleculeFileLoading.h"

#include "molecule/CfgReader.h"
#include "molecule/Chain.h"
#include "molecule/DatReader.h"
#include "molecule/ListWalk.h"
#include "molecule/Mol2Reader.h"
#include "molecule/Molecule.h"
#include "molecule/PDBReader.h"
#include "molecule/Residue.h"
#include "molecule/ResidueTemplateTable.h"
#include "quasitriangulation/model/MoleculeModel.h"

namespace Q {
namespace GeometryTier {

namespace {

const int FIRST_MODEL = 1;

// Takes the text after the last dot: "a.b.pdb" gives "pdb". A name without a dot is returned
// whole, so a file named just "pdb" also selects the PDB reader. Case matters: "PDB" matches no
// reader.
std::string extensionOf(const std::string& fileName)
{
    const std::size_t dot = fileName.find_last_of('.');
    return dot == std::string::npos ? fileName : fileName.substr(dot + 1);
}

bool readByExtension(const std::string& fileName, Molecule& molecule, ReadFailure* failure)
{
    const std::string extension = extensionOf(fileName);
    if (extension == "pdb" || extension == "ent")
        return readPDBModel(FIRST_MODEL, fileName, molecule, failure);
    if (extension == "mol2")
        return readMol2File(FIRST_MODEL, fileName, molecule, failure);
    if (extension == "cfg")
        return readCfgFile(fileName, molecule, failure);
    if (extension == "dat")
        return readDatFile(fileName, molecule, failure);
    // An unknown extension counts as success with an empty molecule; a model loaded this way has
    // no atoms, and computeStructures then reports NoAtoms.
    return true;
}

// Copies the values out of the atom, because loadMoleculeIntoModel deletes the molecule once the
// records exist.
AtomRecord recordOf(const Atom& atom)
{
    AtomRecord record;
    record.serial = atom.serial;
    record.elementCode = atom.elementCode;
    record.ball = atom.ball;
    record.atomName = atom.atomName;
    // An atom without a residue keeps the defaults: residue code 0, which residueName gives as
    // "UNK", sequence number 0 and an empty chain id.
    if (atom.residue != nullptr) {
        record.residueCode = atom.residue->residueCode;
        record.residueSequenceNumber = atom.residue->sequenceNumber;
        // The low byte of the chain code becomes a one-character string: code 65 gives "A".
        if (atom.residue->chain != nullptr)
            record.chainId = std::string(1, static_cast<char>(atom.residue->chain->chainCode & 0xFF));
    }
    return record;
}

}  // namespace

bool readMoleculeFile(const std::string& fileName, Molecule*& out, ReadFailure* failure)
{
    out = nullptr;
    Molecule* molecule = new Molecule();
    if (!readByExtension(fileName, *molecule, failure)) {
        delete molecule;
        return false;
    }
    out = molecule;
    return true;
}

int collectNonWaterAtoms(const Molecule& molecule, std::list<const Atom*>& out)
{
    // An atom without a residue cannot be recognised as water and is kept. The returned size also
    // counts entries that were in the list before the call.
    forEachEntry(molecule.atoms, [&out](const Atom& atom) {
        if (atom.residue == nullptr || atom.residue->residueCode != WATER_RESIDUE_CODE)
            out.push_back(&atom);
    });
    return static_cast<int>(out.size());
}

bool loadMoleculeIntoModel(const std::string& fileName, MoleculeModel& model, ReadFailure* failure)
{
    Molecule* molecule = nullptr;
    if (!readMoleculeFile(fileName, molecule, failure))
        return false;
    std::list<const Atom*> atoms;
    collectNonWaterAtoms(*molecule, atoms);
    // The collected pointers lead into the molecule, so the records must be made before it is
    // deleted.
    for (const Atom* atom : atoms)
        model.getAtoms().push_back(recordOf(*atom));
    delete molecule;
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
