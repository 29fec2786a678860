// Balls whose cells tracing from the initial vertex never met: each gets its cell from a vertex of
// its own traced as a new component, or from closed circular edges cut into the faces around it.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "foundation/SphereTangentTo4Spheres.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"
#include "voronoi/edgetracing/TangentCircles2D.h"

#include <algorithm>
#include <deque>

namespace Q {
namespace GeometryTier {

namespace {

bool hasFaces(const BallGenerator* ball)
{
    return ball->cell->faces.size > 0;
}

double gapBetween(const Sphere& a, const Sphere& b)
{
    return a.centre.distance(b.centre) - (a.radius + b.radius);
}

// True when a contains b (touching from inside included).
bool contains(const Sphere& a, const Sphere& b)
{
    return a.radius >= b.radius + a.centre.distance(b.centre);
}

// The smallest sphere around two balls (one ball when it holds the other).
Sphere pairSphere(const Sphere& d, const Sphere& e)
{
    if (contains(e, d))
        return d;
    if (contains(d, e))
        return e;
    zq_Point3D w = e.centre - d.centre;
    w = w / w.magnitude();
    const zq_Point3D a = d.centre - d.radius * w;
    const zq_Point3D b = e.centre + e.radius * w;
    return Sphere((a + b) / 2.0, a.distance(b) / 2.0);
}

// A full pass of closed-edge insertion that makes no edge ends the insertion; these bound the
// passes and the faces one pass may examine, as a guard against a broken face structure.
const int maxClosedEdgePasses = 64;
const int maxFacesPerPass = 100000;

} // namespace

void ET_VoronoiDiagram3D::collectBallsWithoutFaces(std::vector<BallGenerator*>& out)
{
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next)
        if (!hasFaces(&node->entity))
            out.push_back(&node->entity);
    std::stable_sort(out.begin(), out.end(),
                     [](const BallGenerator* a, const BallGenerator* b) { return a->ball.radius > b->ball.radius; });
}

void ET_VoronoiDiagram3D::traceUnreachedBalls()
{
    std::vector<BallGenerator*> collected;
    collectBallsWithoutFaces(collected);
    std::deque<BallGenerator*> queue(collected.begin(), collected.end());
    // Balls put back since the last ball that gained faces: a whole round of them ends the step.
    std::size_t putBackInARow = 0;
    endsCollected = false;
    while (!queue.empty() && state == TracerState::ok) {
        BallGenerator* ball = queue.front();
        queue.pop_front();
        if (hasFaces(ball))
            continue;
        if (traceFromEndsAtInfinity(ball)) {
            putBackInARow = 0;
            continue;
        }
        BallGenerator* pair[2] = {nullptr, nullptr};
        VDFace* face = findNearestBallWithFaces(ball, pair);
        if (face == nullptr) {
            state = TracerState::degenerate;
            return;
        }
        VIDIC vidic(11);
        zq_dList<Gate> gateQueue;
        VDVertex* vertex = nullptr;
        if (!findVertexOfUnreachedBall(ball, pair, vertex, vidic, gateQueue)) {
            queue.push_back(ball);
            if (++putBackInARow > queue.size()) {
                state = TracerState::degenerate;
                return;
            }
            continue;
        }
        putBackInARow = 0;
        if (state != TracerState::ok)
            return;
        if (vertex != nullptr) {
            VDLoop* hole = loops.add(VDLoop(loops.size, face, false));
            face->loops.add(hole);
            traceEdges(hole, vidic, gateQueue);
        } else if (!insertClosedEdges(ball, pair, face)) {
            state = TracerState::degenerate;
            return;
        }
    }
}

VDFace* ET_VoronoiDiagram3D::findNearestBallWithFaces(BallGenerator* u, BallGenerator* pair[2])
{
    BallGenerator* nearest = nullptr;
    double nearestGap = 0.0;
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next) {
        BallGenerator* b = &node->entity;
        if (b == u || !hasFaces(b))
            continue;
        const double gap = gapBetween(u->ball, b->ball);
        if (nearest == nullptr || gap < nearestGap) {
            nearest = b;
            nearestGap = gap;
        }
    }
    if (nearest == nullptr)
        return nullptr;

