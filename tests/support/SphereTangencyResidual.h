// Test helpers for tangent-sphere results: the tangency residual of a sphere against a ball, evaluated
// in long double.
#pragma once

#include "foundation/Sphere.h"

// | |p - c| - (R + r) | divided by max(1, |p - c|, |R + r|): how far the sphere (p, R) is from being
// externally tangent to the ball (c, r), relative to the lengths involved.
long double sphereTangencyResidual(const Sphere& sphere, const Sphere& ball);
