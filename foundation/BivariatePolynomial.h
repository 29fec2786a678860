// A polynomial in x and y of total degree n: coefficient (j, k) multiplies x^j y^k, j + k <= n.
// The planar tangent-circle computation holds lines a x + b y + c = 0 as polynomials of degree 1.
#pragma once

#include <vector>

class BivariatePolynomial {
public:
    // n + 1 rows, row j holding n - j + 1 coefficients, all 0; a negative degree gives no rows.
    explicit BivariatePolynomial(short degree = 0);

    // n, the number of rows minus one (-1 when there are none).
    short getDegree() const { return static_cast<short>(coefficients.size()) - 1; }

    // Sum over j and k of coefficient(j, k) * x^j * y^k.
    double evaluate(const double& x, const double& y) const;

    // Row j, column k: the coefficient of x^j y^k. Owned by value: copies are deep and independent.
    std::vector<std::vector<double>> coefficients;
};