    VDFace* best = nullptr;
    double bestGap = 0.0;
    const zq_dList<VDFace*>& cellFaces = nearest->cell->faces;
    zq_dListNode<VDFace*>* faceNode = cellFaces.first;
    for (int i = 0; i < cellFaces.size; ++i, faceNode = faceNode->next) {
        VDFace* face = faceNode->entity;
        if (face->atInfinity)
            continue;
        VDCell* other = face->firstCell == nearest->cell ? face->secondCell : face->firstCell;
        BallGenerator* t = other->ball;
        if (t == nullptr)
            continue;
        const Sphere s = pairSphere(nearest->ball, t->ball);
        if (!contains(s, u->ball) && !contains(u->ball, s))
            continue;
        Sphere tangent[2];
        if (computeTangentSphereOf3Balls(u->ball, nearest->ball, t->ball, tangent[0], tangent[1]) != 2)
            continue;
        const double gap = gapBetween(u->ball, t->ball);
        if (best == nullptr || gap < bestGap) {
            best = face;
            bestGap = gap;
        }
    }
    if (best != nullptr) {
        pair[0] = best->secondCell->ball;
        pair[1] = best->firstCell->ball;
    }
    return best;
}

bool ET_VoronoiDiagram3D::findVertexOfUnreachedBall(BallGenerator* u, BallGenerator* const pair[2],
                                                    VDVertex*& vertexOut, VIDIC& vidic, zq_dList<Gate>& queue)
{
    BallGenerator* d = pair[0];
    BallGenerator* e = pair[1];
    vertexOut = nullptr;
    markBall(d);
    markBall(u);
    markBall(e);
    Bucket::Batch near;
    bucket.collectOverlappingUnmarked(pairSphere(d->ball, e->ball), near);

    bool someTangent = false;
    BallGenerator* keptBall = nullptr;
    Sphere kept;
    for (std::size_t i = 0; i < near.size() && keptBall == nullptr; ++i) {
        BallGenerator* k = near[i];
        if (hasFaces(k))
            continue;
        Sphere spheres[2];
        const int m = computeSphereTangentTo4Spheres(d->ball, u->ball, e->ball, k->ball, spheres);
        const bool wasMarked = k->visitMark != 0;
        k->visitMark = 1;
        for (int j = 0; j < m; ++j) {
            someTangent = true;
            Bucket::Batch inside;
            bucket.collectOverlappingUnmarked(spheres[j], inside, vertexQueryTolerance);
            if (inside.empty() && keptBall == nullptr && !isFlatTangentSphere(spheres[j], {d, u, e, k})) {
                keptBall = k;
                kept = spheres[j];
            }
        }
        if (!wasMarked)
            k->visitMark = 0;
    }
    clearMarks();

    if (keptBall == nullptr)
        return !someTangent;

    BallGenerator* k = keptBall;
    const zq_Point3D& cs = kept.centre;
    zq_Point3D n = crossProduct(d->ball.centre - cs, u->ball.centre - cs);
    n = n / n.magnitude();
    zq_Point3D towardK = k->ball.centre - cs;
    towardK = towardK / towardK.magnitude();
    const double side = dotProduct(n, cs + kept.radius * towardK) - dotProduct(n, d->ball.centre);

    VDVertex* vertex = createVertex(false, kept);
    if (!(side > 0.0)) {
        enqueueOrFail(queue, Gate(d, u, e, k, vertex), false);
        enqueueOrFail(queue, Gate(k, u, d, e, vertex), false);
        enqueueOrFail(queue, Gate(k, e, u, d, vertex), false);
        enqueueOrFail(queue, Gate(k, d, e, u, vertex), false);
        vidic.insert(d, u, e, k, vertex);
    } else {
        enqueueOrFail(queue, Gate(e, u, d, k, vertex), false);
        enqueueOrFail(queue, Gate(k, d, u, e, vertex), false);
        enqueueOrFail(queue, Gate(k, u, e, d, vertex), false);
        enqueueOrFail(queue, Gate(k, e, d, u, vertex), false);
        vidic.insert(e, u, d, k, vertex);
    }
    vertexOut = vertex;
    return true;
}

