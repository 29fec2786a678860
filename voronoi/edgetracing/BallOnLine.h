// A ball seen along a line: the position of its centre on the line and its radius. The diagram of balls
// on one line is built from these pairs (position, radius) alone.
#pragma once

#include "foundation/zq_Point3D.h"
#include "voronoi/edgetracing/BallGenerator.h"

#include <vector>

namespace Q {
namespace GeometryTier {

struct BallOnLine {
    double t;
    double r;
    BallGenerator* ball;
};

// Centres within this of one line lie on it: three times the distance under which three centres count
// as collinear. A set only a little farther off its line has most of its triples collinear and tangent
// spheres of four balls (radius 1e6 and more) that come out flat or not by rounding, which the tracing
// cannot make agree; to that precision its diagram is the one of balls on the line. The perturbation of
// the centres (less than 2e-6 off the line) stays well inside.
const double collinearTolerance = 3.0 * CENTRE_COLLINEARITY_TOLERANCE;
// Neighbouring centres along the line must lie at least this far apart, so that the direction of the
// line, not the deviations from it, decides the face between them.
const double collinearSeparation = 1e-3;

// Sorts the balls by their position along the line (ties by ball number); false when two neighbours lie
// less than collinearSeparation apart or a position is not a number.
bool orderAlongLine(std::vector<BallOnLine>& line);

// The circle of spheres tangent to the balls p, q and s (positions along the line and radii), seen in
// the half-plane bounded by the line as one point: its spheres' radius rho; false when there is no such
// point above the line (the three points (t, r) on one line give none at a finite distance).
bool radiusOfCircleOfThree(const BallOnLine& p, const BallOnLine& q, const BallOnLine& s, double& rho);

// True when the spheres of the circle cannot be told from planes over the balls' span: the circle
// lies at infinity.
bool isFlatCircle(double rho, double span);

} // namespace GeometryTier
} // namespace Q
