// The unsigned angle between two vectors, snapped to 0 or pi when the vectors are (anti)parallel
// within 1e-6 of the cosine.
#pragma once

#include "foundation/zq_Point3D.h"

// In [0, pi]; 0 when either vector is zero.
double computeAngleBetweenVectors(const zq_Point3D& u, const zq_Point3D& v);
