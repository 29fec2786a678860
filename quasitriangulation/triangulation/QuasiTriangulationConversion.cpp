// The whole conversion of a Voronoi diagram of balls into its quasi-triangulation, with step times.
#include <ctime>

#include "foundation/ElapsedSeconds.h"
#include "quasitriangulation/triangulation/QuasiTriangulationCore.h"

namespace Q {
namespace CoreTier {

// Empties the object, builds the topology, then derives hull marks, world numbers, beta-spans and
// the sorted orders, timing the steps in four groups. Clearing drops the time slots, so they are
// sized again before any is written.
bool QuasiTriangulationCore::convertFromVoronoiDiagram(const BallSetVoronoiDiagramCore& vd)
{
    clear();
    getStepTimes().assign(STEP_COUNT, 0.0);

    std::clock_t start = std::clock();
    // On failure the earlier content is already gone and the later steps do not run.
    if (!buildFromVoronoiDiagram(vd)) {
        return false;
    }
    markHull();
    numberWorlds();
    getStepTimes()[STEP_BUILD_FROM_VORONOI] = secondsSince(start);

    start = std::clock();
    computeBetaSpans();
    getStepTimes()[STEP_BETA_SPANS] = secondsSince(start);

    start = std::clock();
    sortSimplexesByBeta();
    getStepTimes()[STEP_BETA_SORT] = secondsSince(start);

    start = std::clock();
    sortGenerators();
    getStepTimes()[STEP_SORT_GENERATORS] = secondsSince(start);

    std::vector<double>& times = getStepTimes();
    // The total is the sum of the four entries, not a separate measurement.
    times[STEP_TOTAL] = times[STEP_BUILD_FROM_VORONOI] + times[STEP_BETA_SPANS] + times[STEP_BETA_SORT] +
                        times[STEP_SORT_GENERATORS];
    return true;
}

}  // namespace CoreTier
}  // namespace Q
