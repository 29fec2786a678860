// x to an integer power, with the square written out as a product (exact and fast).
#pragma once

#include <cmath>

inline double powerOf(double x, int n) { return n == 2 ? x * x : std::pow(x, n); }
