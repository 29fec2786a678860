// Lookup, sort key and merge of beta-spans.
#include "quasitriangulation/betacomplex/BetaSpan.h"

#include <algorithm>
#include <cfloat>

namespace Q {
namespace CoreTier {

namespace {

// A walk over the intervals of one span that never moves back. A span that is exhausted before
// the elementary intervals end counts as interior from there on; an empty span counts as exterior.
class IntervalCursor {
public:
    explicit IntervalCursor(const BetaSpan& span) : span_(span), interval_(0) {}

    // Calls must come in ascending order, since the cursor keeps its place between them. The piece
    // asked about must not straddle a bound of the span; merge ensures this by cutting at every
    // bound of both spans.
    int stateOver(double lower, double upper)
    {
        if (span_.isEmpty())
            return BETA_EXTERIOR;
        const std::size_t count = span_.states.size();
        while (interval_ < count && !(span_.bounds[interval_] <= lower && span_.bounds[interval_ + 1] >= upper))
            ++interval_;
        return interval_ < count ? span_.states[interval_] : BETA_INTERIOR;
    }

private:
    const BetaSpan& span_;
    std::size_t interval_;
};

int combineStates(int a, int b)
{
    if (a == b)
        return a;
    if (a == BETA_REGULAR || b == BETA_REGULAR)
        return BETA_REGULAR;
    const int low = std::min(a, b);
    const int high = std::max(a, b);
    if (low == BETA_EXTERIOR && high == BETA_SINGULAR)
        return BETA_EXTERIOR;
    if (low == BETA_EXTERIOR && high == BETA_INTERIOR)
        return BETA_INTERIOR;
    // Only singular with interior is left here.
    return BETA_SINGULAR;
}

} // namespace

int BetaSpan::stateAt(double beta) const
{
    // Bounds may descend: with -DBL_MAX, 5, 3, DBL_MAX the middle interval holds nothing, and beta
    // 4 lies in the first and the last, so the first wins.
    for (std::size_t j = 0; j < states.size(); ++j) {
        if (bounds[j] <= beta && beta < bounds[j + 1])
            return states[j];
    }
    return BETA_EXTERIOR;
}

double BetaSpan::sortKey() const
{
    if (isEmpty())
        return -DBL_MAX;
    // Looks past one leading exterior interval only, so neighbouring intervals must not both be
    // exterior.
    return states[0] == BETA_EXTERIOR ? bounds[1] : bounds[0];
}

void BetaSpan::merge(const BetaSpan& other)
{
    if (isEmpty() && other.isEmpty())
        return;

    std::vector<double> cuts;
    cuts.reserve(bounds.size() + other.bounds.size() + 2);
    cuts.insert(cuts.end(), bounds.begin(), bounds.end());
    cuts.insert(cuts.end(), other.bounds.begin(), other.bounds.end());
    // An empty span brings no bounds, so the full range is added; repeated ends are dropped below.
    if (isEmpty() || other.isEmpty()) {
        cuts.push_back(-DBL_MAX);
        cuts.push_back(DBL_MAX);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());

    IntervalCursor mine(*this);
    IntervalCursor theirs(other);
    std::vector<int> mergedStates;
    std::vector<double> mergedBounds;
    for (std::size_t k = 0; k + 1 < cuts.size(); ++k) {
        const int state = combineStates(mine.stateOver(cuts[k], cuts[k + 1]), theirs.stateOver(cuts[k], cuts[k + 1]));
        // Equal neighbours fuse: exterior/regular/interior cut at 2 and 5, merged with
        // exterior/interior cut at 3, gives pieces 1, 3, 3, 4 and keeps only the cuts 2 and 5.
        if (mergedStates.empty() || mergedStates.back() != state) {
            mergedStates.push_back(state);
            mergedBounds.push_back(cuts[k]);
        }
    }
    mergedBounds.push_back(cuts.back());
    // Swapped only now, because the cursors read these vectors throughout the loop.
    states.swap(mergedStates);
    bounds.swap(mergedBounds);
}

} // namespace CoreTier
} // namespace Q
