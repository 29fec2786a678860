// A pharmacophore feature record: a group of atoms with two codes, their centre and enclosing sphere.
// No reader fills these; they keep the model's full shape.
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"
#include "foundation/zq_dList.h"

namespace Q {
namespace GeometryTier {

class Atom;

class PharmaFeature {
public:
    int id;
    int featureCode;
    int subCode;
    zq_dList<Atom*> atoms;
    zq_Point3D centre;
    Sphere enclosingSphere;

    PharmaFeature();
    PharmaFeature(const PharmaFeature& other);
    PharmaFeature& operator=(const PharmaFeature& other);

    // Mean of the atom centres (the origin for a feature without atoms).
    void computeCenter();
    void computeEnclosingSphere();
};

} // namespace GeometryTier
} // namespace Q
