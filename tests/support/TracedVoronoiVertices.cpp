// Test helper: edge-tracing construction through the core, and the vertices read back.
#include "support/TracedVoronoiVertices.h"

#include "support/BallSetFixtures.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

#include <algorithm>
#include <list>

using namespace Q::CoreTier;

// Builds Voronoi diagrams of balls by edge tracing and reduces them to ball ids and spheres that
// tests can compare. constructDiagram fills a core first; the readers then take vertices, closed
// edges and generator balls from it without changing it. The topology readers share
// incidentBallIds, whose ascending order lets them recognise a cell without generator from the
// first ids. tracingAttempts stands apart and runs a tracer of its own.
int constructDiagram(const std::vector<Sphere>& balls, BallSetVoronoiDiagramCore& core)
{
    return core.constructFromBalls(inputBallsOf(balls), BallSetVoronoiDiagramCore::BY_EDGE_TRACING);
}

int tracingAttempts(const std::vector<Sphere>& balls)
{
    Q::GeometryTier::ET_VoronoiDiagram3D tracer;
    for (std::size_t i = 0; i < balls.size(); ++i)
        tracer.addBall(balls[i], nullptr, static_cast<int>(i));
    return tracer.compute() == Q::GeometryTier::TracerState::ok ? tracer.getAttemptCount() : -1;
}

std::vector<Sphere> toSpheres(const std::vector<AtomBall>& balls)
{
    std::vector<Sphere> spheres;
    for (const AtomBall& b : balls)
        spheres.push_back(Sphere(b.x, b.y, b.z, b.r));
    return spheres;
}

namespace {

// Ids (ascending) of the generators of the cells around a vertex or an edge; -1 stands for a cell
// without generator.
template <class Entity>
std::vector<int> incidentBallIds(const Entity* entity)
{
    std::list<VCellCore*> cells;
    entity->getIncidentCells(cells);
    std::vector<int> ids;
    for (const VCellCore* cell : cells) {
        // A missing generator and one that is no ball both cast to null and so give -1.
        const BallGeneratorCore* generator = dynamic_cast<const BallGeneratorCore*>(cell->getGenerator());
        ids.push_back(generator == nullptr ? -1 : generator->getBallId());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

std::vector<TracedVertex> finiteVertices(const BallSetVoronoiDiagramCore& core)
{
    std::vector<TracedVertex> result;
    for (const PVertex* p : core.getEntityStore().getVertices()) {
        const VVertexCore* vertex = dynamic_cast<const VVertexCore*>(p);
        const std::vector<int> ids = incidentBallIds(vertex);
        // With ascending ids, a first id of 0 or more proves that all four are real: 0, 3, 5, 8 is
        // kept and -1, 3, 5, 8 skipped. The size test must come first, as it guards the index and
        // the copy below.
        if (ids.size() != 4 || ids[0] < 0)
            continue;
        TracedVertex traced;
        std::copy(ids.begin(), ids.end(), traced.balls.begin());
        traced.sphere = vertex->getTangentSphere();
        result.push_back(traced);
    }
    return result;
}

// Four balls can have two tangent spheres, so two vertices may share a quadruple and the set may
// be smaller than the list.
std::set<BallQuadruple> quadruplesOf(const std::vector<TracedVertex>& vertices)
{
    std::set<BallQuadruple> result;
    for (const TracedVertex& v : vertices)
        result.insert(v.balls);
    return result;
}

std::set<std::array<int, 3>> closedEdgeTriples(const BallSetVoronoiDiagramCore& core)
{
    std::set<std::array<int, 3>> result;
    for (const PEdge* p : core.getEntityStore().getEdges()) {
        if (!p->isClosed())
            continue;
        const std::vector<int> ids = incidentBallIds(dynamic_cast<const VEdgeCore*>(p));
        // Closed edges with a cell that has no ball generator are left out, as their first id is
        // -1.
        if (ids.size() == 3 && ids[0] >= 0)
            result.insert({ids[0], ids[1], ids[2]});
    }
    return result;
}

std::set<std::array<int, 3>> triplesAtInfinity(const BallSetVoronoiDiagramCore& core)
{
    std::set<std::array<int, 3>> result;
    for (const PVertex* p : core.getEntityStore().getVertices()) {
        const std::vector<int> ids = incidentBallIds(dynamic_cast<const VVertexCore*>(p));
        // Accepts exactly one cell without generator: -1, 2, 4, 9 gives the triple 2, 4, 9, while
        // -1, -1, 4, 9 is passed over. Vertices with the same triple merge into one entry.
        if (ids.size() == 4 && ids[0] == -1 && ids[1] >= 0)
            result.insert({ids[1], ids[2], ids[3]});
    }
    return result;
}

std::vector<Sphere> generatorBalls(const BallSetVoronoiDiagramCore& core)
{
    std::vector<Sphere> balls;
    for (const Generator* g : core.getGenerators()) {
        const BallGeneratorCore* generator = dynamic_cast<const BallGeneratorCore*>(g);
        if (generator == nullptr || generator->getBallId() < 0)
            continue;
        const int id = generator->getBallId();
        // Grows the list to reach the id, so the generators may come in any order: id 4 arriving
        // first makes five entries. An id that no generator has keeps a default Sphere if a higher
        // one exists.
        if (static_cast<int>(balls.size()) <= id)
            balls.resize(id + 1);
        balls[id] = generator->getBall();
    }
    return balls;
}
