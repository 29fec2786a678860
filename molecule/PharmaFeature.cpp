// A pharmacophore feature record and its centre and enclosing sphere.
// Copies keep the same atom pointers; the molecule's deep copy remaps them.
#include "molecule/PharmaFeature.h"

#include "molecule/Atom.h"
#include "molecule/EnclosingSphereOfSpheres.h"
#include "molecule/ListWalk.h"

#include <vector>

namespace Q {
namespace GeometryTier {

PharmaFeature::PharmaFeature() : id(0), featureCode(0), subCode(0) {}

PharmaFeature::PharmaFeature(const PharmaFeature& other) : PharmaFeature()
{
    *this = other;
}

PharmaFeature& PharmaFeature::operator=(const PharmaFeature& other)
{
    if (this == &other)
        return *this;
    id = other.id;
    featureCode = other.featureCode;
    subCode = other.subCode;
    atoms.copyFrom(other.atoms);
    centre = other.centre;
    enclosingSphere = other.enclosingSphere;
    return *this;
}

void PharmaFeature::computeCenter()
{
    zq_Point3D sum;
    forEachEntry(atoms, [&](Atom* atom) { sum = sum + atom->ball.centre; });
    const int count = entryCount(atoms);
    centre = count > 0 ? sum / count : zq_Point3D();
}

void PharmaFeature::computeEnclosingSphere()
{
    std::vector<const Sphere*> balls;
    forEachEntry(atoms, [&](Atom* atom) { balls.push_back(&atom->ball); });
    EnclosingSphereOfSpheres enclosing;
    enclosing.setSpheres(balls);
    if (enclosing.compute())
        enclosingSphere = Sphere(enclosing.centre, enclosing.radius);
}

} // namespace GeometryTier
} // namespace Q
