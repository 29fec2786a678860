// Euler edits of a Voronoi diagram core: splitting an edge at a vertex, adding an edge inside a face
// (dangling edge, joining two loops, splitting the face) and merging the two edges of a degree-two vertex.
// Each edit checks its preconditions before it changes anything; removed entities are only marked deleted.
#include <algorithm>
#include <vector>

#include "voronoi/cores/VoronoiDiagramCore.h"
#include "voronoi/topology/BoundedWalk.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace CoreTier {

namespace {

// A corner of a loop at a vertex: the partial edge that enters the vertex in loop direction and the one
// that leaves it.
struct Corner {
    PPartialEdge* in = nullptr;
    PPartialEdge* out = nullptr;
};

// The first corner of the loop at v, walking forward from its first partial edge; both null when the
// loop has none (or no loop is given).
Corner findCornerAt(const PLoop* loop, const PVertex* v)
{
    Corner corner;
    if (loop == nullptr) {
        return corner;
    }
    walkLinks(
        loop->getFirstPartialEdge(), [](PPartialEdge* x) { return x->getNextInLoop(); },
        [&corner, v](PPartialEdge* x) {
            if (corner.in == nullptr && x->getEndVertexInLoop() == v && x->getNextInLoop() != nullptr) {
                corner.in = x;
                corner.out = x->getNextInLoop();
            }
        });
    return corner;
}

// Sets the outputs of an edit that adds an edge inside a face to "nothing added, the face unchanged";
// true when the face and two distinct vertices are given.
bool startAddingEdgeInFace(VFaceCore* face, VVertexCore* va, VVertexCore* vb, VEdgeCore*& newEdge, VFaceCore*& face1,
                           VFaceCore*& face2)
{
    newEdge = nullptr;
    face1 = face;
    face2 = nullptr;
    return face != nullptr && va != nullptr && vb != nullptr && va != vb;
}

// The partial edges of one ring in ring order. A ring holds three in a complete diagram and seldom
// more, so the first few stay in place and only a longer ring takes a vector (an edit runs for every
// split edge: no allocation for the usual ring).
class RingOfPartialEdges {
public:
    void push_back(PPartialEdge* x)
    {
        if (m_size < IN_PLACE) {
            m_inPlace[m_size] = x;
        } else {
            m_beyond.push_back(x);
        }
        ++m_size;
    }
    std::size_t size() const { return m_size; }
    PPartialEdge* operator[](std::size_t i) const { return i < IN_PLACE ? m_inPlace[i] : m_beyond[i - IN_PLACE]; }

private:
    static constexpr std::size_t IN_PLACE = 6;
    PPartialEdge* m_inPlace[IN_PLACE] = {};
    std::vector<PPartialEdge*> m_beyond;
    std::size_t m_size = 0;
};

// Makes n partial edges on `edge` into `ring` (empty), ringed in creation order; the edge's own
// partial edge is the first.
void makeRing(VoronoiDiagramCore& core, VEdgeCore* edge, std::size_t n, RingOfPartialEdges& ring)
{
    for (std::size_t i = 0; i < n; ++i) {
        PPartialEdge* x = core.createPartialEdge(0);
        x->setEdge(edge);
        ring.push_back(x);
    }
    for (std::size_t i = 0; i < n; ++i) {
        ring[i]->setNextAroundEdge(ring[(i + 1) % n]);
    }
    edge->setPartialEdge(n > 0 ? ring[0] : nullptr);
}

// A new edge from `from` to `to`, listed at both vertices, with two partial edges in `loop`: the first runs
// from `from` to `to` (flag true), the second back (flag false).
VEdgeCore* makeEdgeWithTwoUses(VoronoiDiagramCore& core, VVertexCore* from, VVertexCore* to, PLoop* loop,
                               PPartialEdge*& forward, PPartialEdge*& backward)
{
    VEdgeCore* edge = core.createEdge(0);
    edge->setStartVertex(from);
    edge->setEndVertex(to);
    from->addEdge(edge);
    to->addEdge(edge);
    forward = core.createPartialEdge(0);
    backward = core.createPartialEdge(0);
    forward->setEdge(edge);
    backward->setEdge(edge);
    forward->setNextAroundEdge(backward);
    backward->setNextAroundEdge(forward);
    edge->setPartialEdge(forward);
    forward->setOrientation(true);
    backward->setOrientation(false);
    forward->setLoop(loop);
    backward->setLoop(loop);
    return edge;
}

bool onlyListsEdge(const PVertex* v, const PEdge* edge)
{
    const std::list<PEdge*>& edges = v->getEdgeList();
    return std::all_of(edges.begin(), edges.end(), [edge](const PEdge* e) { return e == edge; });
}

// Takes the partial edge out of its loop, linking its neighbours to each other.
void unlinkFromLoop(PPartialEdge* x)
{
    PPartialEdge* previous = x->getPreviousInLoop();
    PPartialEdge* next = x->getNextInLoop();
    if (previous != nullptr && previous != x) {
        previous->setNextInLoop(next != x ? next : nullptr);
    }
    if (next != nullptr && next != x) {
        next->setPreviousInLoop(previous != x ? previous : nullptr);
    }
    PLoop* loop = x->getLoop();
    if (loop != nullptr && loop->getFirstPartialEdge() == x) {
        loop->setFirstPartialEdge(next != nullptr && next != x ? next : previous);
    }
}

void markDeleted(TopologicalEntity* entity) { entity->setDeleted(true); }

// Splits the face along a new edge from va to vb, both on its loop `loop` (the outputs set up by
// startAddingEdgeInFace); the half from vb round to va keeps the face, the other gets a new one.
bool splitFaceAlongLoop(VoronoiDiagramCore& core, VFaceCore* face, VLoopCore* loop, VVertexCore* va, VVertexCore* vb,
                        VEdgeCore*& newEdge, VFaceCore*& face2)
{
    if (loop == nullptr) {
        return false;
    }
    const Corner atA = findCornerAt(loop, va);
    const Corner atB = findCornerAt(loop, vb);
    if (atA.in == nullptr || atB.in == nullptr) {
        return false;
    }
    // The partial edges from the one leaving va up to (not including) the one leaving vb go to the new
    // face's loop.
    bool reachedB = false;
    walkLinks(
        atA.out, [](PPartialEdge* x) { return x->getNextInLoop(); },
        [&reachedB, &atB](PPartialEdge* x) { reachedB = reachedB || x == atB.out; });
    if (!reachedB) {
        return false;
    }

    VFaceCore* newFace = core.createFace(0);
    VLoopCore* newLoop = core.createLoop(0);
    PPartialEdge* there = nullptr;
    PPartialEdge* back = nullptr;
    newEdge = makeEdgeWithTwoUses(core, va, vb, loop, there, back);
    linkInLoop(atA.in, there);
    linkInLoop(there, atB.out);
    loop->setFirstPartialEdge(there);
    linkInLoop(atB.in, back);
    linkInLoop(back, atA.out);
    newLoop->setFirstPartialEdge(back);
    // The new loop: back, then the partial edges from the one leaving va up to the one entering vb.
    walkLinks(
        back, [](PPartialEdge* x) { return x->getNextInLoop(); }, [newLoop](PPartialEdge* x) { x->setLoop(newLoop); });
    newLoop->setFace(newFace);

    newFace->setFirstCell(face->getFirstCell());
    newFace->setSecondCell(face->getSecondCell());
    newFace->setOuterLoop(newLoop);
    if (face->getFirstCell() != nullptr) {
        face->getFirstCell()->addFace(newFace);
    }
    if (face->getSecondCell() != nullptr && face->getSecondCell() != face->getFirstCell()) {
        face->getSecondCell()->addFace(newFace);
    }
    face2 = newFace;
    return true;
}

}  // namespace

