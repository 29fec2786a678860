// Test helper: the diagram of a ball set built by incremental insertion, through the core or step by
// step with the validator after every insertion; its four big-world balls, which cut off the empty
// spheres that reach into them; the live and deleted entities of its store.
#pragma once

#include "foundation/Sphere.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/incremental/TOI_VoronoiDiagram3D.h"

#include <list>
#include <string>
#include <vector>

// Constructs the diagram of the balls (id = position) into core; returns the construction's result.
int constructIncrementally(const std::vector<Sphere>& balls, Q::CoreTier::BallSetVoronoiDiagramCore& core);

// The balls of the generators without an input id (the big world).
std::vector<Sphere> bigWorldBalls(const Q::CoreTier::BallSetVoronoiDiagramCore& core);

// True when some ball reaches into the sphere.
bool reachesIntoSphere(const Sphere& sphere, const std::vector<Sphere>& balls);

// The entities of a diagram that are not marked deleted.
struct LiveCounts {
    int cells = 0, faces = 0, loops = 0, partialEdges = 0, edges = 0, vertices = 0;
};
LiveCounts liveCounts(const Q::CoreTier::VoronoiDiagramCore& core);
// Entities marked deleted that the store still holds.
int countDeletedEntities(const Q::CoreTier::VoronoiDiagramCore& core);

// The construction step by step, as constructByTOI runs it, with the structure validator after every
// insertion. The generators are made one at a time, in insertion order, so that every generator has its
// cell when the validator runs.
struct CheckedBuild {
    Q::GeometryTier::TOI_VoronoiDiagram3D builder;
    std::list<Q::CoreTier::BallGeneratorCore*> bigWorld;
    std::string firstFault;
    int failures = 0;

    // The big world around the balls and its start topology, then the first `inserted` balls in the
    // construction's order (larger radius first, then larger x, y, z); all of them when inserted < 0,
    // the deferred ones again at the end as the construction does.
    explicit CheckedBuild(const std::vector<Sphere>& balls, int inserted = -1);
    // Inserts the next ball in that order; false when there is none or when the insertion or the
    // validator fails.
    bool insertNext();
    // Inserts a ball outside that order, with the id given.
    bool insert(const Sphere& ball, int id);

private:
    std::vector<Sphere> m_balls;
    std::vector<int> m_order;
    std::size_t m_next = 0;
    std::vector<int> m_deferred;
};

// Every vertex but the far ones of the start topology: tangent to the balls of its four cells and
// overlapped by no other ball, big-world balls included. Returns the first fault, empty when none.
std::string checkEveryVertexSphere(const Q::CoreTier::VoronoiDiagramCore& core, const std::vector<Sphere>& allBalls);
// Every edge of three balls that does not reach infinity, sampled along its arc (a closed edge all
// round): overlapped by no ball but its three, big-world balls included. Faults that leave every vertex
// right, such as a closed edge that a ball swallowed whole, show here. Returns the first fault.
std::string checkEveryEdgeSample(const Q::CoreTier::VoronoiDiagramCore& core, const std::vector<Sphere>& allBalls);
