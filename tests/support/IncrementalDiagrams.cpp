// Test helper: incremental insertion through the core, and its big world read back.
#include "support/IncrementalDiagrams.h"

#include "support/BallSetFixtures.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>

using namespace Q::CoreTier;

int constructIncrementally(const std::vector<Sphere>& balls, BallSetVoronoiDiagramCore& core)
{
    return core.constructFromBalls(inputBallsOf(balls), BallSetVoronoiDiagramCore::BY_INCREMENTAL_INSERTION);
}

std::vector<Sphere> bigWorldBalls(const BallSetVoronoiDiagramCore& core)
{
    std::vector<Sphere> bigWorld;
    for (const Generator* g : core.getGenerators()) {
        const BallGeneratorCore* ball = dynamic_cast<const BallGeneratorCore*>(g);
        // A negative ball id marks a ball that did not come from the input; generators that are
        // not balls are passed over.
        if (ball != nullptr && ball->getBallId() < 0)
            bigWorld.push_back(ball->getBall());
    }
    return bigWorld;
}

bool reachesIntoSphere(const Sphere& sphere, const std::vector<Sphere>& balls)
{
    for (const Sphere& b : balls)
        if (sphere.centre.distance(b.centre) < sphere.radius + b.radius)
            return true;
    return false;
}

namespace {

template <class List>
int countLive(const List& entities)
{
    int live = 0;
    // Deleted entities stay in the store's lists and only carry a mark, so the size of a list is
    // not the number of live ones.
    for (const auto* entity : entities)
        live += entity->isDeleted() ? 0 : 1;
    return live;
}

} // namespace

LiveCounts liveCounts(const VoronoiDiagramCore& core)
{
    const VDEntityStore& store = core.getEntityStore();
    LiveCounts counts;
    counts.cells = countLive(store.getCells());
    counts.faces = countLive(store.getFaces());
    counts.loops = countLive(store.getLoops());
    counts.partialEdges = countLive(store.getPartialEdges());
    counts.edges = countLive(store.getEdges());
    counts.vertices = countLive(store.getVertices());
    return counts;
}

int countDeletedEntities(const VoronoiDiagramCore& core)
{
    const VDEntityStore& store = core.getEntityStore();
    const LiveCounts live = liveCounts(core);
    // Everything held in the six lists minus the live entities leaves the deleted ones.
    return static_cast<int>(store.getCells().size() + store.getFaces().size() + store.getLoops().size() +
                            store.getPartialEdges().size() + store.getEdges().size() + store.getVertices().size()) -
           (live.cells + live.faces + live.loops + live.partialEdges + live.edges + live.vertices);
}

CheckedBuild::CheckedBuild(const std::vector<Sphere>& balls, int inserted) : m_balls(balls), m_order(balls.size())
{
    // The order is fixed: the big world is made from the balls, the start topology from the big
    // world, and insertions need that topology.
    builder.createBigWorld(inputBallsOf(balls), bigWorld);
    builder.buildInitialTopology(bigWorld);
    std::iota(m_order.begin(), m_order.end(), 0);
    // m_order holds positions in the input, which serve as ball ids. The sort is stable, so balls
    // that compare equal keep their input order.
    std::stable_sort(m_order.begin(), m_order.end(),
                     [&balls](int a, int b) { return SphereExactDescendingOrder()(balls[a], balls[b]); });
    const std::size_t count = inserted < 0 ? balls.size() : static_cast<std::size_t>(inserted);
    // A failed insertion ends the loop. A count above the number of balls is harmless, because
    // insertNext returns false when the order is used up.
    while (m_next < count && insertNext()) {
    }
    while (inserted < 0 && failures == 0 && !m_deferred.empty()) {
        // The round works on a copy, because insert appends to m_deferred each ball that is put
        // off again.
        const std::vector<int> round = m_deferred;
        m_deferred.clear();
        for (int id : round)
            if (!insert(m_balls[id], id))
                return;
        // A round that inserted nothing would repeat without end. If 5 deferred balls shrink to 2,
        // another round follows; if those 2 are both deferred again, it is a fault, and the raised
        // failure count ends the loop.
        if (m_deferred.size() == round.size()) {
            firstFault = "deferred balls that no round inserts";
            ++failures;
        }
    }
}

bool CheckedBuild::insertNext()
{
    if (m_next >= m_order.size())
        return false;
    // The position moves on before the insertion, so a ball that failed or was deferred is not
    // taken again by the next call.
    const int id = m_order[m_next++];
    return insert(m_balls[id], id);
}

bool CheckedBuild::insert(const Sphere& ball, int id)
{
    BallGeneratorCore* generator = static_cast<BallGeneratorCore*>(builder.createGenerator());
    generator->setBall(ball);
    generator->setBallId(id);
    // Only Failed and an invalid structure return false. A deferred ball counts as success here
    // and waits in m_deferred for the constructor's later rounds.
    const Q::GeometryTier::InsertionOutcome outcome = builder.insertBallByTOI(generator);
    if (outcome == Q::GeometryTier::InsertionOutcome::Failed) {
        firstFault = "insertion of ball " + std::to_string(id) + " failed: " + builder.getFailure();
        ++failures;
        return false;
    }
    if (outcome == Q::GeometryTier::InsertionOutcome::Deferred) {
        // Nothing changed, and the generator has no cell until it is inserted again.
        m_deferred.push_back(id);
        return true;
    }
    // The whole diagram is validated after each ball, so a fault is reported with the ball whose
    // insertion first showed it.
    const TopologyCheck check = validate(builder, DiagramShape::Complete);
    if (!check.valid) {
        firstFault = "after ball " + std::to_string(id) + ": " + check.firstFault;
        ++failures;
        return false;
    }
    return true;
}