bool VoronoiDiagramCore::splitEdge(VEdgeCore* edge, VVertexCore* v, VEdgeCore*& first, VEdgeCore*& second)
{
    first = nullptr;
    second = nullptr;
    if (edge == nullptr || v == nullptr) {
        return false;
    }
    RingOfPartialEdges old;
    edge->visitRing([&old](PPartialEdge* x) { old.push_back(x); });

    if (edge->isClosed()) {
        VVertexCore* w = createVertex(0);
        second = createEdge(0);
        RingOfPartialEdges added;
        makeRing(*this, second, old.size(), added);
        for (std::size_t i = 0; i < old.size(); ++i) {
            added[i]->setLoop(old[i]->getLoop());
            added[i]->setOrientation(old[i]->getOrientation());
            linkInLoop(old[i], added[i]);
            linkInLoop(added[i], old[i]);
        }
        edge->setStartVertex(v);
        edge->setEndVertex(w);
        second->setStartVertex(w);
        second->setEndVertex(v);
        v->addEdge(edge);
        v->addEdge(second);
        w->addEdge(edge);
        w->addEdge(second);
        first = edge;
        return true;
    }

    PVertex* end = edge->getEndVertex();
    second = createEdge(0);
    second->setStartVertex(v);
    second->setEndVertex(end);
    RingOfPartialEdges added;
    makeRing(*this, second, old.size(), added);
    for (std::size_t i = 0; i < old.size(); ++i) {
        PPartialEdge* x = old[i];
        PPartialEdge* y = added[i];
        y->setLoop(x->getLoop());
        y->setOrientation(x->getOrientation());
        if (x->getOrientation()) {
            PPartialEdge* oldNext = x->getNextInLoop();
            linkInLoop(x, y);
            if (oldNext != nullptr) {
                linkInLoop(y, oldNext);
            }
        } else {
            PPartialEdge* oldPrevious = x->getPreviousInLoop();
            if (oldPrevious != nullptr) {
                linkInLoop(oldPrevious, y);
            }
            linkInLoop(y, x);
        }
    }
    edge->setEndVertex(v);
    first = edge;
    v->addEdge(edge);
    v->addEdge(second);
    end->replaceEdge(edge, second);
    second->setDual(edge->getDual());
    return true;
}

