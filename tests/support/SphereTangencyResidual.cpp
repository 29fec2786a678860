// Tangency residuals of spheres against balls in extended precision, so that the residual measures
// the solver and not the check.
#include "support/SphereTangencyResidual.h"

#include <algorithm>
#include <cmath>

long double sphereTangencyResidual(const Sphere& sphere, const Sphere& ball)
{
    const long double dx = (long double)sphere.centre.x - ball.centre.x;
    const long double dy = (long double)sphere.centre.y - ball.centre.y;
    const long double dz = (long double)sphere.centre.z - ball.centre.z;
    const long double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    const long double sum = (long double)sphere.radius + ball.radius;
    const long double scale = std::max({1.0L, distance, std::fabs(sum)});
    return std::fabs(distance - sum) / scale;
}
