// A generator ball of the edge tracer: the ball, its number in the tracer's ball list, its cell and
// the caller's pointer and number. Virtual balls (initial-vertex search, fallback box) are negative.
#pragma once

#include "foundation/Sphere.h"

namespace Q {
namespace GeometryTier {

struct VDCell;
class HullPlanes;

// Numbers of real balls start at 0; -1 is the cell at infinity; virtual balls are -2 and below.
const int lowestRealBallIndex = -1;

struct BallGenerator {
    Sphere ball;
    int index = -1;
    VDCell* cell = nullptr;
    void* user = nullptr;
    int id = -1;
    short visitMark = 0;
    // Tells whether a plane bounds all the real balls of the tracer that holds this one (none for virtual
    // balls): the flat tangent spheres ask it.
    const HullPlanes* hullPlanes = nullptr;

    BallGenerator() = default;
    BallGenerator(const Sphere& generatorBall, int ballIndex, void* userPointer, int userId)
        : ball(generatorBall), index(ballIndex), user(userPointer), id(userId)
    {
    }

    bool isReal() const { return index >= lowestRealBallIndex; }
};

} // namespace GeometryTier
} // namespace Q
