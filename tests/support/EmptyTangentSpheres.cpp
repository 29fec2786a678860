// Test helper: the brute-force search over all quadruples of balls for empty tangent spheres.
#include "support/EmptyTangentSpheres.h"

#include "foundation/SphereTangentTo4Spheres.h"

#include <algorithm>
#include <cmath>

double largestOverlap(const std::vector<Sphere>& balls, const BallQuadruple& quadruple, const Sphere& sphere)
{
    // With no ball besides the four this value is returned as it is, so their sphere passes any
    // ordinary emptiness tolerance.
    double largest = -1e300;
    for (int i = 0; i < static_cast<int>(balls.size()); ++i) {
        if (std::find(quadruple.begin(), quadruple.end(), i) != quadruple.end())
            continue;
        // Radii 1 and 1 at distance 1.5 overlap by 0.5; at distance 3 the result is -1, a gap.
        const double overlap = sphere.radius + balls[i].radius - sphere.centre.distance(balls[i].centre);
        largest = std::max(largest, overlap);
    }
    return largest;
}

double tangencyResidual(const std::vector<Sphere>& balls, const BallQuadruple& quadruple, const Sphere& sphere)
{
    double residual = 0.0;
    for (int i : quadruple) {
        // The gap is signed, so a tangent sphere of negative radius is compared correctly with a
        // ball that its centre lies inside.
        const double gap = sphere.centre.distance(balls[i].centre) - balls[i].radius;
        residual = std::max(residual, std::fabs(gap - sphere.radius));
    }
    return residual;
}

std::multimap<BallQuadruple, Sphere> findEmptyTangentSpheres(const std::vector<Sphere>& balls, double emptinessTolerance)
{
    std::multimap<BallQuadruple, Sphere> result;
    const int n = static_cast<int>(balls.size());
    // Ascending indices visit each quadruple once and give sorted keys; fewer than four balls
    // yield an empty result.
    for (int a = 0; a < n; ++a)
        for (int b = a + 1; b < n; ++b)
            for (int c = b + 1; c < n; ++c)
                for (int d = c + 1; d < n; ++d) {
                    Sphere spheres[2];
                    const int m = computeSphereTangentTo4Spheres(balls[a], balls[b], balls[c], balls[d], spheres);
                    const BallQuadruple q = {a, b, c, d};
                    // Both solutions of a quadruple may be empty, and each is then stored under
                    // the same key.
                    for (int i = 0; i < m; ++i)
                        if (largestOverlap(balls, q, spheres[i]) <= emptinessTolerance)
                            result.emplace(q, spheres[i]);
                }
    return result;
}
