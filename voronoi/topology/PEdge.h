// Topology of a Voronoi edge: start and end vertex (both null for a closed edge), one partial edge of
// the ring around it and its dual quasi-triangulation face.
#pragma once

#include <list>

#include "voronoi/topology/BoundedWalk.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/QuasiTriangulationDuals.h"
#include "voronoi/topology/TopologicalEntity.h"

namespace Q {
namespace CoreTier {

class PVertex;
class PPartialEdge;
class PFace;
class PCell;

class PEdge : public TopologicalEntity {
public:
    explicit PEdge(int id = 0)
        : TopologicalEntity(id), m_startVertex(nullptr), m_endVertex(nullptr), m_partialEdge(nullptr), m_dual(nullptr)
    {
    }
    PEdge(const PEdge&) = default;
    ~PEdge() override = default;

    PVertex* getStartVertex() const { return m_startVertex; }
    void setStartVertex(PVertex* v) { m_startVertex = v; }
    PVertex* getEndVertex() const { return m_endVertex; }
    void setEndVertex(PVertex* v) { m_endVertex = v; }
    PPartialEdge* getPartialEdge() const { return m_partialEdge; }
    void setPartialEdge(PPartialEdge* partialEdge) { m_partialEdge = partialEdge; }
    DFace* getDual() const { return m_dual; }
    void setDual(DFace* dual) { m_dual = dual; }

    // True when the edge has neither start nor end vertex.
    bool isClosed() const { return m_startVertex == nullptr && m_endVertex == nullptr; }
    // The end of the edge that is not v (null when v is neither end).
    PVertex* getOtherVertex(const PVertex* v) const;

    // The ring around the edge, from the edge's own partial edge.
    int getPartialEdges(std::list<PPartialEdge*>& out) const;
    // Visits the ring in the same order without building a list; a broken ring is reported.
    template <class Visit>
    void visitRing(Visit visit) const
    {
        const WalkEnd end = walkLinks(
            m_partialEdge, [](PPartialEdge* x) { return x->getNextAroundEdge(); }, visit);
        if (end == WalkEnd::Broken || (end == WalkEnd::Open && m_partialEdge != nullptr)) {
            reportBrokenWalk("ring around edge", getId());
        }
    }
    // The face of each partial edge's loop, in ring order.
    int getIncidentFaces(std::list<PFace*>& out) const;
    // The cell on the side of each partial edge, in ring order.
    int getIncidentCells(std::list<PCell*>& out) const;
    // The number of partial edges in the ring.
    int countIncidentFaces() const;

private:
    PVertex* m_startVertex;
    PVertex* m_endVertex;
    PPartialEdge* m_partialEdge;
    DFace* m_dual;
};

}  // namespace CoreTier
}  // namespace Q
