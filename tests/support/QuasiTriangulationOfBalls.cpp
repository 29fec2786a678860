// Test helper: traced Voronoi diagram of balls and its quasi-triangulation.
#include "support/QuasiTriangulationOfBalls.h"

#include "support/BallSetFixtures.h"

using namespace Q::CoreTier;

// Traces the balls into vd and rebuilds qt from it whatever state the tracer returns, so a caller
// must test that state before relying on the triangulation.
int buildQuasiTriangulationOfBalls(const std::vector<Sphere>& balls, BallSetVoronoiDiagramCore& vd,
                                   QuasiTriangulationCore& qt)
{
    const int state = vd.constructFromBalls(inputBallsOf(balls), BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
    qt.clear();
    qt.buildFromVoronoiDiagram(vd);
    qt.markHull();
    qt.numberWorlds();
    return state;
}
