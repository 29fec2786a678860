// Test helper: hand-written beta-spans.
#include "support/BetaSpanOfStates.h"

#include <cfloat>

// One inner bound 2.0 gives the bounds -DBL_MAX, 2.0, DBL_MAX for two states; the sizes are not
// checked here.
Q::CoreTier::BetaSpan betaSpanOf(const std::vector<int>& states, const std::vector<double>& innerBounds)
{
    Q::CoreTier::BetaSpan span;
    span.states = states;
    span.bounds.push_back(-DBL_MAX);
    span.bounds.insert(span.bounds.end(), innerBounds.begin(), innerBounds.end());
    span.bounds.push_back(DBL_MAX);
    return span;
}