FaceConnection VoronoiDiagramCore::connectVerticesInFaceWithOutcome(VFaceCore* face, VVertexCore* va,
                                                                    VVertexCore* vb, VEdgeCore*& newEdge,
                                                                    VFaceCore*& face1, VFaceCore*& face2)
{
    if (!startAddingEdgeInFace(face, va, vb, newEdge, face1, face2)) {
        return FaceConnection::Refused;
    }
    const bool aOnFace = va->isIncidentToFace(face);
    const bool bOnFace = vb->isIncidentToFace(face);
    if (!aOnFace && !bOnFace) {
        return FaceConnection::Refused;
    }
    if (aOnFace != bOnFace) {
        const bool added = connectVertexToFace(face, va, vb, newEdge, face1, face2);
        face1 = face;
        face2 = nullptr;
        return added ? FaceConnection::DanglingEdge : FaceConnection::Refused;
    }
    VLoopCore* loop = face->findLoopOfVertex(va);
    if (loop != face->findLoopOfVertex(vb)) {
        const bool joined = joinLoopsInFace(face, va, vb, newEdge, face1, face2);
        face1 = face;
        face2 = nullptr;
        return joined ? FaceConnection::LoopsJoined : FaceConnection::Refused;
    }
    const bool split = splitFaceAlongLoop(*this, face, loop, va, vb, newEdge, face2);
    return split ? FaceConnection::FaceSplit : FaceConnection::Refused;
}

bool VoronoiDiagramCore::connectVerticesInFace(VFaceCore* face, VVertexCore* va, VVertexCore* vb,
                                               VEdgeCore*& newEdge, VFaceCore*& face1, VFaceCore*& face2)
{
    const FaceConnection outcome = connectVerticesInFaceWithOutcome(face, va, vb, newEdge, face1, face2);
    return outcome == FaceConnection::LoopsJoined || outcome == FaceConnection::FaceSplit;
}

bool VoronoiDiagramCore::connectVertexToFace(VFaceCore* face, VVertexCore* va, VVertexCore* vb, VEdgeCore*& newEdge,
                                             VFaceCore*& face1, VFaceCore*& face2)
{
    if (!startAddingEdgeInFace(face, va, vb, newEdge, face1, face2)) {
        return false;
    }
    const bool aOnFace = va->isIncidentToFace(face);
    if (aOnFace == vb->isIncidentToFace(face)) {
        return false;
    }
    VVertexCore* p = aOnFace ? va : vb;
    VVertexCore* q = aOnFace ? vb : va;
    VLoopCore* loop = face->findLoopOfVertex(p);
    const Corner atP = findCornerAt(loop, p);
    if (atP.in == nullptr) {
        return false;
    }
    PPartialEdge* there = nullptr;
    PPartialEdge* back = nullptr;
    newEdge = makeEdgeWithTwoUses(*this, p, q, loop, there, back);
    linkInLoop(atP.in, there);
    linkInLoop(there, back);
    linkInLoop(back, atP.out);
    return true;
}

