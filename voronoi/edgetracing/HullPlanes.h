// The real balls of one tracing attempt, asked whether a plane that some of them touch bounds them all:
// a hull plane, as the planes of membrane dummy atoms and the sides of sheets are.
#pragma once

#include "foundation/zq_dList.h"
#include "voronoi/edgetracing/BallGenerator.h"

#include <array>
#include <map>

namespace Q {
namespace GeometryTier {

class HullPlanes {
public:
    // Asks the real balls (index 0 and up) of the list, as they lie when asked.
    explicit HullPlanes(const zq_dList<BallGenerator>& tracerBalls) : balls(tracerBalls) {}
    HullPlanes(const HullPlanes&) = delete;
    HullPlanes& operator=(const HullPlanes&) = delete;

    // Forgets the answers: the balls have moved (the perturbation of a new attempt).
    void forget() { answers.clear(); }

    // True when no ball reaches beyond the plane touching the three balls (unit normal and offset, the
    // outside where normal.x + offset > 0) by more than flatSagitta times the larger of 1 and its
    // centre's distance from the three over their span: balls moved within that width fix the plane only
    // so closely, and its tilt grows with the distance. The answer is kept for the three and the side.
    bool bounds(const BallGenerator* const three[3], const double plane[4]) const;

private:
    const zq_dList<BallGenerator>& balls;
    mutable std::map<std::array<int, 4>, bool> answers;
};

} // namespace GeometryTier
} // namespace Q
