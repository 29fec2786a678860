// Queries and loop moves of a face: boundary edges and vertices, the two edges at a vertex.
#include "voronoi/topology/PFace.h"

#include <algorithm>
#include <utility>

#include "voronoi/topology/BoundedWalk.h"
#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/PVertex.h"

namespace Q {
namespace CoreTier {

// Tells what bounds a face and which of its edges meet at a vertex, and hands inner loops over to
// another face. Boundary queries go from the face down through its loops and append to the
// caller's list, while the vertex query starts from the vertex's edges and walks the ring of an
// edge for a partial edge whose loop names this face. The two directions agree only while a loop's
// face pointer matches the face that lists it, so moving a loop updates both.
bool PFace::removeInnerLoop(PLoop* loop)
{
    const auto it = std::find(m_innerLoops.begin(), m_innerLoops.end(), loop);
    if (it == m_innerLoops.end()) {
        return false;
    }
    m_innerLoops.erase(it);
    return true;
}

std::list<PLoop*> PFace::getLoopsInQueryOrder() const
{
    std::list<PLoop*> loops;
    for (PLoop* loop : m_innerLoops) {
        if (loop != nullptr) {
            loops.push_back(loop);
        }
    }
    if (m_outerLoop != nullptr) {
        loops.push_back(m_outerLoop);
    }
    return loops;
}

int PFace::getBoundaryEdges(std::list<PEdge*>& out) const
{
    visitLoopsInQueryOrder([&out](PLoop* loop) { loop->getEdges(out); });
    return static_cast<int>(out.size());
}

int PFace::getBoundaryVertices(std::list<PVertex*>& out) const
{
    visitLoopsInQueryOrder([&out](PLoop* loop) { loop->getVertices(out); });
    return static_cast<int>(out.size());
}

PPartialEdge* PFace::findPartialEdgeOf(const PEdge* edge) const
{
    if (edge == nullptr) {
        return nullptr;
    }
    PPartialEdge* found = nullptr;
    edge->visitRing([this, &found](PPartialEdge* x) {
        if (found == nullptr && x->getLoop() != nullptr && x->getLoop()->getFace() == this) {
            found = x;
        }
    });
    return found;
}

int PFace::getEdgesAtVertex(PVertex* v, PEdge*& first, PEdge*& second) const
{
    first = nullptr;
    second = nullptr;
    if (v == nullptr) {
        return 0;
    }
    for (PEdge* edge : v->getEdgeList()) {
        // An edge that is listed twice at v, as one that starts and ends there may be, must not
        // fill both places.
        if (edge == nullptr || edge == first || findPartialEdgeOf(edge) == nullptr) {
            continue;
        }
        if (first == nullptr) {
            first = edge;
        } else {
            second = edge;
            break;
        }
    }
    if (second == nullptr) {
        return first != nullptr ? 1 : 0;
    }
    // Order the pair so that a partial edge of `second` follows one of `first` in a loop of this face.
    bool secondFollowsFirst = false;
    // With edges e5, e2 in the vertex's list and a loop running e2 then e5, nothing after e5 leads
    // to e2, so the pair is swapped to e2, e5. In a loop of just two edges each follows the other
    // and the list order stays.
    first->visitRing([this, second = second, &secondFollowsFirst](PPartialEdge* x) {
        secondFollowsFirst = secondFollowsFirst || (x->getLoop() != nullptr && x->getLoop()->getFace() == this &&
                                                    x->getNextInLoop() != nullptr &&
                                                    x->getNextInLoop()->getEdge() == second);
    });
    if (!secondFollowsFirst) {
        std::swap(first, second);
    }
    return 2;
}

bool PFace::moveInnerLoopsTo(PFace* other)
{
    if (other == nullptr) {
        return false;
    }
    // Without this exit the loop below would append to the very list it iterates and never reach
    // its end.
    if (other == this) {
        return true;
    }
    const bool sameOrder = m_firstCell == other->m_firstCell && m_secondCell == other->m_secondCell;
    const bool swapped = m_firstCell == other->m_secondCell && m_secondCell == other->m_firstCell;
    if (!sameOrder && !swapped) {
        return false;
    }
    for (PLoop* loop : m_innerLoops) {
        loop->setFace(other);
        if (!sameOrder) {
            // The partial edges are gathered before any link changes, because exchanging links
            // during the walk would turn it back.
            std::list<PPartialEdge*> partialEdges;
            loop->getPartialEdges(partialEdges);
            for (PPartialEdge* x : partialEdges) {
                // For cells (A, B) a true flag means side B; on a face with (B, A) the inverted
                // flag picks the first cell, again B.
                x->setOrientation(!x->getOrientation());
                PPartialEdge* previous = x->getPreviousInLoop();
                x->setPreviousInLoop(x->getNextInLoop());
                x->setNextInLoop(previous);
            }
        }
        other->m_innerLoops.push_back(loop);
    }
    m_innerLoops.clear();
    return true;
}

}  // namespace CoreTier
}  // namespace Q
