// Topology of a boundary loop of a Voronoi face: its face and one of its partial edges. A loop is a
// cycle of partial edges; in a sub-diagram it may be an open chain.
#pragma once

#include <list>

#include "voronoi/topology/BoundedWalk.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/TopologicalEntity.h"

namespace Q {
namespace CoreTier {

class PFace;
class PPartialEdge;
class PEdge;
class PVertex;

class PLoop : public TopologicalEntity {
public:
    explicit PLoop(int id = 0) : TopologicalEntity(id), m_face(nullptr), m_firstPartialEdge(nullptr) {}
    PLoop(const PLoop&) = default;
    ~PLoop() override = default;

    PFace* getFace() const { return m_face; }
    void setFace(PFace* face) { m_face = face; }
    PPartialEdge* getFirstPartialEdge() const { return m_firstPartialEdge; }
    void setFirstPartialEdge(PPartialEdge* partialEdge) { m_firstPartialEdge = partialEdge; }

    // From the first partial edge along the next links until it comes back; an open chain is completed
    // backwards from the first partial edge, so the list holds the chain in loop order.
    int getPartialEdges(std::list<PPartialEdge*>& out) const;
    // The edges of the partial edges, in the same walk.
    int getEdges(std::list<PEdge*>& out) const;
    // Walking forward only, the end vertex (in loop direction) of each partial edge; nothing when the first
    // partial edge lies on a closed edge.
    int getVertices(std::list<PVertex*>& out) const;
    // True when some partial edge of the loop ends (in loop direction) at v; walks forward only.
    bool passesThroughVertex(const PVertex* v) const;
    // Visits the partial edges from the first one along the next links until the walk comes back,
    // without building a list; a broken loop is reported.
    template <class Visit>
    void visitForward(Visit visit) const
    {
        const WalkEnd end = walkLinks(
            m_firstPartialEdge, [](PPartialEdge* x) { return x->getNextInLoop(); }, visit);
        if (end == WalkEnd::Broken) {
            reportBrokenWalk("loop", getId());
        }
    }

private:
    PFace* m_face;
    PPartialEdge* m_firstPartialEdge;
};

}  // namespace CoreTier
}  // namespace Q