std::string checkEveryVertexSphere(const VoronoiDiagramCore& core, const std::vector<Sphere>& allBalls)
{
    for (const PVertex* p : core.getEntityStore().getVertices()) {
        const VVertexCore* v = dynamic_cast<const VVertexCore*>(p);
        const Sphere& sphere = v->getTangentSphere();
        // A radius of DBL_MAX marks the far vertices of the start topology, which have no real
        // sphere to test.
        if (v->isDeleted() || sphere.radius >= DBL_MAX)
            continue;
        // A NaN radius compares false with DBL_MAX, so it gets past the skip above and is caught
        // here.
        if (!std::isfinite(sphere.radius) || !std::isfinite(sphere.centre.magnitude()))
            return "vertex " + std::to_string(v->getId()) + " has a non-finite sphere";
        std::list<VCellCore*> cells;
        v->getIncidentCells(cells);
        std::vector<const Sphere*> own;
        for (const VCellCore* cell : cells)
            if (const BallGeneratorCore* g = dynamic_cast<const BallGeneratorCore*>(cell->getGenerator()))
                own.push_back(&g->getBall());
        // The tolerance is absolute for small spheres and grows with large ones: 1e-6 at radius
        // 0.3, but 5e-4 at radius 500, where the rounding of the coordinates is larger too.
        const double scale = std::max(1.0, sphere.radius);
        // The sphere touches the ball from outside, so the distance of the centres must equal the
        // sum of the two radii.
        for (const Sphere* ball : own)
            if (std::fabs(sphere.centre.distance(ball->centre) - ball->radius - sphere.radius) > 1e-6 * scale)
                return "vertex " + std::to_string(v->getId()) + " is not tangent to the ball of one of its cells";
        for (const Sphere& ball : allBalls) {
            bool isOwn = false;
            // The balls in allBalls may be copies of those in the generators, so they are also
            // compared by centre and radius. An exact duplicate of an own ball is thereby left out
            // as well.
            for (const Sphere* o : own)
                isOwn = isOwn || o == &ball || (o->centre.distance(ball.centre) == 0 && o->radius == ball.radius);
            // Touching is allowed, and so is an overlap within the tolerance. For a sphere of
            // radius 2 and a ball of radius 1, centres 2.9999990 apart pass and centres 2.99 apart
            // are a fault.
            if (!isOwn && sphere.centre.distance(ball.centre) < sphere.radius + ball.radius - 1e-6 * scale)
                return "the sphere of vertex " + std::to_string(v->getId()) + " holds part of another ball";
        }
    }
    return "";
}

std::string checkEveryEdgeSample(const VoronoiDiagramCore& core, const std::vector<Sphere>& allBalls)
{
    for (const PEdge* p : core.getEntityStore().getEdges()) {
        const VEdgeCore* e = dynamic_cast<const VEdgeCore*>(p);
        if (e->isDeleted() || e->touchesUnbounded())
            continue;
        const std::vector<BallGeneratorCore*> own = getBallGeneratorsOfEdge(e);
        // The sampling below needs the three balls that define the edge's curve, so edges with any
        // other number of ball generators are left out.
        if (own.size() != 3)
            continue;
        Q::GeometryTier::EdgeFrame frame;
        const bool oriented = frame.setFromEdge(*e);
        std::vector<Sphere> samples;
        // A closed edge is sampled all round without end points, whatever setFromEdge returned; an
        // open one needs the frame set from it and runs between the centres of its two vertex
        // spheres.
        if (e->isClosed()) {
            frame.sampleClosedEdge(samples);
        } else if (oriented) {
            const VVertexCore* start = dynamic_cast<const VVertexCore*>(e->getStartVertex());
            const VVertexCore* end = dynamic_cast<const VVertexCore*>(e->getEndVertex());
            frame.sampleEdge(start->getTangentSphere().centre, end->getTangentSphere().centre, samples);
        }
        for (const Sphere& sample : samples)
            for (const Sphere& ball : allBalls) {
                bool isOwn = false;
                // Own balls touch each sample by construction, so rounding alone could make them
                // seem to overlap; they are recognised by equal centre and radius.
                for (const BallGeneratorCore* g : own)
                    isOwn = isOwn || (g->getBall().centre.distance(ball.centre) == 0 && g->getBall().radius == ball.radius);
                // Same tolerance rule as in checkEveryVertexSphere, here with the radius of the
                // sample.
                const double scale = std::max(1.0, sample.radius);
                if (!isOwn && sample.centre.distance(ball.centre) < sample.radius + ball.radius - 1e-6 * scale)
                    return "a sample of edge " + std::to_string(e->getId()) + (e->isClosed() ? " (closed)" : "") +
                           " holds part of another ball";
            }
    }
    return "";
}