bool ET_VoronoiDiagram3D::insertClosedEdges(BallGenerator* u, BallGenerator* const pair[2], VDFace* face)
{
    BallGenerator* d = pair[0];
    BallGenerator* e = pair[1];
    for (int pass = 0; pass < maxClosedEdgePasses && !hasFaces(u); ++pass) {
        bool changed = false;
        std::deque<VDFace*> work = {face};
        for (int examined = 0; !work.empty() && examined < maxFacesPerPass; ++examined) {
            VDFace* g = work.front();
            work.pop_front();
            if (g->secondCell->ball != d && g->firstCell->ball != e)
                continue;
            BallGenerator* faceBalls[2] = {g->secondCell->ball, g->firstCell->ball};
            if (faceBalls[0] == nullptr || faceBalls[1] == nullptr)
                continue;
            VDFace* newFaces[2] = {nullptr, nullptr};
            if (findClosedEdgeOnFace(faceBalls, g, newFaces)) {
                changed = true;
                work.push_back(newFaces[0]);
                work.push_back(newFaces[1]);
            }
        }
        if (!changed)
            break;
    }
    return hasFaces(u);
}

bool ET_VoronoiDiagram3D::findClosedEdgeOnFace(BallGenerator* const pair[2], VDFace* face, VDFace* newFaces[2])
{
    BallGenerator* p = pair[0];
    BallGenerator* q = pair[1];
    markBall(p);
    markBall(q);
    Bucket::Batch near;
    bucket.collectOverlappingUnmarked(pairSphere(p->ball, q->ball), near);
    clearMarks();

    BallGenerator* chosen = nullptr;
    Sphere lastTangent[2];
    for (BallGenerator* w : near) {
        if (hasFaces(w))
            continue;
        if (chosen != nullptr && !w->ball.overlaps(lastTangent[0]))
            continue;
        if (computeTangentSphereOf3Balls(p->ball, q->ball, w->ball, lastTangent[0], lastTangent[1]) == 2)
            chosen = w;
    }
    if (chosen == nullptr)
        return false;
    createClosedEdge(chosen, pair, face, newFaces);
    return true;
}

void ET_VoronoiDiagram3D::createClosedEdge(BallGenerator* v, BallGenerator* const pair[2], VDFace* face,
                                           VDFace* newFaces[2])
{
    VDEdge* edge = edges.add(VDEdge(edges.size, nullptr, nullptr, EdgeType::closed));
    VDPartialEdge* partial[3];
    const short orientations[3] = {0, 1, 1};
    for (int i = 0; i < 3; ++i) {
        partial[i] = partialEdges.add(VDPartialEdge(partialEdges.size, edge));
        partial[i]->orientation = orientations[i];
    }
    for (int i = 0; i < 3; ++i)
        partial[i]->radialNext = partial[(i + 1) % 3];
    edge->partialEdge = partial[0];

    VDLoop* hole = loops.add(VDLoop(loops.size, face, false));
    face->loops.add(hole);
    joinLoopAfter(partial[0], hole, nullptr);

    newFaces[0] = createFace(v->cell, pair[0]->cell);
    joinLoopAfter(partial[1], newFaces[0]->loops.first->entity, nullptr);
    newFaces[1] = createFace(pair[1]->cell, v->cell);
    joinLoopAfter(partial[2], newFaces[1]->loops.first->entity, nullptr);
}

} // namespace GeometryTier
} // namespace Q
