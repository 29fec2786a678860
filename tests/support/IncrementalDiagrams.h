// Test helper: the diagram of a ball set built by incremental insertion through the core, its four
// big-world balls, and the vertices of input balls that it is expected to hold: those whose empty
// sphere stays clear of the big world (which cuts the others off).
#pragma once

#include "foundation/Sphere.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

#include <vector>

// Constructs the diagram of the balls (id = position) into core; returns the construction's result.
int constructIncrementally(const std::vector<Sphere>& balls, Q::CoreTier::BallSetVoronoiDiagramCore& core);

// The balls of the generators without an input id (the big world).
std::vector<Sphere> bigWorldBalls(const Q::CoreTier::BallSetVoronoiDiagramCore& core);

// True when some ball reaches into the sphere.
bool reachesIntoSphere(const Sphere& sphere, const std::vector<Sphere>& balls);
