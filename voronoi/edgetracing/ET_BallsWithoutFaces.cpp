// Balls whose cells tracing from the initial vertex never met: each gets its cell from a vertex of
// its own traced as a new component, or from closed circular edges cut into the faces around it.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "foundation/SphereTangentTo4Spheres.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"
#include "voronoi/edgetracing/LoopWalk.h"
#include "voronoi/edgetracing/TangentCircles2D.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <functional>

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

// The orientation of the directions from a vertex's centre to the centres of its balls a, b, c and
// d: the determinant of (wb - wa, wc - wa, wd - wa). Gates (a, b, c; opposite d) leave the vertex along
// their edges exactly when it is negative, whatever the sign of the vertex sphere's radius.
double orientationOfTangentDirections(const zq_Point3D& centre, const BallGenerator* a, const BallGenerator* b,
                                      const BallGenerator* c, const BallGenerator* d)
{
    zq_Point3D w[4];
    const BallGenerator* four[4] = {a, b, c, d};
    for (int i = 0; i < 4; ++i)
        w[i] = (four[i]->ball.centre - centre).getUnitVector();
    return dotProduct(crossProduct(w[1] - w[0], w[2] - w[0]), w[3] - w[0]);
}

} // namespace

// A component traced from a vertex of a ball without faces can run out to infinity: its partial edges
// on the face are then no hole but a chain through infinity beside the face's own, and they bound a
// face of their own between the same two cells, closed at infinity like any open outer loop.
void ET_VoronoiDiagram3D::moveToFaceOfItsOwn(VDLoop* hole)
{
    VDFace* face = hole->face;
    zq_dListNode<VDLoop*>* node = face->loops.first;
    for (int i = 0; i < face->loops.size; ++i, node = node->next) {
        if (node->entity == hole) {
            face->loops.kill(node);
            break;
        }
    }
    VDFace* own = faces.add(VDFace(faces.size, face->firstCell, face->secondCell));
    furtherFaces.push_back(own);
    own->atInfinity = face->atInfinity;
    own->loops.add(hole);
    own->firstCell->faces.add(own);
    own->secondCell->faces.add(own);
    hole->face = own;
    hole->outer = 1;
}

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
    soleNeighbourCells.clear();
    // Balls put back since the last ball that gained faces: a whole round of them ends the step.
    std::size_t putBackInARow = 0;
    endsCollected = false;
    // Balls found without a vertex get their closed edges only once every ball in the queue has been
    // searched for a vertex: a closed edge may go to any ball without faces near the face, and one whose
    // cell has vertices with another such ball would be cut off from them.
    std::vector<ClosedEdgeSite> waiting;
    std::vector<ClosedEdgeSite> putBackSites;
    // Nothing traced (no vertex and no end at infinity): the ball reaching farthest meets infinity, and
    // its circles there give the first faces.
    if (faces.size == 0 && !collected.empty())
        closeCirclesAtInfinityOf(ballsByReach().front());
    // A whole round of balls put back without a find: the closed edges waiting may change the searches.
    // When none wait, no search reaches a vertex of the balls put back (their tangent spheres hold each
    // other): those next to a face take closed edges where their circles are empty, as balls without
    // tangent spheres do. False (state degenerate) when nothing can change any more.
    auto endRoundWithoutFind = [&]() {
        if (waiting.empty()) {
            std::deque<BallGenerator*> withoutSite;
            for (BallGenerator* putBack : queue) {
                auto site = std::find_if(putBackSites.rbegin(), putBackSites.rend(),
                                         [&](const ClosedEdgeSite& s) { return s.ball == putBack; });
                if (site == putBackSites.rend())
                    withoutSite.push_back(putBack);
                else
                    waiting.push_back(*site);
            }
            if (waiting.empty()) {
                state = TracerState::degenerate;
                return false;
            }
            queue.swap(withoutSite);
        }
        putBackInARow = 0;
        return insertWaitingClosedEdges(waiting);
    };
    while (state == TracerState::ok) {
        if (queue.empty()) {
            if (waiting.empty() || !insertWaitingClosedEdges(waiting))
                break;
            continue;
        }
        BallGenerator* ball = queue.front();
        queue.pop_front();
        if (hasFaces(ball))
            continue;
        if (traceFromEndsAtInfinity(ball)) {
            putBackInARow = 0;
            continue;
        }
        if (BallGenerator* neighbour = findSoleNeighbour(ball)) {
            soleNeighbourCells.push_back({ball, neighbour});
            putBackInARow = 0;
            continue;
        }
        const std::vector<VDFace*> next = facesNextToBall(ball);
        if (next.empty()) {
            if (buildVertexFreeCells(ball) || traceFromVertexOfBall(ball) || closeCirclesAtInfinityOf(ball)) {
                putBackInARow = 0;
                continue;
            }
            // Its cell may lie next to the cells of balls without faces only: it waits for their faces.
            queue.push_back(ball);
            if (++putBackInARow > queue.size() && !endRoundWithoutFind())
                return;
            continue;
        }
        VDFace* face = next.front();
        BallGenerator* pair[2] = {face->secondCell->ball, face->firstCell->ball};
        VIDIC vidic(11);
        zq_dList<Gate> gateQueue;
        VDVertex* vertex = nullptr;
        bool searched = findVertexOfUnreachedBall(ball, pair, vertex, vidic, gateQueue);
        if (!searched && state == TracerState::ok) {
            // The tangent spheres of the nearest faces' balls hold other balls: the ball's vertices may
            // lie with the balls of another face next to it.
            for (std::size_t i = 1; i < next.size() && !searched && state == TracerState::ok; ++i) {
                BallGenerator* otherPair[2] = {next[i]->secondCell->ball, next[i]->firstCell->ball};
                VDVertex* found = nullptr;
                if (findVertexOfUnreachedBall(ball, otherPair, found, vidic, gateQueue) && found != nullptr) {
                    searched = true;
                    vertex = found;
                    face = next[i];
                }
            }
        }
        if (!searched) {
            queue.push_back(ball);
            putBackSites.push_back({ball, {pair[0], pair[1]}, face});
            if (++putBackInARow > queue.size() && !endRoundWithoutFind())
                return;
            continue;
        }
        putBackInARow = 0;
        if (state != TracerState::ok)
            return;
        if (vertex != nullptr) {
            VDLoop* hole = loops.add(VDLoop(loops.size, face, false));
            face->loops.add(hole);
            traceEdges(hole, vidic, gateQueue);
            if (state == TracerState::ok && reachesInfinity(*hole))
                moveToFaceOfItsOwn(hole);
        } else {
            waiting.push_back({ball, {pair[0], pair[1]}, face});
        }
    }
}

