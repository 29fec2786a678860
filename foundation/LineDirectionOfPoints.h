// The unit direction of the line through three collinear points, defined also when two or all three
// of them coincide.
#pragma once

#include "foundation/zq_Point3D.h"

// unit(p2 - p1), unless p1 and p2 lie within 1e-6 of each other: then the unit direction of the longest
// difference of the three points, or (0, 0, 1) when all three coincide.
zq_Point3D lineDirectionOfPoints(const zq_Point3D& p1, const zq_Point3D& p2, const zq_Point3D& p3);
