#include "quasitriangulation/betacomplex/BetaSpan.h"

#include <cfloat>
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using Q::CoreTier::BetaSpan;

namespace {

BetaSpan makeSpan(std::vector<int> states, std::vector<double> innerBounds)
{
    BetaSpan span;
    span.states = states;
    span.bounds.push_back(-DBL_MAX);
    span.bounds.insert(span.bounds.end(), innerBounds.begin(), innerBounds.end());
    span.bounds.push_back(DBL_MAX);
    return span;
}

} // namespace

TEST(BetaSpan, LookupTable)
{
    const BetaSpan span = makeSpan({1, 2, 3, 4}, {0.5, 1.0, 2.0});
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
    EXPECT_EQ(makeSpan({1, 3, 4}, {0.7, 1.2}).sortKey(), 0.7);
    EXPECT_EQ(makeSpan({2, 4}, {1.2}).sortKey(), -DBL_MAX);
}

TEST(BetaSpan, MergeCombinesElementaryIntervalsAndCollapsesRuns)
{
    struct Case {
        BetaSpan a, b;
        std::vector<int> states;
        std::vector<double> inner;
    } cases[] = {
        {makeSpan({1, 3}, {2}), makeSpan({1, 2, 4}, {1, 3}), {1, 3}, {2}},
        {makeSpan({1, 4}, {1}), makeSpan({1, 4}, {2}), {1, 4}, {1}},
        {makeSpan({2, 4}, {1}), makeSpan({1, 2}, {0.5}), {1, 2}, {0.5}},
        {makeSpan({1, 2, 4}, {1, 2}), BetaSpan(), {1, 4}, {2}},
    };
    for (Case& c : cases) {
        c.a.merge(c.b);
        const BetaSpan expected = makeSpan(c.states, c.inner);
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
