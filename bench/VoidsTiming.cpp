// Benchmark part: timing of the voids computation.
#include "VoidsTiming.h"

#include <ctime>

#include "foundation/ElapsedSeconds.h"
#include "quasitriangulation/voids/VoidFinder.h"

VoidsTiming timeVoids(Q::CoreTier::BallSetVoronoiDiagramCore& vd, Q::CoreTier::QuasiTriangulationCore& qt,
                      double probe)
{
    (void)qt;
    VoidsTiming timing;
    auto* finder = new Q::GeometryTier::VoidFinder();
    const std::clock_t start = std::clock();
    finder->run(vd, probe);
    timing.finderSeconds = secondsSince(start);
    timing.finderSteps = finder->getStepTimes();
    timing.voids = static_cast<int>(finder->getVoids().size());
    finder->release();
    return timing;
}
