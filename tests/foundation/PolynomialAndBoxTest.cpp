// Bivariate polynomials against expanded closed forms, lines as degree-1 polynomials, copies; bounding boxes
// of balls, their centre and diagonal, and inverted boxes.
#include "foundation/BivariatePolynomial.h"
#include "foundation/BoundingBox3D.h"

#include <cmath>
#include <random>

#include <gtest/gtest.h>

TEST(BivariatePolynomial, ShapeOfTheCoefficientTriangle)
{
    const BivariatePolynomial cubic(3);
    EXPECT_EQ(cubic.getDegree(), 3);
    ASSERT_EQ(cubic.coefficients.size(), 4u);
    for (std::size_t j = 0; j < 4; ++j) {
        // coefficients[j][k] multiplies x^j y^k with j + k at most the degree, so row j of a cubic
        // has 4 - j entries: 4, 3, 2, 1.
        EXPECT_EQ(cubic.coefficients[j].size(), 4 - j);
        for (double c : cubic.coefficients[j]) {
            EXPECT_EQ(c, 0.0);
        }
    }
    EXPECT_EQ(cubic.evaluate(2.0, 3.0), 0.0);
    // Degree -1 is the polynomial without terms, which evaluates to 0.
    const BivariatePolynomial none(-1);
    EXPECT_EQ(none.getDegree(), -1);
    EXPECT_EQ(none.evaluate(1.0, 1.0), 0.0);
}

TEST(BivariatePolynomial, LineAndSquareOfASumAgainstClosedForms)
{
    // a x + b y + c with a = 2, b = -3, c = 5.
    BivariatePolynomial line(1);
    line.coefficients[0][0] = 5;
    line.coefficients[0][1] = -3;
    line.coefficients[1][0] = 2;
    // (x + 2y - 1)^2 = x^2 + 4xy + 4y^2 - 2x - 4y + 1.
    BivariatePolynomial square(2);
    // Row 0 holds the powers of y alone: 1 - 4y + 4y^2. Row 1 is multiplied by x and row 2 by x^2.
    square.coefficients[0] = {1, -4, 4};
    square.coefficients[1] = {-2, 4};
    square.coefficients[2] = {1};
    std::mt19937 engine(7);
    std::uniform_real_distribution<double> value(-5.0, 5.0);
    for (int trial = 0; trial < 100; ++trial) {
        const double x = value(engine);
        const double y = value(engine);
        EXPECT_NEAR(line.evaluate(x, y), 2 * x - 3 * y + 5, 1e-12);
        const double s = x + 2 * y - 1;
        // The allowed error grows with the value, and the added 1 keeps it above zero where s is
        // close to 0.
        EXPECT_NEAR(square.evaluate(x, y), s * s, 1e-10 * (1 + s * s));
    }
    EXPECT_EQ(square.evaluate(0.0, 0.0), 1.0);
}

TEST(BivariatePolynomial, CopiesAreIndependent)
{
    BivariatePolynomial original(1);
    original.coefficients[1][0] = 4;
    BivariatePolynomial copy(original);
    // Starts with a larger triangle, so the assignment has to replace the shape as well as the
    // values.
    BivariatePolynomial assigned(5);
    assigned = original;
    original.coefficients[1][0] = -1;
    EXPECT_EQ(copy.evaluate(1.0, 0.0), 4.0);
    EXPECT_EQ(assigned.evaluate(1.0, 0.0), 4.0);
    EXPECT_EQ(assigned.getDegree(), 1);
    BivariatePolynomial& alias = assigned;
    // Self-assignment must keep the coefficient 4, which gives 8 at x = 2.
    assigned = alias;
    EXPECT_EQ(assigned.evaluate(2.0, 0.0), 8.0);
}

TEST(BoundingBox3D, GrowsToHoldEveryBall)
{
    BoundingBox3D box;
    EXPECT_EQ(box.getDiagonalLength(), 0.0);
    box.extendBySphere(Sphere(0, 0, 0, 1));
    EXPECT_EQ(box.minCorner.x, -1.0);
    EXPECT_EQ(box.maxCorner.z, 1.0);
    EXPECT_NEAR(box.getDiagonalLength(), std::sqrt(12.0), 1e-15);
    box.extendBySphere(Sphere(4, 0, 0, 2));
    // This ball spans 0.5 to 1.5 on each axis and lies inside the box already, so no corner may
    // move.
    box.extendBySphere(Sphere(1, 1, 1, 0.5));
    EXPECT_EQ(box.minCorner.x, -1.0);
    EXPECT_EQ(box.maxCorner.x, 6.0);
    EXPECT_EQ(box.minCorner.y, -2.0);
    EXPECT_EQ(box.maxCorner.y, 2.0);
    const zq_Point3D centre = box.getCenter();
    EXPECT_EQ(centre.x, 2.5);
    EXPECT_EQ(centre.y, 0.0);
    // The sides are 7, 4 and 4, so the diagonal is sqrt(81) = 9.
    EXPECT_NEAR(box.getDiagonalLength(), std::sqrt(49.0 + 16.0 + 16.0), 1e-12);
}

TEST(BoundingBox3D, InvertedBoxesHaveNoDiagonal)
{
    struct Case {
        zq_Point3D minimum, maximum;
        // One axis with its maximum clearly below its minimum makes the whole diagonal 0, as with
        // -2e-6. An inversion of 5e-7 is tolerated and still adds its square, 25e-14, to the sum.
        double diagonal;
    } cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 5.0},
        {{0, 1, 0}, {1, 0.9, 1}, 0.0},
        {{0, 0, 0}, {-1, 1, 1}, 0.0},
        {{0, 0, 0}, {1, 1, -2e-6}, 0.0},
        {{0, 0, 0}, {3, 4, -5e-7}, std::sqrt(25.0 + 25e-14)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(BoundingBox3D(c.minimum, c.maximum).getDiagonalLength(), c.diagonal, 1e-15);
    }
}
