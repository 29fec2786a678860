// Test helper: traced diagram and quasi-triangulation with spans.
#include "support/BetaComplexOfBalls.h"

#include <list>

#include "voronoi/cores/InputBall.h"

using namespace Q::CoreTier;

int buildBetaComplexOfBalls(const std::vector<Sphere>& balls, BallSetVoronoiDiagramCore& vd, QuasiTriangulationCore& qt)
{
    std::list<InputBall> input;
    for (std::size_t i = 0; i < balls.size(); ++i) {
        InputBall ball;
        ball.x = balls[i].centre.x;
        ball.y = balls[i].centre.y;
        ball.z = balls[i].centre.z;
        ball.r = balls[i].radius;
        ball.id = static_cast<int>(i);
        input.push_back(ball);
    }
    const int state = vd.constructFromBalls(input, BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
    if (state == BallSetVoronoiDiagramCore::CONSTRUCTION_OK)
        qt.convertFromVoronoiDiagram(vd);
    return state;
}
