// A floating-point filter on the scaled integers, then the exact coefficients of the perturbed
// orientation determinant, one at a time, until one is not zero.
#include "voronoi/exact/ExactOrientation.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// The filter's six products of integers below 2^28 carry a rounding error far below this share of
// the largest product; a sum larger than that share has the exact sign.
const double ORIENTATION_FILTER_BOUND = 18 * 1e-7;

const int PERTURBED_COORDINATES = 3;
const int POINTS_PER_TEST = 4;

// Determinant of the rows (1, a, b, c) of four points, as the alternating sum of the 3x3 minors.
Int96 determinantWithUnitColumn(const Int96 rows[POINTS_PER_TEST][3])
{
    return det3x3(rows[1], rows[2], rows[3]) + (-det3x3(rows[0], rows[2], rows[3])) +
           det3x3(rows[0], rows[1], rows[3]) + (-det3x3(rows[0], rows[1], rows[2]));
}

// Sign of the unperturbed determinant when double arithmetic decides it safely, else 0.
int filteredOrientationSign(const ScaledDirection p[POINTS_PER_TEST])
{
    const double ax = double(p[1].x) - p[0].x, ay = double(p[1].y) - p[0].y, az = double(p[1].z) - p[0].z;
    const double bx = double(p[2].x) - p[0].x, by = double(p[2].y) - p[0].y, bz = double(p[2].z) - p[0].z;
    const double dx = double(p[3].x) - p[0].x, dy = double(p[3].y) - p[0].y, dz = double(p[3].z) - p[0].z;
    const double products[6] = {ax * by * dz, -ax * bz * dy, -ay * bx * dz, ay * bz * dx, az * bx * dy, -az * by * dx};
    double sum = 0;
    double largest = 0;
    for (double product : products) {
        sum += product;
        largest = std::max(largest, std::fabs(product));
    }
    if (std::fabs(sum) > largest * ORIENTATION_FILTER_BOUND)
        return sum > 0 ? 1 : -1;
    return 0;
}

bool identitiesUsable(const int identities[POINTS_PER_TEST])
{
    for (int i = 0; i < POINTS_PER_TEST; ++i) {
        if (identities[i] < 0 || identities[i] > MAX_PERTURBATION_IDENTITY)
            return false;
        for (int j = i + 1; j < POINTS_PER_TEST; ++j)
            if (identities[i] == identities[j])
                return false;
    }
    return true;
}

} // namespace

bool operator==(const ScaledDirection& a, const ScaledDirection& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

bool scaleDirection(const zq_Point3D& direction, ScaledDirection& out)
{
    const double coordinates[3] = {direction.x, direction.y, direction.z};
    for (double c : coordinates)
        if (!std::isfinite(c) || std::fabs(c) > MAX_DIRECTION_COORDINATE)
            return false;
    out.x = static_cast<int32_t>(std::lround(direction.x * DIRECTION_SCALE));
    out.y = static_cast<int32_t>(std::lround(direction.y * DIRECTION_SCALE));
    out.z = static_cast<int32_t>(std::lround(direction.z * DIRECTION_SCALE));
    return true;
}

Int96 orientationTerm(const ScaledDirection points[POINTS_PER_TEST], const int identities[POINTS_PER_TEST], int k)
{
    Int96 term;
    if (k < 0 || k > PERTURBED_COORDINATES)
        return term;
    // Multilinearity in the columns: the eps^k coefficient sums the determinants in which exactly
    // k of the x, y, z columns are replaced by the perturbation columns t, t^2, t^3.
    for (int mask = 0; mask < (1 << PERTURBED_COORDINATES); ++mask) {
        int replaced = 0;
        for (int c = 0; c < PERTURBED_COORDINATES; ++c)
            replaced += (mask >> c) & 1;
        if (replaced != k)
            continue;
        Int96 rows[POINTS_PER_TEST][3];
        for (int i = 0; i < POINTS_PER_TEST; ++i) {
            const int32_t t = identities[i];
            const int32_t perturbation[3] = {t, t * t, t * t * t};
            const int32_t coordinate[3] = {points[i].x, points[i].y, points[i].z};
            for (int c = 0; c < PERTURBED_COORDINATES; ++c)
                rows[i][c] = Int96(((mask >> c) & 1) ? perturbation[c] : coordinate[c]);
        }
        term = term + determinantWithUnitColumn(rows);
    }
    return term;
}

bool exactOrientation(const ScaledDirection points[POINTS_PER_TEST], const int identities[POINTS_PER_TEST])
{
    if (!identitiesUsable(identities))
        return false;
    const int filtered = filteredOrientationSign(points);
    if (filtered != 0)
        return filtered > 0;
    for (int k = 0; k <= PERTURBED_COORDINATES; ++k) {
        const int sign = orientationTerm(points, identities, k).signum();
        if (sign != 0)
            return sign > 0;
    }
    return false;
}

} // namespace GeometryTier
} // namespace Q
