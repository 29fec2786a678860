// An axis-aligned box that grows to hold a set of balls: the extent, centre and diagonal of the input of
// the incremental construction.
#pragma once

#include "foundation/Sphere.h"
#include "foundation/zq_Point3D.h"

class BoundingBox3D {
public:
    // An empty box: min corner at +1e38 and max corner at -1e38 in every coordinate, so that the first
    // extendBySphere sets both corners.
    BoundingBox3D();
    BoundingBox3D(const zq_Point3D& minimum, const zq_Point3D& maximum) : minCorner(minimum), maxCorner(maximum) {}

    zq_Point3D getCenter() const;
    // |maxCorner - minCorner|; 0 when the box is inverted (max below min by more than 1e-6 in a coordinate).
    double getDiagonalLength() const;
    // Grows the box, coordinate by coordinate, to hold the ball s.
    void extendBySphere(const Sphere& s);

    zq_Point3D minCorner;
    zq_Point3D maxCorner;
};
