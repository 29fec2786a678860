// Walks of a face loop: its partial edges (completing open chains backwards), edges and vertices.
#include "voronoi/topology/PLoop.h"

#include "voronoi/topology/BoundedWalk.h"
#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PPartialEdge.h"

namespace Q {
namespace CoreTier {

namespace {

// Turns the links between partial edges into lists of a loop's partial edges, edges and vertices.
// The edge list is built on the partial edge list, which also covers the part of an open chain
// before the first partial edge; the vertex queries go forward only. Results are appended, so a
// returned count includes what the caller's list already held.
PPartialEdge* nextInLoop(PPartialEdge* partialEdge) { return partialEdge->getNextInLoop(); }

}  // namespace

int PLoop::getPartialEdges(std::list<PPartialEdge*>& out) const
{
    std::list<PPartialEdge*> chain;
    const WalkEnd forward =
        walkLinks(m_firstPartialEdge, nextInLoop, [&chain](PPartialEdge* x) { chain.push_back(x); });
    bool broken = forward == WalkEnd::Broken;
    if (forward == WalkEnd::Open && m_firstPartialEdge != nullptr) {
        // An open chain: the part before the first partial edge is found walking backwards.
        PPartialEdge* first = m_firstPartialEdge;
        bool metFirstAgain = false;
        // In a chain a, b, c, d whose first partial edge is c, the forward walk gives c, d; this
        // one meets b, then a, and putting each in front yields a, b, c, d.
        const WalkEnd backward = walkLinks(
            first->getPreviousInLoop(),
            [first, &metFirstAgain](PPartialEdge* x) {
                PPartialEdge* previous = x->getPreviousInLoop();
                // Previous links that lead back to the first partial edge contradict the open
                // forward walk. Ending here keeps it from being listed twice, and the loop is
                // reported as broken.
                if (previous == first) {
                    metFirstAgain = true;
                    return static_cast<PPartialEdge*>(nullptr);
                }
                return previous;
            },
            [&chain](PPartialEdge* x) { chain.push_front(x); });
        broken = backward == WalkEnd::Broken || metFirstAgain;
    }
    if (broken) {
        reportBrokenWalk("loop", getId());
    }
    out.splice(out.end(), chain);
    return static_cast<int>(out.size());
}

int PLoop::getEdges(std::list<PEdge*>& out) const
{
    std::list<PPartialEdge*> partialEdges;
    getPartialEdges(partialEdges);
    for (PPartialEdge* x : partialEdges) {
        out.push_back(x->getEdge());
    }
    return static_cast<int>(out.size());
}

int PLoop::getVertices(std::list<PVertex*>& out) const
{
    if (m_firstPartialEdge == nullptr || m_firstPartialEdge->getEdge() == nullptr ||
        m_firstPartialEdge->getEdge()->isClosed()) {
        return static_cast<int>(out.size());
    }
    visitForward([&out](PPartialEdge* x) {
        if (PVertex* v = x->getEndVertexInLoop()) {
            out.push_back(v);
        }
    });
    return static_cast<int>(out.size());
}

bool PLoop::passesThroughVertex(const PVertex* v) const
{
    // A null v has to be turned away, since a partial edge without an edge has a null end vertex
    // and would compare equal.
    if (v == nullptr || m_firstPartialEdge == nullptr || m_firstPartialEdge->getEdge() == nullptr ||
        m_firstPartialEdge->getEdge()->isClosed()) {
        return false;
    }
    bool passes = false;
    visitForward([&passes, v](PPartialEdge* x) { passes = passes || x->getEndVertexInLoop() == v; });
    return passes;
}

}  // namespace CoreTier
}  // namespace Q