bool ET_VoronoiDiagram3D::insertWaitingClosedEdges(std::vector<ClosedEdgeSite>& waiting)
{
    // A ball's closed edge may lie on a face that another waiting ball's closed edge makes (a lens
    // inside a lens): the balls that get none are tried again while a round gives some ball faces. A
    // ball whose vertex the searches missed (it lies with balls that have faces) is traced from that
    // vertex instead, and a ball whose closed edges lie on no face so far (a lens in the face of two
    // balls that no step has made) gets its cell of closed edges at once, where a small set lets all its
    // balls be searched.
    while (!waiting.empty()) {
        std::vector<ClosedEdgeSite> left;
        for (const ClosedEdgeSite& site : waiting)
            if (!hasFaces(site.ball) && !traceFromVertexOfBall(site.ball) &&
                !insertClosedEdges(site.ball, site.pair, site.face) && !buildVertexFreeCells(site.ball))
                left.push_back(site);
        if (state != TracerState::ok)
            return false;
        std::size_t stillWithoutFaces = 0;
        for (const ClosedEdgeSite& site : left)
            stillWithoutFaces += hasFaces(site.ball) ? 0 : 1;
        if (stillWithoutFaces > 0 && stillWithoutFaces == waiting.size()) {
            state = TracerState::degenerate;
            return false;
        }
        waiting.swap(left);
    }
    return true;
}

bool ET_VoronoiDiagram3D::hasSoleNeighbour(const BallGenerator* ball) const
{
    for (const std::array<BallGenerator*, 2>& ballAndNeighbour : soleNeighbourCells)
        if (ballAndNeighbour[0] == ball)
            return true;
    return false;
}

bool ET_VoronoiDiagram3D::areSoleNeighbours(const BallGenerator* a, const BallGenerator* b) const
{
    for (const std::array<BallGenerator*, 2>& ballAndNeighbour : soleNeighbourCells)
        if ((ballAndNeighbour[0] == a && ballAndNeighbour[1] == b) ||
            (ballAndNeighbour[0] == b && ballAndNeighbour[1] == a))
            return true;
    return false;
}

