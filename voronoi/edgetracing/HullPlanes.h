// The real balls of one tracing attempt, asked whether a plane that some of them touch bounds them all:
// a hull plane, as the planes of membrane dummy atoms and the sides of sheets are.
#pragma once

#include "foundation/zq_Point3D.h"
#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/BallGroups.h"

namespace Q {
namespace GeometryTier {

class HullPlanes {
public:
    // Asks the groups of the tracer's real balls, as they lie when asked.
    explicit HullPlanes(const BallGroups& tracerBallGroups) : groups(tracerBallGroups) {}
    HullPlanes(const HullPlanes&) = delete;
    HullPlanes& operator=(const HullPlanes&) = delete;

    // True when no ball reaches beyond the plane touching the three balls (unit normal and offset, the
    // outside where normal.x + offset > 0) by more than flatSagitta times the larger of 1 and its
    // centre's distance from the three over their span: balls moved within that width fix the plane only
    // so closely, and its tilt grows with the distance.
    bool bounds(const BallGenerator* const three[3], const double plane[4]) const;

private:
    bool anyBallBeyond(const zq_Point3D& normal, double offset, const zq_Point3D& origin, double span) const;

    const BallGroups& groups;
};

} // namespace GeometryTier
} // namespace Q
