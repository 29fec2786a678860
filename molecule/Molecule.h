// A molecule as a reader builds it: atoms, bonds, residues and chains in owning lists, plus the
// file's header data. Copying is deep: every link of the copy points into the copy.
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"
#include "foundation/zq_dList.h"
#include "molecule/Atom.h"
#include "molecule/Chain.h"
#include "molecule/ChemicalBond.h"
#include "molecule/PharmaFeature.h"
#include "molecule/Residue.h"

#include <cstdint>
#include <map>
#include <string>

namespace Q {
namespace GeometryTier {

// Name-to-code maps of the reader frame (element symbols, residue names).
using CodeMap = std::map<std::string, int>;

class Molecule {
public:
    std::string name;
    zq_dList<std::string> strings;
    zq_dList<Atom> atoms;
    zq_dList<ChemicalBond> bonds;
    zq_dList<Residue> residues;
    zq_dList<Chain> chains;
    zq_Point3D centre;
    Sphere enclosingSphere;
    int modelSerial;
    std::string title;
    bool cryst1Seen;
    float cell[6]; // a, b, c, alpha, beta, gamma
    std::string depositionDate;
    std::int64_t fileSize;
    std::string experimentalMethod;
    float resolution;
    zq_dList<PharmaFeature> features;

    Molecule();
    Molecule(const Molecule& other);
    // Replaces this molecule by a deep copy of other (self-assignment changes nothing).
    Molecule& operator=(const Molecule& other);

    // Mean of the atom centres; the origin for a molecule without atoms.
    void computeCenter();
    void computeEnclosingSphere();

    // Shared finishing steps of the readers.
    void evaluateChainTypes();
    void recodeNucleotideResidues(const CodeMap& dnaNames, const CodeMap& rnaNames);
    void assignHBondRoles();
    void removeEmptyChains();

    // Bonds a and b (type unknown) unless they are bonded already; returns the new bond or null.
    ChemicalBond* addBond(Atom* a, Atom* b);
    // Per chain: peptide and phosphodiester bonds between consecutive residues, then template bonds.
    void setInterResidueBonds();
    // Template bonds of one residue (codes 1 to 50) between atoms present by name.
    void setIntraResidueBonds(Residue& residue);
    // Hydrogens of type 6 take a code from the partner of their first bond (mol2 input).
    void retypeHydrogensByPartner();

private:
    void removeEverything();
    void copyDeep(const Molecule& source);
    void connectConsecutiveResidues(Chain& chain);
};

} // namespace GeometryTier
} // namespace Q
