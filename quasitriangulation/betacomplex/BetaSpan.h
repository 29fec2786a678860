// The state of one quasi-triangulation simplex for every probe radius at once: consecutive
// half-open intervals [bounds[j], bounds[j+1]) of beta, each carrying a state code.
#pragma once

#include <vector>

namespace Q {
namespace CoreTier {

// State codes of a simplex in the beta-complex; 2 and 3 form its boundary, 4 its inside.
enum BetaState { BETA_EXTERIOR = 1, BETA_SINGULAR = 2, BETA_REGULAR = 3, BETA_INTERIOR = 4 };

class BetaSpan {
public:
    // One state per interval, in interval order.
    std::vector<int> states;
    // One bound more than states, from -DBL_MAX to +DBL_MAX, in the order the rules produced them.
    std::vector<double> bounds;

    bool isEmpty() const { return states.empty(); }

    // State of the first interval holding beta; exterior when the span is empty or no interval
    // holds beta (beta = +DBL_MAX or NaN).
    int stateAt(double beta) const;

    // Smallest beta at which the simplex is not exterior; -DBL_MAX for an empty span.
    double sortKey() const;

    // Replaces this span by the interval-wise combination of both spans. An empty span takes part
    // as exterior everywhere; merging two empty spans leaves this span empty.
    void merge(const BetaSpan& other);
};

} // namespace CoreTier
} // namespace Q