std::vector<VDFace*> ET_VoronoiDiagram3D::facesNextToBall(BallGenerator* u)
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
        return {};

    // The faces with their gaps, in the order of the cell's face list.
    std::vector<std::pair<double, VDFace*>> candidates;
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
        candidates.emplace_back(gapBetween(u->ball, t->ball), face);
    }
    // Smallest gap first, a gap that is no number last; of equal gaps the first one met.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const std::pair<double, VDFace*>& a, const std::pair<double, VDFace*>& b) {
                         if (std::isnan(a.first) != std::isnan(b.first))
                             return std::isnan(b.first);
                         return a.first < b.first;
                     });
    std::vector<VDFace*> faces;
    for (const std::pair<double, VDFace*>& candidate : candidates)
        faces.push_back(candidate.second);
    return faces;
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
        // A ball with a sole neighbour has no vertex: its cell waits for its closed edge at infinity.
        if (hasFaces(k) || hasSoleNeighbour(k))
            continue;
        Sphere spheres[2];
        const int m = computeSphereTangentTo4Spheres(d->ball, u->ball, e->ball, k->ball, spheres);
        const bool wasMarked = k->visitMark != 0;
        k->visitMark = 1;
        for (int j = 0; j < m; ++j) {
            someTangent = true;
            Bucket::Batch inside;
            bucket.collectOverlappingUnmarked(spheres[j], inside, reachToleranceOf(spheres[j]));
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

    vertexOut = startTracingAtVertexOfFour(d, u, e, keptBall, kept, vidic, queue);
    return true;
}

VDVertex* ET_VoronoiDiagram3D::startTracingAtVertexOfFour(BallGenerator* d, BallGenerator* u, BallGenerator* e,
                                                           BallGenerator* k, const Sphere& sphere, VIDIC& vidic,
                                                           zq_dList<Gate>& queue)
{
    // Which way round the gates go follows from the directions to the balls' centres; the points of
    // contact would mislead, as they lie behind the centre when the sphere's radius is negative.
    const double turn = orientationOfTangentDirections(sphere.centre, d, u, e, k);
    VDVertex* vertex = createVertex(false, sphere);
    if (!(turn > 0.0)) {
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
    return vertex;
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
    if (!hasFaces(u))
        cutClosedEdgesOfBall(u);
    return hasFaces(u);
}

// The circle of spheres tangent to p, q and w exists and no other ball reaches into it (judged by the
// circle's two spheres in the plane of the three centres).
bool ET_VoronoiDiagram3D::isEmptyTangentCircle(BallGenerator* p, BallGenerator* q, BallGenerator* w)
{
    Sphere tangent[2];
    if (computeTangentSphereOf3Balls(p->ball, q->ball, w->ball, tangent[0], tangent[1]) != 2)
        return false;
    markBall(p);
    markBall(q);
    markBall(w);
    bool empty = true;
    for (int i = 0; i < 2 && empty; ++i) {
        Bucket::Batch inside;
        bucket.collectOverlappingUnmarked(tangent[i], inside, reachToleranceOf(tangent[i]));
        empty = inside.empty();
    }
    clearMarks();
    return empty;
}

// The closed edge on the face of p and q goes to the first ball without faces near them whose circle
// with p and q is empty: a ball reaching into one ball's circle may leave another's empty, and a ball
// with faces may reach into a circle too.
bool ET_VoronoiDiagram3D::findClosedEdgeOnFace(BallGenerator* const pair[2], VDFace* face, VDFace* newFaces[2])
{
    BallGenerator* p = pair[0];
    BallGenerator* q = pair[1];
    markBall(p);
    markBall(q);
    Bucket::Batch near;
    bucket.collectOverlappingUnmarked(pairSphere(p->ball, q->ball), near);
    clearMarks();

    for (BallGenerator* w : near) {
        if (!hasFaces(w) && isEmptyTangentCircle(p, q, w)) {
            createClosedEdge(w->cell, p->cell, q->cell, face, newFaces);
            return true;
        }
    }
    return false;
}

// The faces of the diagram so far on which the ball's circle with the face's two balls is empty each get
// a closed edge of the ball (one per pair of balls): its cell may lie on a face other than the one its
// nearest neighbours gave.
void ET_VoronoiDiagram3D::cutClosedEdgesOfBall(BallGenerator* u)
{
    std::vector<std::array<const BallGenerator*, 2>> cut;
    const int count = faces.size;
    zq_dListNode<VDFace>* node = faces.first;
    for (int i = 0; i < count; ++i, node = node->next) {
        VDFace* g = &node->entity;
        BallGenerator* p = g->secondCell->ball;
        BallGenerator* q = g->firstCell->ball;
        if (g->atInfinity || p == nullptr || q == nullptr || p == u || q == u)
            continue;
        const std::array<const BallGenerator*, 2> pair = {std::min(p, q, std::less<>()),
                                                          std::max(p, q, std::less<>())};
        if (std::find(cut.begin(), cut.end(), pair) != cut.end() || !isEmptyTangentCircle(p, q, u))
            continue;
        cut.push_back(pair);
        VDFace* newFaces[2] = {nullptr, nullptr};
        createClosedEdge(u->cell, p->cell, q->cell, g, newFaces);
    }
}

VDEdge* ET_VoronoiDiagram3D::createClosedEdge(VDCell* cell, VDCell* p, VDCell* q, VDFace* face, VDFace* newFaces[2])
{
    VDEdge* edge = edges.add(VDEdge(edges.size, nullptr, nullptr, EdgeType::closed));
    ++closedEdgeCount;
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

    newFaces[0] = createFace(cell, p);
    joinLoopAfter(partial[1], newFaces[0]->loops.first->entity, nullptr);
    newFaces[1] = createFace(q, cell);
    joinLoopAfter(partial[2], newFaces[1]->loops.first->entity, nullptr);
    return edge;
}

// The ball across u's face on the ray from u's centre toward the ball coming nearest to that centre
// (where that ball ties with u, the ray has left u's cell): the first ball k to tie with u along the
// ray, at the smallest t > 0 with |c_u + t w - c_k| - r_k = t - r_u. Null without other balls.
BallGenerator* ET_VoronoiDiagram3D::findBallAcrossFirstFace(BallGenerator* u)
{
    const Sphere& ballU = u->ball;
    const BallGenerator* nearest = nullptr;
    double nearestGap = 0.0;
    zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next) {
        const BallGenerator* k = &node->entity;
        const double gap = ballU.centre.distance(k->ball.centre) - k->ball.radius;
        if (k != u && (nearest == nullptr || gap < nearestGap)) {
            nearest = k;
            nearestGap = gap;
        }
    }
    if (nearest == nullptr)
        return nullptr;
    zq_Point3D w = nearest->ball.centre - ballU.centre;
    const double length = w.magnitude();
    if (!(length > 0.0))
        return nullptr;
    w = w / length;
    BallGenerator* across = nullptr;
    double firstTie = 0.0;
    node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next) {
        BallGenerator* k = &node->entity;
        if (k == u)
            continue;
        const zq_Point3D toK = k->ball.centre - ballU.centre;
        const double radiusStep = k->ball.radius - ballU.radius;
        const double approach = dotProduct(w, toK) + radiusStep;
        if (!(approach > 0.0))
            continue;
        const double t = (dotProduct(toK, toK) - radiusStep * radiusStep) / (2.0 * approach);
        if (t > 0.0 && t + radiusStep >= 0.0 && (across == nullptr || t < firstTie)) {
            across = k;
            firstTie = t;
        }
    }
    return across;
}

