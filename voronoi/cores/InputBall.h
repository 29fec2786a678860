// One ball handed to the construction of a Voronoi diagram of balls: centre, radius, the atom's record
// (user data) and the atom's serial.
#pragma once

namespace Q {
namespace CoreTier {

struct InputBall {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double r = 0.0;
    void* userData = nullptr;
    int id = 0;
};

}  // namespace CoreTier
}  // namespace Q