bool VoronoiDiagramCore::joinLoopsInFace(VFaceCore* face, VVertexCore* va, VVertexCore* vb, VEdgeCore*& newEdge,
                                         VFaceCore*& face1, VFaceCore*& face2)
{
    if (!startAddingEdgeInFace(face, va, vb, newEdge, face1, face2)) {
        return false;
    }
    VLoopCore* kept = face->findLoopOfVertex(va);
    VLoopCore* absorbed = face->findLoopOfVertex(vb);
    VVertexCore* k = va;
    VVertexCore* d = vb;
    if (kept == nullptr || absorbed == nullptr || kept == absorbed) {
        return false;
    }
    if (absorbed == face->getOuterLoop()) {
        std::swap(kept, absorbed);
        std::swap(k, d);
    }
    const Corner atK = findCornerAt(kept, k);
    const Corner atD = findCornerAt(absorbed, d);
    if (atK.in == nullptr || atD.in == nullptr) {
        return false;
    }
    std::list<PPartialEdge*> absorbedPartialEdges;
    absorbed->PLoop::getPartialEdges(absorbedPartialEdges);

    PPartialEdge* there = nullptr;
    PPartialEdge* back = nullptr;
    newEdge = makeEdgeWithTwoUses(*this, k, d, kept, there, back);
    linkInLoop(atK.in, there);
    linkInLoop(there, atD.out);
    linkInLoop(atD.in, back);
    linkInLoop(back, atK.out);
    for (PPartialEdge* x : absorbedPartialEdges) {
        x->setLoop(kept);
    }
    face->removeInnerLoop(absorbed);
    markDeleted(absorbed);
    return true;
}

bool VoronoiDiagramCore::splitFace(VFaceCore* face, VVertexCore* va, VVertexCore* vb, VEdgeCore*& newEdge,
                                   VFaceCore*& face1, VFaceCore*& face2)
{
    if (!startAddingEdgeInFace(face, va, vb, newEdge, face1, face2)) {
        return false;
    }
    VLoopCore* loop = face->findLoopOfVertex(va);
    if (face->findLoopOfVertex(vb) != loop) {
        return false;
    }
    return splitFaceAlongLoop(*this, face, loop, va, vb, newEdge, face2);
}

bool VoronoiDiagramCore::mergeEdges(VEdgeCore* e1, VEdgeCore* e2, VVertexCore* v, VEdgeCore*& merged)
{
    if (e1 == nullptr || e2 == nullptr || v == nullptr) {
        return false;
    }
    if (e1 == e2) {
        // An edge from v back to v, and nothing else at v: the edge closes.
        if (e1->getStartVertex() != v || e1->getEndVertex() != v || !onlyListsEdge(v, e1)) {
            return false;
        }
        e1->setStartVertex(nullptr);
        e1->setEndVertex(nullptr);
        v->clearEdges();
        markDeleted(v);
        return true;
    }
    const std::list<PEdge*>& atV = v->getEdgeList();
    const bool exactlyTheTwo = atV.size() == 2 && std::find(atV.begin(), atV.end(), e1) != atV.end() &&
                               std::find(atV.begin(), atV.end(), e2) != atV.end();
    PVertex* d = e2->getOtherVertex(v);
    const bool vEndsBoth = e1->getOtherVertex(v) != nullptr && d != nullptr && e1->getStartVertex() != e1->getEndVertex() &&
                           e2->getStartVertex() != e2->getEndVertex();
    if (!exactlyTheTwo || !vEndsBoth || e1->countIncidentFaces() != e2->countIncidentFaces()) {
        return false;
    }
    std::list<PFace*> facesOfFirst;
    std::list<PFace*> facesOfSecond;
    e1->PEdge::getIncidentFaces(facesOfFirst);
    e2->PEdge::getIncidentFaces(facesOfSecond);
    for (PFace* face : facesOfFirst) {
        if (std::find(facesOfSecond.begin(), facesOfSecond.end(), face) == facesOfSecond.end()) {
            return false;
        }
    }
    std::list<PPartialEdge*> removed;
    e2->PEdge::getPartialEdges(removed);
    for (PPartialEdge* x : removed) {
        // Each use of e2 must continue a use of e1 through v.
        const PPartialEdge* previous = x->getPreviousInLoop();
        const PPartialEdge* next = x->getNextInLoop();
        if ((previous == nullptr || previous->getEdge() != e1) && (next == nullptr || next->getEdge() != e1)) {
            return false;
        }
    }

    for (PPartialEdge* x : removed) {
        unlinkFromLoop(x);
        markDeleted(x);
    }
    if (e1->getStartVertex() == v) {
        e1->setStartVertex(d);
    } else {
        e1->setEndVertex(d);
    }
    d->removeEdge(e2);
    d->addEdge(e1);
    markDeleted(e2);
    v->clearEdges();
    markDeleted(v);
    merged = e1;
    if (e1->getStartVertex() == d && e1->getEndVertex() == d && onlyListsEdge(d, e1)) {
        e1->setStartVertex(nullptr);
        e1->setEndVertex(nullptr);
        d->clearEdges();
        markDeleted(d);
    }
    return true;
}

}  // namespace CoreTier
}  // namespace Q
