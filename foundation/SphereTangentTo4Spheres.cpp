// Spheres tangent to four balls: three linear equations relative to a base ball plus one quadratic.
// The free variable is the first whose eliminating determinant is safely away from zero.
#include "foundation/SphereTangentTo4Spheres.h"

#include "foundation/QuadraticRoots.h"
#include "foundation/SphereSortingDescending.h"
#include "foundation/TangencyRefinement.h"

#include <algorithm>
#include <cmath>

namespace {
// A 3 x 3 determinant of the linear system within this of 0 cannot eliminate its three variables.
const double DETERMINANT_TOLERANCE = 1e-6;
// Four centres whose tetrahedron volume (as a determinant) is below this fraction of the determinant's
// permanent (the sum of the absolute values of its six products) are coplanar to within rounding: their
// circumcentre is noise. The rounding of the determinant stays below about 1.5e-15 of the permanent. The
// product of the edge lengths would not do as the measure: over centres nearly on one line every product
// of the determinant holds two of the small offsets from the line, and so does its rounding, while the
// edge lengths hold none. Six atoms of a helix on one line to within 1e-5 A over 108 A have a real tangent
// sphere (radius 4e8) whose determinant is 8.5e-15 of the edge product but 0.08 of its permanent; the
// edges of three of them run out to it, and without it the tracer went on past it to spheres that a
// further ball of the line reaches into.
const double COPLANAR_VOLUME_RATIO = 1e-14;

enum { X = 0, Y = 1, Z = 2, T = 3 };

double det3(const double a[3], const double b[3], const double c[3])
{
    return a[0] * (b[1] * c[2] - b[2] * c[1]) - b[0] * (a[1] * c[2] - a[2] * c[1]) + c[0] * (a[1] * b[2] - a[2] * b[1]);
}

// The sum of the absolute values of the six products of det3.
double permanent3(const double a[3], const double b[3], const double c[3])
{
    return std::fabs(a[0]) * (std::fabs(b[1] * c[2]) + std::fabs(b[2] * c[1])) +
           std::fabs(b[0]) * (std::fabs(a[1] * c[2]) + std::fabs(a[2] * c[1])) +
           std::fabs(c[0]) * (std::fabs(a[1] * b[2]) + std::fabs(a[2] * b[1]));
}


// A sphere whose distance to some ball's surface misses its radius by more than this fraction of the
// sizes involved is no solution: the elimination broke down (nearly collinear centres) and the
// refinement could not bring it back.
const double TANGENCY_TOLERANCE = 1e-7;

// Whether the sphere touches all four balls, to within the tangency tolerance.
bool touchesAll(const Sphere& sphere, const Sphere* const balls[4])
{
    for (int i = 0; i < 4; ++i) {
        const double reach = sphere.radius + balls[i]->radius;
        const double miss = sphere.centre.distance(balls[i]->centre) - reach;
        if (!(std::fabs(miss) <= TANGENCY_TOLERANCE * std::max(1.0, std::fabs(reach))))
            return false;
    }
    return true;
}

// Newton steps on the four tangency equations: a closed form solved through a small determinant
// loses digits that the refinement restores.
void polish(Sphere& sphere, const Sphere* const balls[4])
{
    const zq_Point3D centres[4] = {balls[0]->centre, balls[1]->centre, balls[2]->centre, balls[3]->centre};
    const double radii[4] = {balls[0]->radius, balls[1]->radius, balls[2]->radius, balls[3]->radius};
    refineTangentSphere(sphere.centre, sphere.radius, centres, radii, TangencyUnknowns::CentreAndRadius);
}

// Solves against the fourth ball as base. With pairOnly, when fewer than two roots give an external
// sphere, none is refined and 0 is returned.
int solveAgainstFourthBall(const Sphere* balls[4], Sphere out[2], bool pairOnly = false)
{
    const zq_Point3D& base = balls[3]->centre;
    const double baseRadius = balls[3]->radius;
    // Column v holds the coefficients of variable v in the three equations ai.p + di T = Ki.
    double columns[4][3];
    double K[3];
    for (int i = 0; i < 3; ++i) {
        const zq_Point3D a = balls[i]->centre - base;
        const double delta = balls[i]->radius - baseRadius;
        columns[X][i] = a.x;
        columns[Y][i] = a.y;
        columns[Z][i] = a.z;
        columns[T][i] = delta;
        K[i] = 0.5 * (dotProduct(a, a) - delta * delta);
    }
    // Candidate eliminations in order: the free variable and the three solved for (in column order).
    const int choices[4][4] = {{T, X, Y, Z}, {Z, X, Y, T}, {Y, X, T, Z}, {X, T, Y, Z}};
    for (const int* choice : choices) {
        const int freeVariable = choice[0];
        const int* solved = choice + 1;
        const double D = det3(columns[solved[0]], columns[solved[1]], columns[solved[2]]);
        if (std::fabs(D) <= DETERMINANT_TOLERANCE)
            continue;
        // Each variable as constant + slope * u of the free variable u, by Cramer's rule.
        double constant[4] = {0, 0, 0, 0};
        double slope[4] = {0, 0, 0, 0};
        slope[freeVariable] = 1.0;
        for (int j = 0; j < 3; ++j) {
            // Column j replaced by the right-hand side K - u * column(free).
            const double* replacedK[3] = {columns[solved[0]], columns[solved[1]], columns[solved[2]]};
            const double* replacedFree[3] = {columns[solved[0]], columns[solved[1]], columns[solved[2]]};
            replacedK[j] = K;
            replacedFree[j] = columns[freeVariable];
            constant[solved[j]] = det3(replacedK[0], replacedK[1], replacedK[2]) / D;
            slope[solved[j]] = -det3(replacedFree[0], replacedFree[1], replacedFree[2]) / D;
        }
        const double a = slope[X] * slope[X] + slope[Y] * slope[Y] + slope[Z] * slope[Z] - slope[T] * slope[T];
        const double b = 2.0 * (constant[X] * slope[X] + constant[Y] * slope[Y] + constant[Z] * slope[Z] -
                                constant[T] * slope[T]);
        const double c = constant[X] * constant[X] + constant[Y] * constant[Y] + constant[Z] * constant[Z] -
                         constant[T] * constant[T];
        const double leadingScale = slope[X] * slope[X] + slope[Y] * slope[Y] + slope[Z] * slope[Z] + slope[T] * slope[T];
        double roots[2];
        const int rootCount = solveQuadraticInFixedOrder(a, b, c, leadingScale, roots);
        Sphere candidates[2];
        int candidateCount = 0;
        for (int r = 0; r < rootCount; ++r) {
            double value[4];
            for (int v = 0; v < 4; ++v)
                value[v] = constant[v] + slope[v] * roots[r];
            // External tangency: the distances T + delta_i to all four centres must be positive. (With
            // the smallest ball as base this is T > 0 alone.)
            bool external = value[T] > 0.0;
            for (int i = 0; i < 3; ++i)
                external = external && value[T] + columns[T][i] > 0.0;
            if (!external)
                continue;
            const Sphere sphere(base + zq_Point3D(value[X], value[Y], value[Z]), value[T] - baseRadius);
            if (isFinite(sphere))
                candidates[candidateCount++] = sphere;
        }
        if (pairOnly && candidateCount < 2)
            return 0;
        int count = 0;
        for (int k = 0; k < candidateCount; ++k) {
            polish(candidates[k], balls);
            if (touchesAll(candidates[k], balls))
                out[count++] = candidates[k];
        }
        return count;
    }
    return 0;
}

// The solve on four balls in descending order.
int solveSorted(const Sphere* sorted[4], Sphere out[2])
{
    if (sorted[0]->radius == sorted[1]->radius && sorted[1]->radius == sorted[2]->radius &&
        sorted[3]->radius == sorted[2]->radius)
        return computeSphereTangentTo4EqualSpheres(*sorted[0], sorted[1]->centre, sorted[2]->centre, *sorted[3], out[0]);
    return solveAgainstFourthBall(sorted, out);
}
}

