#include "foundation/QuadraticRoots.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(QuadraticRoots, FixedOrderLinearLimitAndRejections)
{
    struct Case {
        double a, b, c, leadingScale;
        int count;
        double roots[2];
    } cases[] = {
        // (sqrt(D) - b) / (2a) first, whatever the sign of b or a.
        {1, -3, 2, 1, 2, {2, 1}},
        {1, 3, 2, 1, 2, {-1, -2}},
        {-1, 3, -2, 1, 2, {1, 2}},
        {2, 0, -8, 2, 2, {2, -2}},
        {1, 0, 0, 1, 2, {0, 0}},
        {1, -2, 1, 1, 2, {1, 1}},
        {1, 0, 1, 1, 0, {0, 0}},
        // A leading coefficient that is rounding noise: only the finite root, the linear one.
        {0, 2, -4, 1, 1, {2, 0}},
        {1e-17, 2, -4, 1, 1, {2, 0}},
        {1e-17, -2, 4, 3, 1, {2, 0}},
        {0, 0, 1, 1, 0, {0, 0}},
        {0, 0, 0, 1, 0, {0, 0}},
        // Inputs that are not finite give nothing.
        {NAN, 1, 1, 1, 0, {0, 0}},
        {1, INFINITY, 1, 1, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        double roots[2] = {0, 0};
        const int count = solveQuadraticInFixedOrder(c.a, c.b, c.c, c.leadingScale, roots);
        ASSERT_EQ(count, c.count) << c.a << " " << c.b << " " << c.c;
        for (int i = 0; i < count; ++i)
            EXPECT_NEAR(roots[i], c.roots[i], 1e-12);
    }
}

TEST(QuadraticRoots, SmallRootKeepsItsDigits)
{
    // u^2 - 1e8 u + 1 = 0: the small root 1e-8 is lost by the textbook formula.
    double roots[2];
    ASSERT_EQ(solveQuadraticInFixedOrder(1, -1e8, 1, 1, roots), 2);
    EXPECT_NEAR(roots[0], 1e8, 1e-6);
    EXPECT_NEAR(roots[1], 1e-8, 1e-22);
}
