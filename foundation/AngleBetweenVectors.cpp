// The unsigned angle between two vectors with parallel and antiparallel vectors snapped to 0 and pi.
// A zero vector has no direction; it gives 0 instead of a non-finite value.
#include "foundation/AngleBetweenVectors.h"

#include <cmath>

namespace {
// Cosines within this of 1 or -1 count as parallel or antiparallel.
const double PARALLEL_COSINE_TOLERANCE = 1e-6;
}

double computeAngleBetweenVectors(const zq_Point3D& u, const zq_Point3D& v)
{
    const double lengthU = u.magnitude();
    const double lengthV = v.magnitude();
    if (lengthU == 0.0 || lengthV == 0.0)
        return 0.0;
    const double c = dotProduct(u / lengthU, v / lengthV);
    if (std::fabs(c - 1.0) <= PARALLEL_COSINE_TOLERANCE)
        return 0.0;
    if (std::fabs(c + 1.0) <= PARALLEL_COSINE_TOLERANCE)
        return 4.0 * std::atan(1.0);
    return std::acos(c);
}
