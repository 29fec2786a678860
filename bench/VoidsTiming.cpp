// Benchmark part: timing of the voids computation.
#include "VoidsTiming.h"

#include <ctime>

#include "foundation/ElapsedSeconds.h"
#include "quasitriangulation/voids/ComputeVoids.h"
#include "quasitriangulation/voids/VoidCoreList.h"
#include "quasitriangulation/voids/VoidFinder.h"

// Runs the finder alone, then the whole computation from the start, so the second time is not an
// addition to the first.
VoidsTiming timeVoids(Q::CoreTier::BallSetVoronoiDiagramCore& vd, Q::CoreTier::QuasiTriangulationCore& qt,
                      double probe)
{
    VoidsTiming timing;
    auto* finder = new Q::GeometryTier::VoidFinder();
    std::clock_t start = std::clock();
    finder->run(vd, probe);
    timing.finderSeconds = secondsSince(start);
    // The step times are taken into the result before the finder is released.
    timing.finderSteps = finder->getStepTimes();
    finder->release();

    Q::GeometryTier::VoidCoreList* voids = nullptr;
    start = std::clock();
    Q::GeometryTier::computeVoids(voids, vd, qt, probe);
    timing.seconds = secondsSince(start);
    // No list is marked with -1, to tell it from a molecule with zero voids.
    if (voids == nullptr) {
        timing.voids = -1;
        return timing;
    }
    timing.voids = voids->size();
    voids->release();
    return timing;
}
