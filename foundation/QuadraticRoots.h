// Roots of a quadratic a u^2 + b u + c = 0 computed without cancellation, written in a fixed order,
// with the linear root taken when the leading coefficient is negligible.
#pragma once

// Writes the finite roots in the order ((sqrt(D) - b) / (2a), (-b - sqrt(D)) / (2a)) and returns their
// count. Both roots come from q = -(b + sign(b) sqrt(D)) / 2 as q/a and c/q, so neither loses digits to
// cancellation. leadingScale is the size of the terms whose sum is a: when |a| is negligible against it
// the quadratic is taken as linear and its one root (the limit of the finite root) is written.
// A negative discriminant gives 0 roots; a double root is written twice.
int solveQuadraticInFixedOrder(double a, double b, double c, double leadingScale, double roots[2]);
