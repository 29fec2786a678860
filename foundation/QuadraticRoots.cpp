// Cancellation-free roots of a quadratic in the order the tangent solvers rely on.
// A leading coefficient lost in rounding noise means the second solution lies at infinity.
#include "foundation/QuadraticRoots.h"

#include <cmath>

namespace {
// A leading coefficient below this fraction of the size of its terms is rounding noise: the quadratic
// degenerates to a linear equation (its other root has gone to infinity).
const double NEGLIGIBLE_LEADING_RATIO = 1e-10;

int keepFinite(const double candidates[], int count, double roots[2])
{
    int kept = 0;
    for (int i = 0; i < count; ++i)
        if (std::isfinite(candidates[i]))
            roots[kept++] = candidates[i];
    return kept;
}
}

int solveQuadraticInFixedOrder(double a, double b, double c, double leadingScale, double roots[2])
{
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c))
        return 0;
    const double D = b * b - 4.0 * a * c;
    if (D < 0.0 || !std::isfinite(D))
        return 0;
    const double s = std::sqrt(D);
    const double q = b >= 0.0 ? -0.5 * (b + s) : 0.5 * (s - b);
    const bool linear = std::fabs(a) <= NEGLIGIBLE_LEADING_RATIO * std::fabs(leadingScale);
    if (linear) {
        if (q == 0.0)
            return 0;
        const double root = c / q;
        return keepFinite(&root, 1, roots);
    }
    if (q == 0.0) {
        // b = 0 and D = 0, hence c = 0: a double root at 0.
        const double zeros[2] = {0.0, 0.0};
        return keepFinite(zeros, 2, roots);
    }
    // For b >= 0, q/a is (-b - sqrt(D)) / (2a); for b < 0 it is (sqrt(D) - b) / (2a).
    const double ordered[2] = {b >= 0.0 ? c / q : q / a, b >= 0.0 ? q / a : c / q};
    return keepFinite(ordered, 2, roots);
}
