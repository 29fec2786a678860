// Test helper: structures of ball sets for the voids tests.
#include "support/VoidsOfBalls.h"

#include <list>

#include "support/AtomBallsFromPdb.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/VCellCore.h"

using namespace Q::CoreTier;

int buildStructuresOfBalls(const std::vector<Sphere>& balls, BallSetVoronoiDiagramCore& vd, QuasiTriangulationCore& qt)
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

std::set<int> ballIdsOfPart(const Q::GeometryTier::SubVoronoiDiagram& part)
{
    std::set<int> ids;
    std::list<VCellCore*> cells;
    part.getDiagram()->getCells(cells);
    for (const VCellCore* cell : cells) {
        const auto* generator = dynamic_cast<const BallGeneratorCore*>(cell->getGenerator());
        if (generator != nullptr)
            ids.insert(generator->getBallId());
    }
    return ids;
}

std::vector<Sphere> proteinBallsOf(const std::string& fileName)
{
    std::vector<Sphere> balls;
    for (const AtomBall& atom : readAtomBallsFromPdb(testDataPath(fileName)))
        balls.push_back(Sphere(atom.x, atom.y, atom.z, atom.r));
    return balls;
}
