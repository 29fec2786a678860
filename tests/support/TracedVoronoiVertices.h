// Test helper: builds the Voronoi diagram of balls through the core's edge-tracing construction and
// reads its vertices back as ball quadruples (ball ids are the input positions).
#pragma once

#include "foundation/Sphere.h"
#include "support/AtomBallsFromPdb.h"
#include "support/VoronotaVertices.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"

#include <set>
#include <vector>

struct TracedVertex {
    BallQuadruple balls;
    Sphere sphere;
};

// Constructs the diagram of the balls (id = position) into core; returns the tracer's state.
int constructDiagram(const std::vector<Sphere>& balls, Q::CoreTier::BallSetVoronoiDiagramCore& core);
std::vector<Sphere> toSpheres(const std::vector<AtomBall>& balls);
// Traces the balls (id = position) under the current perturbation: the attempts the tracer needed, -1 when
// it failed.
int tracingAttempts(const std::vector<Sphere>& balls);

// Vertices whose four cells all have generators, with the generators' ids.
std::vector<TracedVertex> finiteVertices(const Q::CoreTier::BallSetVoronoiDiagramCore& core);
std::set<BallQuadruple> quadruplesOf(const std::vector<TracedVertex>& vertices);
// Ball triples (ascending) of the closed edges (circles without vertices) around three cells with generators.
std::set<std::array<int, 3>> closedEdgeTriples(const Q::CoreTier::BallSetVoronoiDiagramCore& core);
// Ball triples of the vertices that have the cell at infinity among their cells.
std::set<std::array<int, 3>> triplesAtInfinity(const Q::CoreTier::BallSetVoronoiDiagramCore& core);
// The generators' balls (with the perturbed centres the diagram was built on), by ball id.
std::vector<Sphere> generatorBalls(const Q::CoreTier::BallSetVoronoiDiagramCore& core);
