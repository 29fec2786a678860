// Test helper: traced Voronoi diagram of balls and its quasi-triangulation.
#include "support/QuasiTriangulationOfBalls.h"

#include <list>

#include "voronoi/cores/InputBall.h"

using namespace Q::CoreTier;

int buildQuasiTriangulationOfBalls(const std::vector<Sphere>& balls, BallSetVoronoiDiagramCore& vd,
                                   QuasiTriangulationCore& qt)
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
    qt.clear();
    qt.buildFromVoronoiDiagram(vd);
    qt.markHull();
    qt.numberWorlds();
    return state;
}
