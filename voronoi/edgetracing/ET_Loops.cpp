// Turns the loops of the traced diagram into proper boundary rings: consecutive partial edges
// share a vertex, a second cycle becomes a face of its own, and open loops close at infinity.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "voronoi/edgetracing/EmptyTangentSearch.h"
#include "voronoi/edgetracing/LoopWalk.h"
#include "voronoi/edgetracing/PairsMeetingAtInfinity.h"

#include <algorithm>
#include <array>
#include <map>
#include <set>

namespace Q {
namespace GeometryTier {

namespace {

// The other vertex of the partial edge's edge when the edge has vertex as one end, else null.
VDVertex* otherEnd(const VDPartialEdge* p, const VDVertex* vertex)
{
    if (p->edge->start == vertex)
        return p->edge->end;
    if (p->edge->end == vertex)
        return p->edge->start;
    return nullptr;
}

void unlinkFromRing(VDPartialEdge* p)
{
    p->loopPrev->loopNext = p->loopNext;
    p->loopNext->loopPrev = p->loopPrev;
}

void linkAfter(VDPartialEdge* p, VDPartialEdge* after)
{
    p->loopPrev = after;
    p->loopNext = after->loopNext;
    after->loopNext->loopPrev = p;
    after->loopNext = p;
}

void linkBefore(VDPartialEdge* p, VDPartialEdge* before)
{
    linkAfter(p, before->loopPrev);
}

bool endsChain(const VDVertex* vertex, bool throughInfinity)
{
    return vertex == nullptr || (!throughInfinity && isAtInfinity(vertex));
}

} // namespace

LoopOrdering orderPartialEdges(VDLoop& loop, std::vector<VDPartialEdge*>& rest, bool throughInfinity)
{
    VDPartialEdge* first = loop.firstPartialEdge;
    if (first == nullptr || loop.count <= 1)
        return LoopOrdering::chained;

    // Forward from the first partial edge. Each search walks at most the loop's count of links; a
    // sound ring meets the first partial edge again within them.
    VDPartialEdge* forwardEnd = first;
    VDVertex* p = headOf(first);
    bool closedCycle = false;
    for (int step = 0; step < loop.count && !endsChain(p, throughInfinity); ++step) {
        VDPartialEdge* found = nullptr;
        VDVertex* next = nullptr;
        bool metFirst = false;
        VDPartialEdge* candidate = forwardEnd->loopNext;
        for (int seen = 0; seen < loop.count && candidate != nullptr; ++seen, candidate = candidate->loopNext) {
            if (candidate == first) {
                // Back at the start: the chain closes when it has come round to the first one's tail.
                metFirst = true;
                closedCycle = tailOf(first) == p;
                break;
            }
            if (candidate->edge->start == p || candidate->edge->end == p) {
                found = candidate;
                next = otherEnd(candidate, p);
                break;
            }
        }
        if (found == nullptr && !metFirst)
            return LoopOrdering::broken;
        if (found == nullptr)
            break;
        if (forwardEnd->loopNext != found) {
            unlinkFromRing(found);
            linkAfter(found, forwardEnd);
        }
        forwardEnd = found;
        p = next;
    }

    // Backward from the first partial edge (an open chain ends at infinity on both sides).
    VDPartialEdge* backwardEnd = first;
    if (!closedCycle) {
        VDVertex* q = tailOf(first);
        for (int step = 0; step < loop.count && !endsChain(q, throughInfinity); ++step) {
            VDPartialEdge* found = nullptr;
            VDVertex* next = nullptr;
            bool metForwardEnd = false;
            VDPartialEdge* candidate = backwardEnd->loopPrev;
            for (int seen = 0; seen < loop.count && candidate != nullptr; ++seen, candidate = candidate->loopPrev) {
                if (candidate == forwardEnd) {
                    metForwardEnd = true;
                    break;
                }
                next = otherEnd(candidate, q);
                if (next != nullptr) {
                    found = candidate;
                    break;
                }
            }
            if (found == nullptr && !metForwardEnd)
                return LoopOrdering::broken;
            if (found == nullptr)
                break;
            if (backwardEnd->loopPrev != found) {
                unlinkFromRing(found);
                linkBefore(found, backwardEnd);
            }
            backwardEnd = found;
            q = next;
        }
    }

    if (forwardEnd->loopNext == backwardEnd)
        return LoopOrdering::chained;
    std::vector<VDPartialEdge*> moved;
    for (VDPartialEdge* p2 = forwardEnd->loopNext; p2 != backwardEnd; p2 = p2->loopNext) {
        if (p2 == nullptr || static_cast<int>(moved.size()) >= loop.count)
            return LoopOrdering::broken;
        moved.push_back(p2);
    }
    rest.insert(rest.end(), moved.begin(), moved.end());
    forwardEnd->loopNext = backwardEnd;
    backwardEnd->loopPrev = forwardEnd;
    loop.count -= static_cast<int>(moved.size());
    return LoopOrdering::split;
}

void ET_VoronoiDiagram3D::buildLoops()
{
    orderLoops();
    if (state == TracerState::ok && !furtherFaces.empty())
        placeHolesOfDividedFaces();
    if (state != TracerState::degenerate)
        closeLoopsAtInfinity();
    if (state == TracerState::ok && !decomposesSpace())
        state = TracerState::degenerate;
}

// The faces made at infinity need a boundary in each loop (tracing gives every other face its partial
// edges as it makes it). The cells, with the cell at infinity, also fill space closed up at infinity (a
// 3-sphere), whose Euler characteristic is 0: vertices (those at infinity included) - edges with vertices
// (closed edges are circles, which count 0) + faces (a face with k loops is a disk with k - 1 holes,
// counting 2 - k) - cells with faces (each a ball: every cell is star-shaped about its centre, the cell
// at infinity is the outside of a large box). Without an edge running to infinity the count must be 0.
// With them, the diagram holds it but for the faces whose grouping this construction does not decide:
// - a face that reaches infinity along several chains becomes one face per chain, each closed by an
//   edge at infinity from its own exit to its own entry; along the face's circle at infinity the exits
//   lead to the next chain's entry instead, so that the faces at infinity are grouped anew as well, by
//   an amount of either sign: the count is taken as with the chains joined along their circles, and
//   not checked when their ends cannot be told apart there (balls on one line or one plane);
// - a further cycle of a loop becomes a face of its own between the same two cells: a part of its own
//   (counting 0) or a hole of the face (counting 2 more than the hole would);
// - a circle at infinity becomes a further loop of the first face of its cells: a hole there (0) or the
//   boundary of a part of its own (counting 2 less).
// A part the tracing missed or made twice, such as a circle at infinity or an edge from infinity to
// infinity, upsets the count beyond that.
bool ET_VoronoiDiagram3D::decomposesSpace()
{
    const VDCell* infinity = cellAtInfinity();
    const zq_dListNode<VDFace*>* atInfinity = infinity->faces.first;
    for (int i = 0; i < infinity->faces.size; ++i, atInfinity = atInfinity->next) {
        const zq_dListNode<VDLoop*>* loopNode = atInfinity->entity->loops.first;
        for (int j = 0; j < atInfinity->entity->loops.size; ++j, loopNode = loopNode->next)
            if (loopNode->entity->firstPartialEdge == nullptr)
                return false;
    }
    long long cellsWithFaces = 0;
    const zq_dListNode<VDCell>* cellNode = cells.first;
    for (int i = 0; i < cells.size; ++i, cellNode = cellNode->next)
        if (cellNode->entity.faces.size > 0)
            ++cellsWithFaces;
    if (unboundedEdges.empty()) {
        long long characteristic = vertices.size - cellsWithFaces;
        const zq_dListNode<VDEdge>* edgeNode = edges.first;
        for (int i = 0; i < edges.size; ++i, edgeNode = edgeNode->next)
            if (edgeNode->entity.type != EdgeType::closed)
                --characteristic;
        const zq_dListNode<VDFace>* faceNode = faces.first;
        for (int i = 0; i < faces.size; ++i, faceNode = faceNode->next) {
            const zq_dListNode<VDLoop*>* loopNode = faceNode->entity.loops.first;
            for (int j = 0; j < faceNode->entity.loops.size; ++j, loopNode = loopNode->next)
                if (loopNode->entity->firstPartialEdge == nullptr)
                    return false;
            characteristic += 2 - faceNode->entity.loops.size;
        }
        return characteristic == 0;
    }
    // Every loop of the loop list belongs to one face, and every face's loops are in it: the lists' sizes
    // give the count (walking the faces of a protein costs a few percent of its tracing).
    long long characteristic = static_cast<long long>(vertices.size) - (edges.size - closedEdgeCount) +
                               2LL * faces.size - loops.size - cellsWithFaces;
    long long furtherFaceCount = static_cast<long long>(furtherFaces.size());
    if (!seamsOfFacesWithSeveralChains.empty()) {
        long long correction = 0;
        if (!correctionForJoinedChains(correction))
            return true;
        characteristic -= correction;
        furtherFaceCount -= correction;
    }
    return characteristic % 2 == 0 && characteristic >= -2LL * circlesAddedToFacesAtInfinity &&
           characteristic <= 2LL * furtherFaceCount;
}

void ET_VoronoiDiagram3D::orderLoops()
{
    zq_dListNode<VDLoop>* node = loops.first;
    // Loops appended by splitOffFace come later in the list and are ordered in the same pass.
    for (int i = 0; i < loops.size; ++i, node = node->next) {
        VDLoop& loop = node->entity;
        if (loop.firstPartialEdge == nullptr || loop.firstPartialEdge->edge->type == EdgeType::closed)
            continue;
        std::vector<VDPartialEdge*> rest;
        const LoopOrdering ordering = orderPartialEdges(loop, rest);
        if (ordering == LoopOrdering::broken) {
            state = TracerState::degenerate;
            return;
        }
        if (ordering == LoopOrdering::split)
            splitOffFace(&loop, rest);
    }
}

void ET_VoronoiDiagram3D::splitOffFace(VDLoop* loop, const std::vector<VDPartialEdge*>& rest)
{
    VDFace* face = createFace(loop->face->firstCell, loop->face->secondCell);
    furtherFaces.push_back(face);
    face->atInfinity = loop->face->atInfinity;
    VDLoop* newLoop = face->loops.first->entity;
    for (VDPartialEdge* partialEdge : rest) {
        partialEdge->loopNext = partialEdge;
        partialEdge->loopPrev = partialEdge;
        joinLoopAfter(partialEdge, newLoop, newLoop->firstPartialEdge);
    }
}

// The cell at infinity comes last in the cell list; a diagram of closed edges made it already.
VDCell* ET_VoronoiDiagram3D::cellAtInfinity()
{
    if (cells.last != nullptr && cells.last->entity.id == -1 && cells.last->entity.ball == nullptr)
        return &cells.last->entity;
    return cells.add(VDCell(-1, nullptr));
}

void ET_VoronoiDiagram3D::closeLoopsAtInfinity()
{
    VDCell* infinity = cellAtInfinity();

    std::vector<VDLoop*> openLoops;
    std::map<std::array<int, 2>, int> openPairs;
    zq_dListNode<VDFace>* faceNode = faces.first;
    for (int i = 0; i < faces.size; ++i, faceNode = faceNode->next) {
        zq_dListNode<VDLoop*>* loopNode = faceNode->entity.loops.first;
        for (int j = 0; j < faceNode->entity.loops.size; ++j, loopNode = loopNode->next) {
            VDLoop* loop = loopNode->entity;
            if (!reachesInfinity(*loop))
                continue;
            // A hole is a closed cycle inside its face; one that runs to infinity is broken.
            if (!loop->outer) {
                state = TracerState::degenerate;
                return;
            }
            openLoops.push_back(loop);
            ++openPairs[{loop->face->firstCell->id, loop->face->secondCell->id}];
        }
    }

    for (VDLoop* loop : openLoops) {
        // The ordered loop is one chain that leaves to infinity at the head of its last partial edge
        // and comes back at the tail of its first; the edge at infinity joins the two.
        const VDPartialEdge* entry = entryFromInfinity(*loop);
        if (entry == nullptr) {
            state = TracerState::degenerate;
            return;
        }
        VDPartialEdge* leaving = entry->loopPrev;
        VDVertex* start = headOf(leaving);
        VDVertex* end = tailOf(entry);
        if (start == end) {
            state = TracerState::degenerate;
            return;
        }

        VDEdge* edge = appendEdge(start, end, EdgeType::undefined);
        edge->atInfinity = 1;
        if (state != TracerState::ok)
            return;
        if (openPairs[{loop->face->firstCell->id, loop->face->secondCell->id}] > 1)
            seamsOfFacesWithSeveralChains.emplace_back(loop->face, edge);
        VDPartialEdge* partial[3];
        createPartialEdgeRing(edge, partial);

        VDFace* face = loop->face;
        VDCell* v = face->firstCell;
        VDCell* w = face->secondCell;
        // The loop's own face takes the new edge between the two partial edges of the seam.
        partial[0]->orientation = 1;
        joinLoopAfter(partial[0], loop, leaving);

        VDCell* pairs[2][2] = {{v, infinity}, {infinity, w}};
        for (int i = 0; i < 2; ++i) {
            VDCell* first = pairs[i][0];
            VDCell* second = pairs[i][1];
            // A cell has one face at infinity at most, found among its own faces (the cell at infinity
            // has a face with every cell of the hull).
            VDCell* finite = i == 0 ? v : w;
            VDFace* target = finite->findFaceWith(infinity);
            if (target == nullptr) {
                target = createFace(second, first);
                target->atInfinity = 1;
            }
            partial[i + 1]->orientation = (target->secondCell == first && target->firstCell == second) ? 1 : 0;
            VDLoop* targetLoop = target->loops.first->entity;
            joinLoopAfter(partial[i + 1], targetLoop, targetLoop->firstPartialEdge);
        }
    }

    closeSoleNeighbourCells(infinity);
    closeCirclesBesideEnds(infinity);
    orderLoopsAtInfinity();

    zq_dListNode<VDFace*>* node = infinity->faces.first;
    for (int i = 0; i < infinity->faces.size; ++i, node = node->next) {
        VDFace* face = node->entity;
        VDCell* other = face->firstCell == infinity ? face->secondCell : face->firstCell;
        other->bounded = 0;
    }
    zq_dListNode<VDEdge>* edgeNode = edges.first;
    for (int i = 0; i < edges.size; ++i, edgeNode = edgeNode->next) {
        if (!edgeNode->entity.atInfinity)
            continue;
        VDPartialEdge* p = edgeNode->entity.partialEdge;
        for (int k = 0; k < 3; ++k, p = p->radialNext)
            p->loop->face->bounded = 0;
    }
}

// Without an edge running to infinity the traced cells meet at infinity only along whole circles, as
// along a bent row of balls whose vertices tracing found: every pair of balls meeting there gets a
// closed edge at infinity, but for the balls whose sole neighbour gives theirs and the cells of closed
// edges that have theirs already (balls next to no face of the traced part). A pair whose direction
// of equal reach another ball matches is left undecided; the count of the whole diagram then tells
// whether it was needed.
void ET_VoronoiDiagram3D::closeCirclesAtInfinity()
{
    if (!unboundedEdges.empty())
        return;
    if (!hasAtMostRealBalls(tripleSearchBallLimit))
        return;
    const std::vector<BallGenerator*> real = realBalls();

    std::set<std::array<int, 2>> meeting, undecided;
    findPairsMeetingAtInfinity(real, meeting, undecided);
    VDCell* infinity = nullptr;
    for (const std::array<int, 2>& pair : meeting) {
        BallGenerator* first = real[pair[0]];
        BallGenerator* second = real[pair[1]];
        if (areSoleNeighbours(first, second) || meetAtInfinity(first->cell, second->cell))
            continue;
        if (infinity == nullptr)
            infinity = cellAtInfinity();
        VDCell* const three[3] = {first->cell, second->cell, infinity};
        appendClosedEdge(three, true);
    }
}

// A ball that tracing did not reach and that lies next to no face (its cell's only neighbours are
// balls without faces as well, or it reaches infinity where no end is): its cell meets infinity along
// the whole circles of directions in which it and another ball reach equally far and no ball farther,
// and gets them at once, so that the balls without faces next to it find its faces. False when it
// has no such circle.
bool ET_VoronoiDiagram3D::closeCirclesAtInfinityOf(BallGenerator* ball)
{
    if (!hasAtMostRealBalls(tripleSearchBallLimit))
        return false;
    const std::vector<BallGenerator*> real = realBalls();
    bool made = false;
    for (BallGenerator* other : real) {
        if (other == ball || !isCircleOfEqualReachFree(ball->ball, other->ball, real))
            continue;
        VDCell* const three[3] = {other->cell, ball->cell, cellAtInfinity()};
        appendClosedEdge(three, true);
        made = true;
    }
    return made;
}

bool ET_VoronoiDiagram3D::meetAtInfinity(const VDCell* first, const VDCell* second)
{
    const VDFace* face = first->findFaceWith(second);
    return face != nullptr && reachesInfinityThroughEdges(*face);
}

// A face between two balls that no edge running to infinity bounds may still reach infinity along the
// whole circle of directions in which both balls reach equally far: the cap at infinity of a ball at
// the tip of a bent row, next to ends elsewhere. No other ball may reach farther anywhere on it.
void ET_VoronoiDiagram3D::closeCirclesBesideEnds(VDCell* infinity)
{
    if (unboundedEdges.empty())
        return;
    if (!hasAtMostRealBalls(tripleSearchBallLimit))
        return;
    const std::vector<BallGenerator*> others = realBalls();
    std::set<std::array<const VDCell*, 2>> closed;
    const int count = faces.size;
    zq_dListNode<VDFace>* faceNode = faces.first;
    for (int i = 0; i < count; ++i, faceNode = faceNode->next) {
        VDFace& face = faceNode->entity;
        const BallGenerator* first = face.firstCell->ball;
        const BallGenerator* second = face.secondCell->ball;
        if (face.atInfinity || first == nullptr || second == nullptr || first->index < 0 || second->index < 0 ||
            reachesInfinityThroughEdges(face))
            continue;
        const std::array<const VDCell*, 2> pair = {std::min(face.firstCell, face.secondCell, std::less<>()),
                                                   std::max(face.firstCell, face.secondCell, std::less<>())};
        if (closed.count(pair) != 0 || !isCircleOfEqualReachFree(first->ball, second->ball, others))
            continue;
        closed.insert(pair);
        VDCell* const three[3] = {face.firstCell, face.secondCell, infinity};
        appendClosedEdge(three, true);
    }
}

bool ET_VoronoiDiagram3D::reachesInfinityThroughEdges(const VDFace& face)
{
    const zq_dListNode<VDLoop*>* loopNode = face.loops.first;
    for (int j = 0; j < face.loops.size; ++j, loopNode = loopNode->next) {
        const VDPartialEdge* p = loopNode->entity->firstPartialEdge;
        for (int k = 0; k < loopNode->entity->count && p != nullptr; ++k, p = p->loopNext)
            if (p->edge->atInfinity || isAtInfinity(p->edge->start) || isAtInfinity(p->edge->end))
                return true;
    }
    return false;
}

// The faces between the real cells and the cell at infinity are made of edges at infinity only;
// their loops are chained through the vertices at infinity like any other loop.
void ET_VoronoiDiagram3D::orderLoopsAtInfinity()
{
    zq_dListNode<VDLoop>* node = loops.first;
    for (int i = 0; i < loops.size; ++i, node = node->next) {
        VDLoop& loop = node->entity;
        if (!loop.face->atInfinity || loop.firstPartialEdge == nullptr)
            continue;
        std::vector<VDPartialEdge*> rest;
        const LoopOrdering ordering = orderPartialEdges(loop, rest, true);
        if (ordering == LoopOrdering::broken) {
            state = TracerState::degenerate;
            return;
        }
        if (ordering == LoopOrdering::split)
            splitOffFace(&loop, rest);
    }
}

} // namespace GeometryTier
} // namespace Q
