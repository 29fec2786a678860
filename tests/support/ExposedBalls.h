// Test helper, an independent brute force for the buried balls of a union: whether some point of a
// ball's sphere lies outside every other ball, all radii grown by a probe radius.
#pragma once

#include "foundation/Sphere.h"

#include <vector>

enum class BallExposure { exposed, covered, undecided };

// One entry per ball. The part of a sphere that no other ball covers, when not empty, has on its border a
// point where the sphere meets two others, or a whole circle where it meets one other; so the farthest
// that any such point (and one point of every circle, and one of the sphere) keeps from the balls that
// do not pass through it decides the ball. Undecided when that distance is within the tolerance of 0: a
// contact that a perturbation of the centres may settle either way. Cost: for every ball, the pairs of
// balls meeting it times the balls meeting it.
std::vector<BallExposure> exposureOfBalls(const std::vector<Sphere>& balls, double beta, double tolerance);
