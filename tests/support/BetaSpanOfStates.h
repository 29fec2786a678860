// Test helper: a beta-span written out by hand, its states and the bounds between them.
#pragma once

#include <vector>

#include "quasitriangulation/betacomplex/BetaSpan.h"

// The span whose i-th state holds between innerBounds[i - 1] and innerBounds[i] (the first from -DBL_MAX,
// the last up to DBL_MAX): states has one entry more than innerBounds.
Q::CoreTier::BetaSpan betaSpanOf(const std::vector<int>& states, const std::vector<double>& innerBounds);