int computeSphereTangentTo4Spheres(const Sphere& s0, const Sphere& s1, const Sphere& s2, const Sphere& s3, Sphere out[2])
{
    const Sphere* sorted[4] = {&s0, &s1, &s2, &s3};
    sortFourSpherePointersDescending(sorted);
    return solveSorted(sorted, out);
}

int computeSphereTangentTo4SpheresWithSortedThree(const Sphere* const sortedThree[3], const Sphere& fourth,
                                                  Sphere out[2])
{
    // The fourth ball goes before the first of the three that is smaller than it.
    const Sphere* sorted[4];
    int next = 0;
    for (int i = 0; i < 3; ++i) {
        if (next == i && *sortedThree[i] < fourth)
            sorted[next++] = &fourth;
        sorted[next++] = sortedThree[i];
    }
    if (next == 3)
        sorted[next] = &fourth;
    return solveSorted(sorted, out);
}

int computeSphereTangentTo4SpheresUnsorted(const Sphere& s0, const Sphere& s1, const Sphere& s2, const Sphere& s3,
                                           Sphere out[2])
{
    const Sphere* balls[4] = {&s0, &s1, &s2, &s3};
    return solveAgainstFourthBall(balls, out);
}

int computeSpherePairTangentTo4SpheresUnsorted(const Sphere& s0, const Sphere& s1, const Sphere& s2, const Sphere& s3,
                                               Sphere out[2])
{
    const Sphere* balls[4] = {&s0, &s1, &s2, &s3};
    return solveAgainstFourthBall(balls, out, true);
}

int computeSphereTangentTo4EqualSpheres(const Sphere& s0, const zq_Point3D& c1, const zq_Point3D& c2, const Sphere& s3,
                                        Sphere& out)
{
    const zq_Point3D& origin = s3.centre;
    const zq_Point3D b[3] = {s0.centre - origin, c1 - origin, c2 - origin};
    // Bisector planes b_i . p = |b_i|^2 / 2, solved by Cramer's rule on the columns of the system.
    const double columnX[3] = {b[0].x, b[1].x, b[2].x};
    const double columnY[3] = {b[0].y, b[1].y, b[2].y};
    const double columnZ[3] = {b[0].z, b[1].z, b[2].z};
    const double k[3] = {0.5 * dotProduct(b[0], b[0]), 0.5 * dotProduct(b[1], b[1]), 0.5 * dotProduct(b[2], b[2])};
    const double D = det3(columnX, columnY, columnZ);
    if (D == 0.0 || std::fabs(D) <= COPLANAR_VOLUME_RATIO * permanent3(columnX, columnY, columnZ))
        return 0;
    const zq_Point3D p(det3(k, columnY, columnZ) / D, det3(columnX, k, columnZ) / D, det3(columnX, columnY, k) / D);
    const zq_Point3D centre = origin + p;
    Sphere sphere(centre, centre.distance(s0.centre) - s3.radius);
    if (!isFinite(sphere))
        return 0;
    const Sphere ball1(c1, s3.radius), ball2(c2, s3.radius);
    const Sphere* const balls[4] = {&s0, &ball1, &ball2, &s3};
    polish(sphere, balls);
    out = sphere;
    return 1;
}
