// Apollonius' problem for three circles in a plane: the circles externally tangent to all three.
// A circle is passed as a zq_Point3D (x, y, r): centre (x, y), radius r in the z field.
#pragma once

#include "foundation/zq_Point3D.h"

// Both solvers write up to two circles (x, y, r) to out and return their count (0, 1 or 2). They work
// relative to a base circle (a smallest one) and differ only in which circle they take as base when the
// two first radii are equal and below the third: the first takes c1, the second c2. A returned radius
// may be negative; no returned value is ever non-finite.
int computeCirclesTangentTo3Circles(const zq_Point3D& c0, const zq_Point3D& c1, const zq_Point3D& c2, zq_Point3D out[2]);
int computeCirclesTangentTo3Circles2(const zq_Point3D& c0, const zq_Point3D& c1, const zq_Point3D& c2, zq_Point3D out[2]);
