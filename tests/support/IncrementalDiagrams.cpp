// Test helper: incremental insertion through the core, and its big world read back.
#include "support/IncrementalDiagrams.h"

#include "support/BallSetFixtures.h"
#include "voronoi/cores/BallGeneratorCore.h"

using namespace Q::CoreTier;

int constructIncrementally(const std::vector<Sphere>& balls, BallSetVoronoiDiagramCore& core)
{
    return core.constructFromBalls(inputBallsOf(balls), BallSetVoronoiDiagramCore::BY_INCREMENTAL_INSERTION);
}

std::vector<Sphere> bigWorldBalls(const BallSetVoronoiDiagramCore& core)
{
    std::vector<Sphere> bigWorld;
    for (const Generator* g : core.getGenerators()) {
        const BallGeneratorCore* ball = dynamic_cast<const BallGeneratorCore*>(g);
        if (ball != nullptr && ball->getBallId() < 0)
            bigWorld.push_back(ball->getBall());
    }
    return bigWorld;
}

bool reachesIntoSphere(const Sphere& sphere, const std::vector<Sphere>& balls)
{
    for (const Sphere& b : balls)
        if (sphere.centre.distance(b.centre) < sphere.radius + b.radius)
            return true;
    return false;
}
