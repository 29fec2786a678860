/*
 * Checks a step function from beta to a state number: lookup at and between its bounds, the key it
 * is sorted by, and the merge that changes one span in place. The spans are built from n states
 * and the n - 1 inner betas between them. A default-made span is empty and answers state 1.
 */
#include "quasitriangulation/betacomplex/BetaSpan.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/BetaSpanOfStates.h"

using Q::CoreTier::BetaSpan;

TEST(BetaSpan, LookupTable)
{
    // Each inner beta belongs to the interval above it: 0.99 still gives 2, while 1.0 already
    // gives 3.
    const BetaSpan span = betaSpanOf({1, 2, 3, 4}, {0.5, 1.0, 2.0});
    struct Case {
        double beta;
        int state;
    } cases[] = {
        {-DBL_MAX, 1}, {-1.0, 1}, {0.5, 2}, {0.99, 2}, {1.0, 3}, {1.999, 3}, {2.0, 4}, {1e300, 4},
        {DBL_MAX, 1},  {std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(span.stateAt(c.beta), c.state) << "beta " << c.beta;
    EXPECT_EQ(BetaSpan().stateAt(1.0), 1);
}

TEST(BetaSpan, SortKeyIsFirstBetaNotExterior)
{
    EXPECT_EQ(BetaSpan().sortKey(), -DBL_MAX);
    EXPECT_EQ(betaSpanOf({1, 3, 4}, {0.7, 1.2}).sortKey(), 0.7);
    EXPECT_EQ(betaSpanOf({2, 4}, {1.2}).sortKey(), -DBL_MAX);
}

TEST(BetaSpan, MergeCombinesElementaryIntervalsAndCollapsesRuns)
{
    // No single ranking of the states gives these results: 1 with 2 yields 1 and 2 with 4 yields
    // 2, yet 1 with 4 yields 4.
    struct Case {
        BetaSpan a, b;
        std::vector<int> states;
        std::vector<double> inner;
    } cases[] = {
        {betaSpanOf({1, 3}, {2}), betaSpanOf({1, 2, 4}, {1, 3}), {1, 3}, {2}},
        {betaSpanOf({1, 4}, {1}), betaSpanOf({1, 4}, {2}), {1, 4}, {1}},
        {betaSpanOf({2, 4}, {1}), betaSpanOf({1, 2}, {0.5}), {1, 2}, {0.5}},
        {betaSpanOf({1, 2, 4}, {1, 2}), BetaSpan(), {1, 4}, {2}},
    };
    for (Case& c : cases) {
        c.a.merge(c.b);
        const BetaSpan expected = betaSpanOf(c.states, c.inner);
        EXPECT_EQ(c.a.states, expected.states);
        EXPECT_EQ(c.a.bounds, expected.bounds);
    }
}

TEST(BetaSpan, MergeOfTwoEmptySpansStaysEmpty)
{
    BetaSpan span;
    span.merge(BetaSpan());
    EXPECT_TRUE(span.isEmpty());
    EXPECT_TRUE(span.bounds.empty());
}
