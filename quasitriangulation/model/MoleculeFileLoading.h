// Loading a molecule file into a model: the reader chosen by the file's extension, and one atom record
// per atom that is not water (residue code 51).
#pragma once

#include <list>
#include <string>

#include "molecule/ReadFailure.h"

namespace Q {
namespace GeometryTier {

class Atom;
class Molecule;
class MoleculeModel;

// Reads the file with the reader of its extension (the text after the last "." of the whole name,
// compared exactly): "pdb"/"ent" model 1, "mol2" molecule 1, "cfg", "dat". Any other extension reads
// nothing and succeeds with an empty molecule. On success the new molecule goes to the caller (who
// deletes it); on failure out is null, the result false and failure (when given) holds the reader's cause.
bool readMoleculeFile(const std::string& fileName, Molecule*& out, ReadFailure* failure = nullptr);
// Appends the molecule's atoms in list order, water left out; returns the list's size.
int collectNonWaterAtoms(const Molecule& molecule, std::list<const Atom*>& out);
// Reads the file and appends one record per non-water atom to the model; false when the reader failed
// (failure, when given, then holds the cause).
bool loadMoleculeIntoModel(const std::string& fileName, MoleculeModel& model, ReadFailure* failure = nullptr);

}  // namespace GeometryTier
}  // namespace Q
