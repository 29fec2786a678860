// Benchmark part: the voids at a probe radius from built structures: the void finder alone (cutting and
// flooding) and the whole voids computation with the measures of every void, each timed.
#pragma once

#include <vector>

namespace Q {
namespace CoreTier {
class BallSetVoronoiDiagramCore;
class QuasiTriangulationCore;
}  // namespace CoreTier
}  // namespace Q

struct VoidsTiming {
    double finderSeconds = 0.0;  // processor seconds of the void finder's run
    std::vector<double> finderSteps;  // its step times
    double seconds = 0.0;  // processor seconds of the whole computation, measures included
    int voids = 0;  // -1 when the measures of a void were refused
};

VoidsTiming timeVoids(Q::CoreTier::BallSetVoronoiDiagramCore& vd, Q::CoreTier::QuasiTriangulationCore& qt,
                      double probe);
