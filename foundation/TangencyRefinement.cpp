// Newton steps on the tangency equations |p - c_i| - (R + r_i) = 0 with a small pivoted solve.
// Only steps that lower the largest residual are kept; a sphere whose residuals are already at the
// rounding level of its coordinates is left as it is (no step could improve it).
#include "foundation/TangencyRefinement.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {
// A few Newton steps take a solution with half its digits to full precision.
const int MAX_NEWTON_STEPS = 3;
// Residuals below this fraction of the magnitudes involved are rounding noise.
const double ROUNDING_RESIDUAL = 1e-13;

struct Layout {
    int unknownCount;
    bool moveZ;
    bool moveRadius;
};

Layout layoutOf(TangencyUnknowns unknowns)
{
    switch (unknowns) {
    case TangencyUnknowns::CentreInPlaneAndRadius:
        return {3, false, true};
    case TangencyUnknowns::Centre:
        return {3, true, false};
    case TangencyUnknowns::CentreAndRadius:
        return {4, true, true};
    }
    return {3, true, false};
}

// The residuals |p - c_i| - (R + r_i) and the largest of their absolute values.
double residuals(const zq_Point3D& centre, double radius, const zq_Point3D centres[], const double radii[], int count,
                 double F[4])
{
    double largest = 0.0;
    for (int i = 0; i < count; ++i) {
        F[i] = centre.distance(centres[i]) - (radius + radii[i]);
        largest = std::max(largest, std::fabs(F[i]));
    }
    return largest;
}

// Whether every residual |p - c_i| - (R + r_i) is at most the bound, decided without square roots:
// |d - t| = |d^2 - t^2| / (d + t) <= |d^2 - t^2| / t for a distance d >= 0 and a reach t > 0.
bool residualsBelow(double bound, const zq_Point3D& centre, double radius, const zq_Point3D centres[],
                    const double radii[], int count)
{
    for (int i = 0; i < count; ++i) {
        const zq_Point3D offset = centre - centres[i];
        const double reach = radius + radii[i];
        if (!(reach > 0.0) || !(std::fabs(dotProduct(offset, offset) - reach * reach) <= bound * reach))
            return false;
    }
    return true;
}

// The magnitude of the numbers a residual is computed from: coordinates and distances.
double residualScale(const zq_Point3D& centre, double radius, const double radii[], int count)
{
    double scale = std::max({1.0, std::fabs(centre.x), std::fabs(centre.y), std::fabs(centre.z)});
    for (int i = 0; i < count; ++i)
        scale = std::max(scale, std::fabs(radius + radii[i]));
    return scale;
}

// Solves J delta = rhs (n x n, n <= 4) by elimination with partial pivoting; false when singular.
bool solveSmallSystem(double J[4][4], double rhs[4], int n, double delta[4])
{
    for (int p = 0; p < n; ++p) {
        int pivot = p;
        for (int j = p + 1; j < n; ++j)
            if (std::fabs(J[j][p]) > std::fabs(J[pivot][p]))
                pivot = j;
        if (J[pivot][p] == 0.0)
            return false;
        std::swap(J[p], J[pivot]);
        std::swap(rhs[p], rhs[pivot]);
        for (int j = p + 1; j < n; ++j) {
            const double factor = J[j][p] / J[p][p];
            for (int k = p; k < n; ++k)
                J[j][k] -= factor * J[p][k];
            rhs[j] -= factor * rhs[p];
        }
    }
    for (int i = n - 1; i >= 0; --i) {
        double sum = rhs[i];
        for (int k = i + 1; k < n; ++k)
            sum -= J[i][k] * delta[k];
        delta[i] = sum / J[i][i];
    }
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(delta[i]))
            return false;
    return true;
}
}

void refineTangentSphere(zq_Point3D& centre, double& radius, const zq_Point3D centres[], const double radii[],
                         TangencyUnknowns unknowns)
{
    const Layout layout = layoutOf(unknowns);
    const int n = layout.unknownCount;
    double F[4];
    if (residualsBelow(ROUNDING_RESIDUAL * residualScale(centre, radius, radii, n), centre, radius, centres, radii, n))
        return;
    double largest = residuals(centre, radius, centres, radii, n, F);
    for (int step = 0; step < MAX_NEWTON_STEPS && largest > 0.0; ++step) {
        double J[4][4];
        double rhs[4];
        for (int i = 0; i < n; ++i) {
            const zq_Point3D offset = centre - centres[i];
            const double distance = offset.magnitude();
            if (distance == 0.0)
                return;
            int column = 0;
            J[i][column++] = offset.x / distance;
            J[i][column++] = offset.y / distance;
            if (layout.moveZ)
                J[i][column++] = offset.z / distance;
            if (layout.moveRadius)
                J[i][column++] = -1.0;
            rhs[i] = -F[i];
        }
        double delta[4];
        if (!solveSmallSystem(J, rhs, n, delta))
            return;
        zq_Point3D movedCentre = centre;
        double movedRadius = radius;
        int column = 0;
        movedCentre.x += delta[column++];
        movedCentre.y += delta[column++];
        if (layout.moveZ)
            movedCentre.z += delta[column++];
        if (layout.moveRadius)
            movedRadius += delta[column++];
        double movedF[4];
        const double movedLargest = residuals(movedCentre, movedRadius, centres, radii, n, movedF);
        if (!(movedLargest < largest))
            return;
        centre = movedCentre;
        radius = movedRadius;
        largest = movedLargest;
        std::copy(movedF, movedF + n, F);
    }
}
