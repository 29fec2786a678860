// Exact orientation of four unit directions with symbolic perturbation by point identity: the
// predicate behind the local tetrahedralization, never undecided.
#pragma once

#include <cstdint>

#include "foundation/zq_Point3D.h"
#include "voronoi/exact/Int96.h"

namespace Q {
namespace GeometryTier {

// A direction scaled to integers: each coordinate times DIRECTION_SCALE, rounded to nearest.
struct ScaledDirection {
    int32_t x;
    int32_t y;
    int32_t z;
};

bool operator==(const ScaledDirection& a, const ScaledDirection& b);

// Unit directions become integers of at most 1e8 in magnitude.
const double DIRECTION_SCALE = 1e8;
// Largest accepted coordinate magnitude before scaling: unit vectors with room for round-off, and
// small enough that every scaled value stays below 2^27, which keeps the Int96 terms exact.
const double MAX_DIRECTION_COORDINATE = 1.25;
// Identities are perturbation parameters t in [0, MAX_PERTURBATION_IDENTITY]; t^3 must stay below
// 2^28 for the Int96 terms to be exact.
const int MAX_PERTURBATION_IDENTITY = 511;

// False (out untouched) when a coordinate is not finite or exceeds MAX_DIRECTION_COORDINATE.
bool scaleDirection(const zq_Point3D& direction, ScaledDirection& out);

// Point i of an orientation test is moved by eps (t_i, t_i^2, t_i^3), t_i its identity. The
// determinant of the rows (1, x, y, z) of the four moved points is a polynomial in eps; this is
// its coefficient of eps^k (k = 0 .. 3; any other k gives zero). Coefficient 0 is the determinant
// of the unmoved points; coefficient 3 is the Vandermonde determinant of the identities, non-zero
// when they are distinct.
Int96 orientationTerm(const ScaledDirection points[4], const int identities[4], int k);

// True when points[3] lies on the positive side of the triangle (points[0], points[1], points[2]),
// that is when the determinant of the rows (1, x, y, z) is positive for the perturbed points and
// every small enough eps. With distinct identities in range the answer is never a tie: swapping
// two points flips it, and rotating the triangle keeps it. Identities that repeat give false.
bool exactOrientation(const ScaledDirection points[4], const int identities[4]);

} // namespace GeometryTier
} // namespace Q
