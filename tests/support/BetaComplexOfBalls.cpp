// Test helper: traced diagram and quasi-triangulation with spans.
#include "support/BetaComplexOfBalls.h"

#include "support/BallSetFixtures.h"

using namespace Q::CoreTier;

// The conversion runs only after a successful trace; on any other state qt stays as the caller
// passed it, so check the state before querying it.
int buildBetaComplexOfBalls(const std::vector<Sphere>& balls, BallSetVoronoiDiagramCore& vd, QuasiTriangulationCore& qt)
{
    const int state = vd.constructFromBalls(inputBallsOf(balls), BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
    if (state == BallSetVoronoiDiagramCore::CONSTRUCTION_OK)
        qt.convertFromVoronoiDiagram(vd);
    return state;
}
