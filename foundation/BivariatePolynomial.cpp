// Construction and evaluation of bivariate polynomials.
#include "foundation/BivariatePolynomial.h"

#include "foundation/powerOf.h"

// Lays the coefficients out as a triangle of shrinking rows and evaluates by summing the stored
// terms, each with its own powers of x and y.
BivariatePolynomial::BivariatePolynomial(short degree)
{
    for (int j = 0; j <= degree; ++j) {
        // Degree 2 gives rows of 3, 2 and 1 zeros.
        coefficients.push_back(std::vector<double>(static_cast<std::size_t>(degree - j) + 1, 0.0));
    }
}

double BivariatePolynomial::evaluate(const double& x, const double& y) const
{
    double value = 0.0;
    for (std::size_t j = 0; j < coefficients.size(); ++j) {
        for (std::size_t k = 0; k < coefficients[j].size(); ++k) {
            value += coefficients[j][k] * powerOf(x, static_cast<int>(j)) * powerOf(y, static_cast<int>(k));
        }
    }
    return value;
}
