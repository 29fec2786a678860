// An entry of the vertex dictionary: the four balls of a traced vertex in ascending address order,
// the vertex, and how many empty spheres the four balls have.
#pragma once

namespace Q {
namespace GeometryTier {

struct BallGenerator;
struct VDVertex;

struct VIDICItem {
    BallGenerator* balls[4] = {nullptr, nullptr, nullptr, nullptr};
    VDVertex* vertex = nullptr;
    // 1 means the four balls determine the vertex alone.
    short solutionCount = 0;
};

} // namespace GeometryTier
} // namespace Q
