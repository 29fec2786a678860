// A molecule: construction, the deep copy (links remapped by address, since ids repeat), the
// centre and the enclosing sphere of its atom balls.
#include "molecule/Molecule.h"

#include "molecule/EnclosingSphereOfSpheres.h"
#include "molecule/ListWalk.h"

#include <unordered_map>
#include <vector>

namespace Q {
namespace GeometryTier {

namespace {
const char* const DEFAULT_EXPERIMENTAL_METHOD = "NONE";
constexpr float UNKNOWN_RESOLUTION = -1.0f;

// Old-to-new address maps of one deep copy; a pointer without an image maps to null.
template <class T>
class AddressMap {
public:
    void remember(const T* from, T* to) { images[from] = to; }
    // Null is never remembered as a source, so a null link maps to null as well.
    T* imageOf(const T* from) const
    {
        auto found = images.find(from);
        return found == images.end() ? nullptr : found->second;
    }
    // Refills target with the images of the pointers of source, leaving out those without one.
    void copyList(const zq_dList<T*>& source, zq_dList<T*>& target) const
    {
        // The list may already hold pointers into the source, as after the atom code assignment in
        // copyDeep, so it is emptied before the images go in.
        target.removeAll();
        forEachEntry(source, [&](T* from) {
            if (T* to = imageOf(from))
                target.add(to);
        });
    }

private:
    std::unordered_map<const T*, T*> images;
};
} // namespace

Molecule::Molecule()
    : modelSerial(1), cryst1Seen(false), cell{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}, fileSize(0),
      experimentalMethod(DEFAULT_EXPERIMENTAL_METHOD), resolution(UNKNOWN_RESOLUTION)
{
}

// Delegating to the default constructor gives the scalar members their start values and empty
// lists, which copyDeep needs because it only adds.
Molecule::Molecule(const Molecule& other) : Molecule()
{
    copyDeep(other);
}

Molecule& Molecule::operator=(const Molecule& other)
{
    // Without this test a self-assignment would empty the very lists it is about to copy from.
    if (this == &other)
        return *this;
    removeEverything();
    copyDeep(other);
    return *this;
}

// Empties the lists only; the other members keep their values until copyDeep overwrites them.
// Chains go before the residues they list, and features and residues before the atoms they list.
void Molecule::removeEverything()
{
    features.removeAll();
    chains.removeAll();
    residues.removeAll();
    bonds.removeAll();
    atoms.removeAll();
    strings.removeAll();
}

// Works in two passes, because links run both ways (an atom names its residue, the residue lists
// its atoms) and no single order would have every target ready. The first pass makes a bare image
// of each object and notes its address, the second fills in values and translates links. The lists
// of this molecule must be empty on entry. A new member of Atom, Residue, Chain, ChemicalBond or
// PharmaFeature must be added here too, or copies lose it.
void Molecule::copyDeep(const Molecule& source)
{
    AddressMap<Atom> atomImages;
    AddressMap<Residue> residueImages;
    AddressMap<Chain> chainImages;
    AddressMap<ChemicalBond> bondImages;
    AddressMap<PharmaFeature> featureImages;

    forEachEntry(source.atoms, [&](const Atom& a) { atomImages.remember(&a, atoms.add(Atom(a.id))); });
    forEachEntry(source.residues, [&](const Residue& r) { residueImages.remember(&r, residues.add(Residue(r.id))); });
    forEachEntry(source.chains, [&](const Chain& c) { chainImages.remember(&c, chains.add(Chain(c.id))); });
    forEachEntry(source.bonds, [&](const ChemicalBond& b) { bondImages.remember(&b, bonds.add(ChemicalBond(b.id))); });
    // A feature's id is filled in further down, unlike the ids above, which are given on
    // construction.
    forEachEntry(source.features, [&](const PharmaFeature& f) { featureImages.remember(&f, features.add(PharmaFeature())); });

    forEachEntry(source.atoms, [&](const Atom& from) {
        Atom* to = atomImages.imageOf(&from);
        to->elementCode = from.elementCode;
        to->ball = from.ball;
        to->atomCode = from.atomCode;
        // Must follow the assignment of atomCode, which would otherwise overwrite the translated
        // feature list.
        featureImages.copyList(from.atomCode.features, to->atomCode.features);
        to->serial = from.serial;
        to->atomName = from.atomName;
        to->residue = residueImages.imageOf(from.residue);
        bondImages.copyList(from.bonds, to->bonds);
    });
    forEachEntry(source.residues, [&](const Residue& from) {
        Residue* to = residueImages.imageOf(&from);
        to->residueCode = from.residueCode;
        to->sequenceNumber = from.sequenceNumber;
        to->name = from.name;
        to->chain = chainImages.imageOf(from.chain);
        atomImages.copyList(from.atoms, to->atoms);
    });
    forEachEntry(source.chains, [&](const Chain& from) {
        Chain* to = chainImages.imageOf(&from);
        to->chainCode = from.chainCode;
        // The owner is this molecule, not the one the source chain points to.
        to->molecule = this;
        to->chainType = from.chainType;
        residueImages.copyList(from.residues, to->residues);
    });
    forEachEntry(source.bonds, [&](const ChemicalBond& from) {
        ChemicalBond* to = bondImages.imageOf(&from);
        to->bondType = from.bondType;
        to->firstAtom = atomImages.imageOf(from.firstAtom);
        to->secondAtom = atomImages.imageOf(from.secondAtom);
    });

    name = source.name;
    centre = source.centre;
    enclosingSphere = source.enclosingSphere;
    modelSerial = source.modelSerial;
    title = source.title;
    cryst1Seen = source.cryst1Seen;
    for (int i = 0; i < 6; ++i)
        cell[i] = source.cell[i];
    depositionDate = source.depositionDate;
    fileSize = source.fileSize;
    experimentalMethod = source.experimentalMethod;
    resolution = source.resolution;
    strings.copyFrom(source.strings);

    // Features come last: their centre and sphere are computed anew instead of copied, and by now
    // the atoms they list have received their balls.
    forEachEntry(source.features, [&](const PharmaFeature& from) {
        PharmaFeature* to = featureImages.imageOf(&from);
        to->id = from.id;
        to->featureCode = from.featureCode;
        to->subCode = from.subCode;
        atomImages.copyList(from.atoms, to->atoms);
        to->computeCenter();
        to->computeEnclosingSphere();
    });
}

// Every atom weighs the same, whatever its element or radius: two atoms at x = 0 and x = 3 give
// 1.5.
void Molecule::computeCenter()
{
    zq_Point3D sum;
    forEachEntry(atoms, [&](const Atom& atom) { sum = sum + atom.ball.centre; });
    const int count = entryCount(atoms);
    centre = count > 0 ? sum / count : zq_Point3D();
}

// The pointers lead straight into the atom list and are used only within this call, so no atom may
// be added or removed in between.
void Molecule::computeEnclosingSphere()
{
    std::vector<const Sphere*> balls;
    forEachEntry(atoms, [&](const Atom& atom) { balls.push_back(&atom.ball); });
    EnclosingSphereOfSpheres enclosing;
    enclosing.setSpheres(balls);
    // Without atoms, or with coordinates that are not finite, compute fails and the earlier
    // enclosing sphere stays in place.
    if (enclosing.compute())
        enclosingSphere = Sphere(enclosing.centre, enclosing.radius);
}

} // namespace GeometryTier
} // namespace Q