// Ball u's cell is the region beyond its face with ball b when no other ball k reaches into that
// region. k reaches in exactly when its own face with u enters the region: either it cuts u's face
// with b (the edge of u, b and k exists, so spheres tangent to the three exist in the plane of their
// centres) or it lies wholly inside the region, which its point between u and k then shows. The
// region holds u's centre, as no ball contains u.
BallGenerator* ET_VoronoiDiagram3D::findSoleNeighbour(BallGenerator* u)
{
    BallGenerator* b = findBallAcrossFirstFace(u);
    if (b == nullptr)
        return nullptr;
    const Sphere& ballU = u->ball;
    const Sphere& ballB = b->ball;
    auto beyondFaceWithB = [&](const zq_Point3D& x) {
        return x.distance(ballB.centre) - ballB.radius > x.distance(ballU.centre) - ballU.radius;
    };
    const zq_dListNode<BallGenerator>* node = balls.first;
    for (int i = 0; i < balls.size; ++i, node = node->next) {
        const BallGenerator* k = &node->entity;
        if (k == u || k == b)
            continue;
        Sphere tangent[2];
        if (computeTangentSphereOf3Balls(ballU, ballB, k->ball, tangent[0], tangent[1]) > 0)
            return nullptr;
        const zq_Point3D towardK = k->ball.centre - ballU.centre;
        const double distance = towardK.magnitude();
        if (!(distance > 0.0))
            return nullptr;
        const double alongFromU = (distance + ballU.radius - k->ball.radius) / 2.0;
        if (beyondFaceWithB(ballU.centre + (alongFromU / distance) * towardK))
            return nullptr;
    }
    return b;
}

// Each ball with a sole neighbour b gets its cell from one closed edge at infinity, on the face
// between b's cell and the cell at infinity (its outer loop when b had no face at infinity yet): the
// ball's face with b and its face at infinity are bounded by that edge alone.
void ET_VoronoiDiagram3D::closeSoleNeighbourCells(VDCell* infinity)
{
    for (const std::array<BallGenerator*, 2>& ballAndNeighbour : soleNeighbourCells) {
        VDCell* const three[3] = {infinity, ballAndNeighbour[1]->cell, ballAndNeighbour[0]->cell};
        appendClosedEdge(three, true);
    }
    soleNeighbourCells.clear();
}

} // namespace GeometryTier
} // namespace Q
