// The core of the edge tracer: the first Voronoi vertex of four real balls, and the tracing of
// every edge from a known vertex to its end vertex (new, known, at infinity or degenerate).
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "foundation/SphereSortingDescending.h"
#include "foundation/SphereTangentTo4Spheres.h"
#include "foundation/TangentPlaneOf3Spheres.h"
#include "voronoi/edgetracing/EdgeArcEnclosure.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"
#include "voronoi/edgetracing/PseudoAngle.h"
#include "voronoi/exact/T3D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <optional>
#include <utility>

namespace Q {
namespace GeometryTier {

namespace {

// Two centres closer than this in every coordinate are one point (zq_Point3D equality).
const double pointTolerance = 1e-6;
// Bound on the repeated queries with an improved best sphere (each query marks what it finds,
// so the repetition ends by itself; the bound only guards against a broken grid).
const int maxRefinements = 64;
// Face i of a tetrahedron (q0, q1, q2, q3), opposite vertex i, in the order its balls form a gate.
const int tetrahedronFace[4][3] = {{1, 3, 2}, {0, 2, 3}, {0, 3, 1}, {0, 1, 2}};
// Relative size (against the product of the row lengths) below which three plane conditions
// count as dependent.
const double dependentRowsTolerance = 1e-12;

double dot(const zq_Point3D& a, const zq_Point3D& b)
{
    return dotProduct(a, b);
}

// The point X of the plane normal . X = offset that is equidistant from t0, t1 and t2 (Cramer's
// rule); false when the three conditions are not independent.
bool computeEquidistantPointOnPlane(const zq_Point3D& normal, double offset, const zq_Point3D& t0,
                                    const zq_Point3D& t1, const zq_Point3D& t2, zq_Point3D& out)
{
    const zq_Point3D a = t1 - t0;
    const zq_Point3D b = t2 - t0;
    const double rhs[3] = {offset, (dot(t1, t1) - dot(t0, t0)) / 2.0, (dot(t2, t2) - dot(t0, t0)) / 2.0};
    const zq_Point3D rows[3] = {normal, a, b};
    const double det = dot(rows[0], crossProduct(rows[1], rows[2]));
    const double scale = normal.magnitude() * a.magnitude() * b.magnitude();
    if (!(std::fabs(det) > scale * dependentRowsTolerance))
        return false;
    // Solution = (rhs0 (r1 x r2) + rhs1 (r2 x r0) + rhs2 (r0 x r1)) / det.
    const zq_Point3D c12 = crossProduct(rows[1], rows[2]);
    const zq_Point3D c20 = crossProduct(rows[2], rows[0]);
    const zq_Point3D c01 = crossProduct(rows[0], rows[1]);
    out = (rhs[0] * c12 + rhs[1] * c20 + rhs[2] * c01) / det;
    return isFinite(out);
}

bool isSameSphere(const Sphere& a, const Sphere& b)
{
    return a.centre.x == b.centre.x && a.centre.y == b.centre.y && a.centre.z == b.centre.z && a.radius == b.radius;
}

// A ball whose surface is this far from a sphere's is clearly apart from it, far above the rounding
// of tangent spheres.
const double clearGap = 1e-6;

bool isClearlyApart(const Sphere& ball, const Sphere& sphere)
{
    const double reach = ball.radius + sphere.radius + clearGap;
    const zq_Point3D d = ball.centre - sphere.centre;
    return reach < 0.0 || dot(d, d) > reach * reach;
}

// Whether a ball of a batch that overlaps a sphere of the edge at or beyond the best one can be
// passed over. The edge's spheres that such a ball overlaps form one stretch of the edge (the ball
// touches at most two of them), which reaches that queried sphere. When the ball is clearly apart
// from both the start vertex's sphere and the best sphere, the stretch begins beyond the best
// sphere, and so do all of the ball's tangent spheres: none can come first or tie.
bool cannotPrecedeBest(const Gate& gate, const Sphere& ball)
{
    return gate.candidates.size > 0 && isClearlyApart(ball, gate.bestSphere) &&
           isClearlyApart(ball, gate.startVertex->sphere);
}

// How far a ball's surface lies outside a sphere's (negative when the ball reaches into it).
double gapBetween(const Sphere& ball, const Sphere& sphere)
{
    return ball.centre.distance(sphere.centre) - ball.radius - sphere.radius;
}

enum class NearOrder { before, after, tied };

// Orders the tangent sphere s of ball k against the gate's candidates, whose spheres lie within the
// tie tolerance of it. Of two such spheres on the edge the one met first is the one whose ball the
// other ball has not reached yet, while its own ball already reaches into the later sphere. The
// perturbation of the centres sets such spheres apart far beyond their rounding, and the choice must
// follow the balls: a degenerate vertex made of spheres that are apart picks a split of its own,
// which the spheres traced next around it need not agree with. Only spheres that no ball tells apart
// are one vertex.
NearOrder orderAmongNearCandidates(const Gate& gate, const BallGenerator* k, const Sphere& s)
{
    bool beforeAll = true;
    zq_dListNode<GateCandidate>* node = gate.candidates.first;
    for (int i = 0; i < gate.candidates.size; ++i, node = node->next) {
        const double intoCandidate = gapBetween(k->ball, node->entity.second);
        const double candidateInto = gapBetween(node->entity.first->ball, s);
        if (intoCandidate > vertexQueryTolerance && candidateInto < -vertexQueryTolerance)
            return NearOrder::after;
        beforeAll = beforeAll && intoCandidate < -vertexQueryTolerance && candidateInto > vertexQueryTolerance;
    }
    return beforeAll ? NearOrder::before : NearOrder::tied;
}

void startCandidates(Gate& gate, BallGenerator* k, const Sphere& s, double key, int solutionCount)
{
    gate.candidates.removeAll();
    gate.candidates.add(GateCandidate(k, s));
    gate.bestKey = key;
    gate.bestSphere = s;
    gate.solutionCount = static_cast<short>(solutionCount);
}

// Offers the tangent sphere s of the gate's balls and ball k, with its search key, to the gate: it
// starts the candidates, replaces them when its key is smaller, and when it nearly coincides with the
// best sphere it comes before them, after them or joins them as the balls order it.
// solutionCount is the number of tangent spheres the solve returned.
void offerCandidate(Gate& gate, BallGenerator* k, const Sphere& s, double key, int solutionCount)
{
    if (gate.candidates.size == 0) {
        startCandidates(gate, k, s, key, solutionCount);
    } else if (s.centre.distance(gate.bestSphere.centre) <= gate.tieTolerance) {
        switch (orderAmongNearCandidates(gate, k, s)) {
        case NearOrder::before:
            startCandidates(gate, k, s, key, solutionCount);
            break;
        case NearOrder::after:
            break;
        case NearOrder::tied:
            gate.candidates.add(GateCandidate(k, s));
            if (s.radius > gate.bestSphere.radius)
                gate.bestSphere = s;
            break;
        }
    } else if (key < gate.bestKey) {
        startCandidates(gate, k, s, key, solutionCount);
    }
}

// True when the gate's best sphere is flat over the gate's balls and its candidates: its vertex
// lies at infinity.
bool isFlatBestSphere(const Gate& gate)
{
    std::vector<const BallGenerator*> balls(gate.balls, gate.balls + 3);
    zq_dListNode<GateCandidate>* node = gate.candidates.first;
    for (int i = 0; i < gate.candidates.size; ++i, node = node->next)
        balls.push_back(node->entity.first);
    return isFlatTangentSphere(gate.bestSphere, balls);
}

// The sorted numbers of three balls and k.
std::array<int, 4> quadrupleKey(BallGenerator* const three[3], const BallGenerator* k)
{
    std::array<int, 4> key = {three[0]->index, three[1]->index, three[2]->index, k->index};
    std::sort(key.begin(), key.end());
    return key;
}

// True when the gate's best sphere lies on the part of an unbounded edge that comes in towards the
// plane of its balls' centres: the edge's spheres shrink all the way from the start vertex to it.
bool liesBeforeCrossing(const Gate& gate)
{
    return (gate.edgeType == EdgeType::parabolic || gate.edgeType == EdgeType::straight) &&
           dotProduct(gate.direction, gate.bestSphere.centre - gate.crossingSpheres[0].centre) < 0.0;
}

} // namespace

VDVertex* ET_VoronoiDiagram3D::createVertex(bool atInfinity, const Sphere& sphere)
{
    return vertices.add(VDVertex(vertices.size, atInfinity, sphere));
}

void ET_VoronoiDiagram3D::enqueueOrFail(zq_dList<Gate>& queue, const Gate& gate, bool atFront)
{
    if (enqueueGate(queue, gate, atFront) == nullptr)
        state = TracerState::degenerate;
}

bool ET_VoronoiDiagram3D::createFirstVertex(BallGenerator* const b[4], const Sphere& sphere, VIDIC& vidic,
                                            zq_dList<Gate>& queue)
{
    VDVertex* vertex = createVertex(false, sphere);
    enqueueOrFail(queue, Gate(b[0], b[1], b[2], b[3], vertex), false);
    enqueueOrFail(queue, Gate(b[0], b[2], b[3], b[1], vertex), false);
    enqueueOrFail(queue, Gate(b[0], b[3], b[1], b[2], vertex), false);
    enqueueOrFail(queue, Gate(b[2], b[1], b[3], b[0], vertex), false);
    vidic.insert(b[0], b[1], b[2], b[3], vertex);
    return state == TracerState::ok;
}

bool ET_VoronoiDiagram3D::startTracingAtVertex(BallGenerator* b0, BallGenerator* b1, BallGenerator* b2,
                                               BallGenerator* k, const Sphere& sphere, VIDIC& vidic,
                                               zq_dList<Gate>& queue)
{
    VDVertex* vertex = createVertex(false, sphere);
    enqueueOrFail(queue, Gate(b2, b1, b0, k, vertex), false);
    enqueueOrFail(queue, Gate(k, b0, b1, b2, vertex), false);
    enqueueOrFail(queue, Gate(k, b1, b2, b0, vertex), false);
    enqueueOrFail(queue, Gate(k, b2, b0, b1, vertex), false);
    vidic.insert(b0, b1, b2, k, vertex);
    return state == TracerState::ok;
}

bool ET_VoronoiDiagram3D::isEmptySphere(const Sphere& sphere, BallGenerator* const fourBalls[4])
{
    for (int i = 0; i < 4; ++i)
        markBall(fourBalls[i]);
    const bool empty = collectOverlappingBalls(sphere).empty();
    clearMarks();
    return empty;
}

bool ET_VoronoiDiagram3D::findInitialVertex(VIDIC& vidic, zq_dList<Gate>& queue)
{
    VIDIC localVidic(31);
    zq_dList<Gate> localQueue;

    const zq_Point3D extent = boundingBoxMax - boundingBoxMin;
    // A box without extent (one ball of radius 0) still needs the virtual balls apart from it.
    const double d = std::max(1.0, std::max(extent.x, std::max(extent.y, extent.z)));
    const zq_Point3D c = boundingBoxMin - zq_Point3D(d, d, d);
    const zq_Point3D offsets[4] = {zq_Point3D(2, 0, 0), zq_Point3D(0, 2, 0), zq_Point3D(0, 0, 2), zq_Point3D()};
    BallGenerator* virtualBalls[4];
    for (int i = 0; i < 4; ++i) {
        const int index = -2 - i;
        BallGenerator* ball = balls.addHead(BallGenerator(Sphere(c + offsets[i], 1.0), index, nullptr, -1));
        VDCell* cell = cells.addHead(VDCell(index, ball));
        ball->cell = cell;
        virtualBalls[i] = ball;
    }
    const Sphere firstSphere(c + zq_Point3D(1, 1, 1), std::sqrt(3.0) - 1.0);
    createFirstVertex(virtualBalls, firstSphere, localVidic, localQueue);

    bool found = false;
    Sphere keptSphere;
    BallGenerator* keptBalls[4] = {nullptr, nullptr, nullptr, nullptr};
    while (localQueue.size > 0 && state == TracerState::ok) {
        if (vertices.size > vertexLimit) {
            state = TracerState::degenerate;
            break;
        }
        Gate gate = takeFirstGate(localQueue);
        gate.computeEdgeConic();
        searchEndVertex(gate, localVidic);
        if (state != TracerState::ok)
            break;
        if (gate.candidates.size == 1) {
            BallGenerator* k = gate.candidates.first->entity.first;
            BallGenerator* four[4] = {gate.balls[0], gate.balls[1], gate.balls[2], k};
            bool allReal = true;
            for (BallGenerator* ball : four)
                allReal = allReal && ball->index >= 0;
            // The local diagram around the virtual balls is only a guide: a vertex found through
            // it is taken when its sphere is empty.
            if (allReal && isEmptySphere(gate.candidates.first->entity.second, four)) {
                found = true;
                keptSphere = gate.candidates.first->entity.second;
                std::copy(four, four + 4, keptBalls);
                break;
            }
        }
        closeGate(nullptr, localVidic, localQueue, gate);
    }

    localQueue.removeAll();
    localVidic.clear();
    for (int i = 0; i < 4; ++i) {
        cells.popFront();
        balls.popFront();
    }
    removeTracedTopology();

    if (state == TracerState::degenerate || !found)
        return false;
    state = TracerState::ok;
    return startTracingAtVertex(keptBalls[0], keptBalls[1], keptBalls[2], keptBalls[3], keptSphere, vidic, queue);
}

bool ET_VoronoiDiagram3D::traceEdges(VDLoop* loop, VIDIC& vidic, zq_dList<Gate>& queue)
{
    while (queue.size > 0) {
        if (vertices.size > vertexLimit) {
            state = TracerState::degenerate;
            return false;
        }
        Gate gate = takeFirstGate(queue);
        gate.computeEdgeConic();
        searchEndVertex(gate, vidic);
        closeGate(loop, vidic, queue, gate);
        if (state != TracerState::ok)
            return false;
    }
    return true;
}

void ET_VoronoiDiagram3D::closeGate(VDLoop* loop, VIDIC& vidic, zq_dList<Gate>& queue, Gate& gate)
{
    if (state != TracerState::ok)
        return;
    if (gate.candidates.size == 0)
        endEdgeAtInfinity(loop, gate);
    else if (gate.candidates.size == 1)
        endEdgeAtVertex(loop, vidic, queue, gate);
    else if (!reachSplitVertex(loop, vidic, queue, gate))
        handleDegenerateVertex(loop, vidic, queue, gate);
}

// A degenerate vertex met again: the edge ends at the split vertex that waits for it.
bool ET_VoronoiDiagram3D::reachSplitVertex(VDLoop* loop, VIDIC& vidic, zq_dList<Gate>& queue, Gate& gate)
{
    zq_dListNode<GateCandidate>* node = gate.candidates.first;
    for (int i = 0; i < gate.candidates.size; ++i, node = node->next) {
        VIDICItem* item =
            vidic.find(gate.balls[0], gate.balls[1], gate.balls[2], node->entity.first, gate.bestSphere.centre);
        if (item == nullptr)
            continue;
        VDVertex* vertex = item->vertex;
        Gate* pending = vertex->findPendingGateOfSameEdge(gate);
        if (pending == nullptr || vertex->getEdgeCount() >= VDVertex::edgeSlotCount)
            continue;
        withdrawGate(queue, pending);
        createEdge(loop, gate, vertex);
        return true;
    }
    return false;
}

// ---- candidate searches ------------------------------------------------------------------

void ET_VoronoiDiagram3D::markBall(BallGenerator* ball)
{
    if (ball != nullptr && ball->visitMark == 0) {
        ball->visitMark = 1;
        markedBalls.push_back(ball);
    }
}

void ET_VoronoiDiagram3D::rememberMarks(const Bucket::Batch& batch)
{
    markedBalls.insert(markedBalls.end(), batch.begin(), batch.end());
}

void ET_VoronoiDiagram3D::clearMarks()
{
    for (BallGenerator* ball : markedBalls)
        ball->visitMark = 0;
    markedBalls.clear();
}

const Bucket::Batch& ET_VoronoiDiagram3D::collectOverlappingBalls(const Sphere& sphere)
{
    searchBatch.clear();
    bucket.collectOverlapping(searchBatch, sphere, reachToleranceOf(sphere));
    rememberMarks(searchBatch);
    return searchBatch;
}

void ET_VoronoiDiagram3D::selectCandidates(Gate& gate, const Bucket::Batch& batch, bool beyondBest)
{
    if (gate.edgeType == EdgeType::elliptic)
        selectCandidatesByAngle(gate, batch, beyondBest);
    else
        selectCandidatesAlongDirection(gate, batch, beyondBest);
}

void ET_VoronoiDiagram3D::searchFromQuery(Gate& gate, const Sphere& query)
{
    selectCandidates(gate, collectOverlappingBalls(query), false);
    refineWithBestSphere(gate, &query);
}

void ET_VoronoiDiagram3D::searchEndVertex(Gate& gate, VIDIC& vidic)
{
    gate.candidates.removeAll();
    for (int i = 0; i < 3; ++i)
        markBall(gate.balls[i]);
    for (BallGenerator* ball : gate.excludedBalls)
        markBall(ball);
    switch (gate.edgeType) {
    case EdgeType::parabolic:
        findEndVertexPara(gate);
        break;
    case EdgeType::elliptic:
        findEndVertexElli(gate);
        break;
    case EdgeType::straight:
        findEndVertexLine(gate);
        break;
    default:
        break;
    }
    clearMarks();
    if (gate.candidates.size > 0 && isFlatBestSphere(gate) && !isFiniteFlatVertex(gate, vidic)) {
        rememberFlatVertex(gate);
        gate.candidates.removeAll();
    }
}

// A flat best sphere is a vertex at infinity where the edge runs outwards. One met while the edge
// still comes in towards its balls lies nearer them than the start vertex: it is a finite vertex, or
// the edge would run out to infinity through the balls' plane. Every edge that meets it takes it the
// same way as the first one did.
bool ET_VoronoiDiagram3D::isFiniteFlatVertex(const Gate& gate, VIDIC& vidic) const
{
    bool atInfinity = false;
    zq_dListNode<GateCandidate>* node = gate.candidates.first;
    for (int i = 0; i < gate.candidates.size; ++i, node = node->next) {
        BallGenerator* k = node->entity.first;
        if (vidic.find(gate.balls[0], gate.balls[1], gate.balls[2], k, gate.bestSphere.centre) != nullptr)
            return true;
        atInfinity = atInfinity || flatQuadruples.count(quadrupleKey(gate.balls, k)) != 0;
    }
    return liesBeforeCrossing(gate) && (!atInfinity || findEdgeToFlatVertex(gate) != nullptr);
}

// The one edge traced out to infinity at the gate's flat best sphere, when there is exactly one (a
// single candidate): an edge that met it while running outwards, from a finite vertex or from infinity on
// the other side of the balls' plane.
VDEdge* ET_VoronoiDiagram3D::findEdgeToFlatVertex(const Gate& gate, VDVertex** farEnd) const
{
    if (gate.candidates.size != 1)
        return nullptr;
    const std::array<int, 4> key = quadrupleKey(gate.balls, gate.candidates.first->entity.first);
    VDEdge* found = nullptr;
    int count = 0;
    const auto positions = singleFlatVerticesByQuadruple.find(key);
    if (positions == singleFlatVerticesByQuadruple.end())
        return nullptr;
    for (std::size_t position : positions->second) {
        const FlatVertexMet& met = flatVerticesMet[position];
        if (met.start == nullptr)
            continue;
        for (VDEdge* edge : met.start->edges) {
            BallGenerator* three[3];
            if (edge == nullptr || !ringBallsOf(edge, three))
                continue;
            VDVertex* other = edge->start == met.start ? edge->end : edge->start;
            std::array<int, 3> ring = {three[0]->index, three[1]->index, three[2]->index};
            std::array<int, 3> balls = {met.edgeBalls[0]->index, met.edgeBalls[1]->index, met.edgeBalls[2]->index};
            std::sort(ring.begin(), ring.end());
            std::sort(balls.begin(), balls.end());
            if (other != nullptr && other->atInfinity == 1 && ring == balls) {
                found = edge;
                if (farEnd != nullptr)
                    *farEnd = other;
                ++count;
            }
        }
    }
    return count == 1 ? found : nullptr;
}

// The vertex at infinity of that edge becomes the finite vertex of the sphere: the gate's edge ends
// there, and the gates of its two other edges are queued.
VDVertex* ET_VoronoiDiagram3D::reopenFlatVertex(const Gate& gate, VIDIC& vidic, zq_dList<Gate>& queue)
{
    VDVertex* vertex = nullptr;
    VDEdge* outward = findEdgeToFlatVertex(gate, &vertex);
    BallGenerator* three[3];
    if (outward == nullptr || !ringBallsOf(outward, three))
        return nullptr;
    BallGenerator* k = gate.candidates.first->entity.first;
    vertex->atInfinity = 0;
    vertex->sphere = gate.candidates.first->entity.second;
    // An edge that came from infinity on the other side keeps that end.
    if (outward->start->atInfinity == 0 && outward->end->atInfinity == 0)
        unboundedEdges.erase(std::remove(unboundedEdges.begin(), unboundedEdges.end(), outward), unboundedEdges.end());
    flatQuadruples.erase(quadrupleKey(gate.balls, k));
    const Gate others[3] = {Gate(k, gate.balls[0], gate.balls[1], gate.balls[2], vertex),
                            Gate(k, gate.balls[1], gate.balls[2], gate.balls[0], vertex),
                            Gate(k, gate.balls[2], gate.balls[0], gate.balls[1], vertex)};
    for (const Gate& other : others) {
        const bool traced = std::find(three, three + 3, other.balls[1]) != three + 3 &&
                            std::find(three, three + 3, other.balls[2]) != three + 3;
        if (!traced)
            enqueueOrFail(queue, other, false);
    }
    vidic.insertWithCount(gate.balls[0], gate.balls[1], gate.balls[2], k, vertex, gate.solutionCount);
    return vertex;
}

void ET_VoronoiDiagram3D::rememberFlatVertex(const Gate& gate)
{
    FlatVertexMet met;
    for (int i = 0; i < 3; ++i)
        met.edgeBalls[i] = gate.balls[i];
    zq_dListNode<GateCandidate>* node = gate.candidates.first;
    for (int i = 0; i < gate.candidates.size; ++i, node = node->next)
        met.closingBalls.push_back(node->entity.first);
    met.sphere = gate.bestSphere;
    met.start = gate.startVertex;
    rememberFlatVertex(met);
}

void ET_VoronoiDiagram3D::rememberFlatVertex(FlatVertexMet met)
{
    for (BallGenerator* ball : met.edgeBalls)
        if (ball->index < 0)
            return;
    for (BallGenerator* k : met.closingBalls)
        if (k->index < 0)
            return;
    for (BallGenerator* k : met.closingBalls)
        flatQuadruples.insert(quadrupleKey(met.edgeBalls.data(), k));
    if (met.closingBalls.size() == 1)
        singleFlatVerticesByQuadruple[quadrupleKey(met.edgeBalls.data(), met.closingBalls[0])].push_back(
            flatVerticesMet.size());
    flatVerticesMet.push_back(std::move(met));
}

// Queries the grid with the best sphere found so far and selects among the balls it meets, until
// the best sphere no longer changes: the sphere finally kept overlaps no ball of the grid.
void ET_VoronoiDiagram3D::refineWithBestSphere(Gate& gate, const Sphere* alreadyQueried)
{
    for (int round = 0; round < maxRefinements && gate.candidates.size > 0; ++round) {
        const Sphere queried = gate.bestSphere;
        // A sphere inside one already queried meets no ball that query did not return.
        if (round == 0 && alreadyQueried != nullptr &&
            alreadyQueried->radius >= queried.radius + alreadyQueried->centre.distance(queried.centre))
            return;
        const Bucket::Batch& batch = collectOverlappingBalls(queried);
        if (batch.empty())
            return;
        selectCandidates(gate, batch, true);
        if (isSameSphere(gate.bestSphere, queried))
            return;
    }
}

void ET_VoronoiDiagram3D::walkForCandidates(Gate& gate, const zq_Point3D& normal, double offset,
                                            const zq_Point3D& startPoint)
{
    Bucket::Batch& collected = searchBatch;
    collected.clear();
    bucket.walkAbovePlane(normal, offset, startPoint, collected, [&](Bucket::Batch& batch) {
        selectCandidatesAlongDirection(gate, batch, false);
        return gate.candidates.size > 0;
    });
    rememberMarks(collected);
    refineWithBestSphere(gate, nullptr);
}

void ET_VoronoiDiagram3D::findEndVertexPara(Gate& gate)
{
    Sphere three[3] = {gate.balls[0]->ball, gate.balls[1]->ball, gate.balls[2]->ball};
    double plane[4];
    const bool hasPlane = computeTangentPlaneOf3Spheres(three, plane);
    const zq_Point3D n(plane[0], plane[1], plane[2]);
    const double d = plane[3];
    if (!hasPlane || !isFinite(n) || !std::isfinite(d)) {
        state = TracerState::degenerate;
        return;
    }
    zq_Point3D t[3];
    for (int i = 0; i < 3; ++i)
        t[i] = gate.balls[i]->ball.centre + gate.balls[i]->ball.radius * n;

    const zq_Point3D& v = gate.direction;
    zq_Point3D x;
    if (computeEquidistantPointOnPlane(v, dot(v, gate.crossingSpheres[0].centre), t[0], t[1], t[2], x)) {
        searchFromQuery(gate, Sphere(x, x.distance(t[0])));
    }
    if (gate.candidates.size == 0)
        walkForCandidates(gate, n, d, (t[0] + t[1] + t[2]) / 3.0);
}

void ET_VoronoiDiagram3D::findEndVertexLine(Gate& gate)
{
    const zq_Point3D& v = gate.direction;
    const zq_Point3D& p = gate.crossingSpheres[0].centre;
    const zq_Point3D t0 = gate.balls[0]->ball.centre + gate.balls[0]->ball.radius * v;
    searchFromQuery(gate, Sphere(p, p.distance(t0)));
    if (gate.candidates.size == 0) {
        // The walk starts in a cell its plane cuts: the centres lie on that plane (the points
        // c + r v lie r above it, and a walk started there can miss the cut cells entirely).
        zq_Point3D centroid;
        for (int i = 0; i < 3; ++i)
            centroid = centroid + gate.balls[i]->ball.centre;
        walkForCandidates(gate, v, -dot(v, p), centroid / 3.0);
    }
}

void ET_VoronoiDiagram3D::findEndVertexElli(Gate& gate)
{
    const Sphere& s1 = gate.crossingSpheres[0];
    const Sphere& s2 = gate.crossingSpheres[1];
    zq_Point3D w = s2.centre - s1.centre;
    const double length = w.magnitude();
    if (!(length > 0.0)) {
        state = TracerState::degenerate;
        return;
    }
    w = w / length;
    // A sphere of negative radius is a point inside the balls: it reaches no further than its centre.
    const zq_Point3D a = s1.centre - std::max(0.0, s1.radius) * w;
    const zq_Point3D b = s2.centre + std::max(0.0, s2.radius) * w;
    searchFromQuery(gate, Sphere((a + b) / 2.0, a.distance(b) / 2.0));
}

void ET_VoronoiDiagram3D::selectCandidatesAlongDirection(Gate& gate, const Bucket::Batch& batch, bool beyondBest)
{
    const zq_Point3D& startCentre = gate.startVertex->sphere.centre;
    const zq_Point3D& v = gate.direction;
    const Sphere* three[3] = {&gate.balls[0]->ball, &gate.balls[1]->ball, &gate.balls[2]->ball};
    sortThreeSpherePointersDescending(three);
    // The part of the edge from the start vertex to the best sphere, enclosed while the best sphere
    // stays: a ball clearly apart from the enclosure touches the edge only beyond the best sphere. Set
    // up once the gate has a best sphere.
    std::optional<EdgeArcEnclosure> arc;
    Sphere enclosedBest;
    Sphere enclosure;
    bool enclosed = false;
    for (BallGenerator* k : batch) {
        if (gate.candidates.size > 0) {
            if (beyondBest && cannotPrecedeBest(gate, k->ball))
                continue;
            if (!arc)
                arc.emplace(three, v, gate.startVertex->sphere);
            if (!isSameSphere(enclosedBest, gate.bestSphere)) {
                enclosedBest = gate.bestSphere;
                enclosed = arc->enclose(gate.bestSphere, enclosure);
            }
            if (enclosed && isClearlyApart(k->ball, enclosure))
                continue;
        }
        Sphere spheres[2];
        const int m = computeSphereTangentTo4SpheresWithSortedThree(three, k->ball, spheres);
        if (k == gate.oppositeBall && m == 1)
            continue;
        for (int i = 0; i < m; ++i) {
            const Sphere& s = spheres[i];
            if (k == gate.oppositeBall && s.centre == startCentre)
                continue;
            const double e = dot(v, s.centre - startCentre);
            if (e < 0.0)
                continue;
            offerCandidate(gate, k, s, e, m);
        }
    }
}

void ET_VoronoiDiagram3D::selectCandidatesByAngle(Gate& gate, const Bucket::Batch& batch, bool beyondBest)
{
    const zq_Point3D& startCentre = gate.startVertex->sphere.centre;
    const Sphere* three[3] = {&gate.balls[0]->ball, &gate.balls[1]->ball, &gate.balls[2]->ball};
    sortThreeSpherePointersDescending(three);
    for (BallGenerator* k : batch) {
        if (beyondBest && cannotPrecedeBest(gate, k->ball))
            continue;
        Sphere spheres[2];
        const int m = computeSphereTangentTo4SpheresWithSortedThree(three, k->ball, spheres);
        for (int i = 0; i < m; ++i) {
            const Sphere& s = spheres[i];
            if (k == gate.oppositeBall && s.centre == startCentre)
                continue;
            zq_Point3D w = s.centre - gate.centre;
            const double length = w.magnitude();
            if (!(length > 0.0))
                continue;
            const double e = computePseudoAngle(gate.startDirection, w / length, gate.axis);
            offerCandidate(gate, k, s, e, m);
        }
    }
}

// ---- closing an edge ---------------------------------------------------------------------

void ET_VoronoiDiagram3D::endEdgeAtInfinity(VDLoop* loop, Gate& gate)
{
    VDVertex* vertex = createVertex(true, Sphere(zq_Point3D(DBL_MAX, DBL_MAX, DBL_MAX), 0.0));
    createEdge(loop, gate, vertex);
}

void ET_VoronoiDiagram3D::endEdgeAtVertex(VDLoop* loop, VIDIC& vidic, zq_dList<Gate>& queue, Gate& gate)
{
    BallGenerator* k = gate.candidates.first->entity.first;
    const Sphere s = gate.candidates.first->entity.second;
    BallGenerator* b0 = gate.balls[0];
    BallGenerator* b1 = gate.balls[1];
    BallGenerator* b2 = gate.balls[2];

    VDVertex* vertex = nullptr;
    VIDICItem* item = vidic.find(b0, b1, b2, k, s.centre);
    if (item != nullptr) {
        vertex = item->vertex;
        if (vertex->getEdgeCount() >= VDVertex::edgeSlotCount) {
            state = TracerState::degenerate;
            return;
        }
        // The same edge must still wait in the queue at the vertex found; anything else means that
        // the traced diagram has gone wrong.
        if (!withdrawGate(queue, vertex->findPendingGateOfSameEdge(gate))) {
            state = TracerState::degenerate;
            return;
        }
    } else if ((vertex = reopenFlatVertex(gate, vidic, queue)) == nullptr) {
        vertex = createVertex(false, s);
        enqueueOrFail(queue, Gate(k, b0, b1, b2, vertex), false);
        enqueueOrFail(queue, Gate(k, b1, b2, b0, vertex), false);
        enqueueOrFail(queue, Gate(k, b2, b0, b1, vertex), false);
        vidic.insertWithCount(b0, b1, b2, k, vertex, gate.solutionCount);
    }
    if (state == TracerState::ok)
        createEdge(loop, gate, vertex);
}

void ET_VoronoiDiagram3D::handleDegenerateVertex(VDLoop* loop, VIDIC& vidic, zq_dList<Gate>& queue, Gate& gate)
{
    std::vector<BallGenerator*> vertexBalls = {gate.balls[0], gate.balls[2], gate.balls[1]};
    zq_dListNode<GateCandidate>* node = gate.candidates.first;
    for (int i = 0; i < gate.candidates.size; ++i, node = node->next)
        vertexBalls.push_back(node->entity.first);
    const std::vector<zq_Point3D> directions = gate.computeTangentDirections();

    T3D t3d;
    if (!t3d.tetrahedralize(1, static_cast<int>(directions.size()), directions.data()) ||
        t3d.tetrahedra.size == 0) {
        state = TracerState::degenerate;
        return;
    }

    std::vector<T3DTetrahedron*> tetrahedra;
    std::vector<VDVertex*> tetrahedronVertex;
    T3DTetrahedron* closing = nullptr;
    zq_dListNode<T3DTetrahedron>* tNode = t3d.tetrahedra.first;
    for (int i = 0; i < t3d.tetrahedra.size; ++i, tNode = tNode->next) {
        T3DTetrahedron* tetrahedron = &tNode->entity;
        tetrahedron->id = i;
        tetrahedron->visitMark = 0;
        tetrahedra.push_back(tetrahedron);
        VDVertex* vertex = createVertex(false, gate.bestSphere);
        tetrahedronVertex.push_back(vertex);
        // Entered under its four balls, so that an edge reaching the degenerate vertex later ends here.
        vidic.insert(vertexBalls[tetrahedron->vertices[0]->id], vertexBalls[tetrahedron->vertices[1]->id],
                     vertexBalls[tetrahedron->vertices[2]->id], vertexBalls[tetrahedron->vertices[3]->id], vertex);
        int gateBalls = 0;
        for (int q = 0; q < 4; ++q)
            if (tetrahedron->vertices[q]->id <= 2)
                ++gateBalls;
        if (gateBalls == 3 && closing == nullptr)
            closing = tetrahedron;
    }
    if (closing == nullptr) {
        state = TracerState::degenerate;
        return;
    }
    createEdge(loop, gate, tetrahedronVertex[closing->id]);

    auto ballOf = [&](const T3DTetrahedron* t, int slot) { return vertexBalls[t->vertices[slot]->id]; };
    auto gateOfHullFace = [&](T3DTetrahedron* t, int face) {
        BallGenerator* faceBalls[3];
        for (int q = 0; q < 3; ++q)
            faceBalls[q] = ballOf(t, tetrahedronFace[face][q]);
        Gate hullGate(faceBalls[0], faceBalls[1], faceBalls[2], ballOf(t, face), tetrahedronVertex[t->id]);
        for (BallGenerator* ball : vertexBalls)
            if (ball != faceBalls[0] && ball != faceBalls[1] && ball != faceBalls[2])
                hullGate.excludedBalls.push_back(ball);
        enqueueOrFail(queue, hullGate, true);
    };

    for (int face = 0; face < 4 && state == TracerState::ok; ++face) {
        if (closing->neighbours[face] != nullptr)
            continue;
        bool isTracedFace = true;
        for (int q = 0; q < 3; ++q)
            isTracedFace = isTracedFace && closing->vertices[tetrahedronFace[face][q]]->id <= 2;
        if (!isTracedFace)
            gateOfHullFace(closing, face);
    }
    closing->visitMark = 1;
    for (T3DTetrahedron* tetrahedron : tetrahedra) {
        if (tetrahedron == closing || state != TracerState::ok)
            continue;
        tetrahedron->visitMark = 1;
        for (int face = 0; face < 4 && state == TracerState::ok; ++face) {
            T3DTetrahedron* neighbour = tetrahedron->neighbours[face];
            if (neighbour == nullptr) {
                gateOfHullFace(tetrahedron, face);
            } else if (neighbour->visitMark != 0) {
                BallGenerator* faceBalls[3];
                for (int q = 0; q < 3; ++q)
                    faceBalls[q] = ballOf(tetrahedron, tetrahedronFace[face][q]);
                createZeroLengthEdge(loop, tetrahedronVertex[tetrahedron->id], tetrahedronVertex[neighbour->id],
                                     faceBalls);
            }
        }
    }
}

// ---- building edges ----------------------------------------------------------------------

VDEdge* ET_VoronoiDiagram3D::appendEdge(VDVertex* start, VDVertex* end, short type)
{
    VDEdge* edge = edges.add(VDEdge(edges.size, start, end, type));
    if ((start != nullptr && start->atInfinity == 1) || (end != nullptr && end->atInfinity == 1))
        unboundedEdges.push_back(edge);
    for (VDVertex* vertex : {start, end}) {
        if (vertex == nullptr)
            continue;
        if (!vertex->addEdge(edge))
            state = TracerState::degenerate;
        else if (vertex->getEdgeCount() == VDVertex::edgeSlotCount)
            vertex->freePendingGates();
    }
    return edge;
}

VDEdge* ET_VoronoiDiagram3D::createEdge(VDLoop* loop, const Gate& gate, VDVertex* endVertex)
{
    VDEdge* edge = appendEdge(gate.startVertex, endVertex, gate.edgeType);
    placePartialEdges(edge, gate.balls, loop);
    return edge;
}

VDEdge* ET_VoronoiDiagram3D::createZeroLengthEdge(VDLoop* loop, VDVertex* vertex1, VDVertex* vertex2,
                                                  BallGenerator* const faceBalls[3])
{
    VDEdge* edge = appendEdge(vertex1, vertex2, EdgeType::zeroLength);
    placePartialEdges(edge, faceBalls, loop);
    return edge;
}

VDFace* ET_VoronoiDiagram3D::createFace(VDCell* firstCell, VDCell* secondCell)
{
    VDFace* face = faces.add(VDFace(faces.size, firstCell, secondCell));
    VDLoop* loop = loops.add(VDLoop(loops.size, face, true));
    face->loops.add(loop);
    firstCell->faces.add(face);
    secondCell->faces.add(face);
    return face;
}

void ET_VoronoiDiagram3D::createPartialEdgeRing(VDEdge* edge, VDPartialEdge* partial[3])
{
    for (int i = 0; i < 3; ++i)
        partial[i] = partialEdges.add(VDPartialEdge(partialEdges.size, edge));
    for (int i = 0; i < 3; ++i)
        partial[i]->radialNext = partial[(i + 1) % 3];
    edge->partialEdge = partial[0];
}

void ET_VoronoiDiagram3D::placePartialEdges(VDEdge* edge, BallGenerator* const edgeBalls[3], VDLoop* loop)
{
    VDPartialEdge* partial[3];
    createPartialEdgeRing(edge, partial);

    for (int i = 0; i < 3; ++i) {
        VDCell* a = edgeBalls[i]->cell;
        VDCell* b = edgeBalls[(i + 1) % 3]->cell;
        VDFace* face = a->findFaceWith(b);
        VDLoop* target = nullptr;
        if (face != nullptr) {
            target = (loop != nullptr && loop->face == face) ? loop : face->loops.first->entity;
            partial[i]->orientation = (face->secondCell == a && face->firstCell == b) ? 1 : 0;
        } else {
            face = createFace(b, a);
            target = face->loops.first->entity;
            partial[i]->orientation = 1;
        }
        joinLoopAfter(partial[i], target, target->firstPartialEdge);
    }
}

void joinLoopAfter(VDPartialEdge* partialEdge, VDLoop* loop, VDPartialEdge* after)
{
    partialEdge->loop = loop;
    ++loop->count;
    if (loop->firstPartialEdge == nullptr || after == nullptr) {
        if (loop->firstPartialEdge == nullptr) {
            loop->firstPartialEdge = partialEdge;
            partialEdge->loopNext = partialEdge;
            partialEdge->loopPrev = partialEdge;
            return;
        }
        after = loop->firstPartialEdge;
    }
    partialEdge->loopPrev = after;
    partialEdge->loopNext = after->loopNext;
    after->loopNext->loopPrev = partialEdge;
    after->loopNext = partialEdge;
}

} // namespace GeometryTier
} // namespace Q
