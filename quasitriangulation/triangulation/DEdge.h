// Topology of a quasi-triangulation edge (the dual of a Voronoi face): its two end vertices, the face that
// starts its first ring of faces, one further ring-start face per further ring (a gate edge has some),
// and the dual Voronoi face.
#pragma once

#include <list>

#include "voronoi/topology/TopologicalEntity.h"

namespace Q {
namespace CoreTier {

class DVertex;
class DFace;
class DCell;
class PFace;

class DEdge : public TopologicalEntity {
public:
    explicit DEdge(int id = 0)
        : TopologicalEntity(id), m_startVertex(nullptr), m_endVertex(nullptr), m_startFace(nullptr), m_dual(nullptr)
    {
    }
    DEdge(const DEdge&) = default;
    ~DEdge() override = default;

    DVertex* getStartVertex() const { return m_startVertex; }
    void setStartVertex(DVertex* v) { m_startVertex = v; }
    DVertex* getEndVertex() const { return m_endVertex; }
    void setEndVertex(DVertex* v) { m_endVertex = v; }
    DFace* getStartFace() const { return m_startFace; }
    void setStartFace(DFace* face) { m_startFace = face; }
    const std::list<DFace*>& getFurtherRingStartFaces() const { return m_furtherRingStartFaces; }
    void addFurtherRingStartFace(DFace* face) { m_furtherRingStartFaces.push_back(face); }
    PFace* getDual() const { return m_dual; }
    void setDual(PFace* dual) { m_dual = dual; }

    // An edge with at least one further ring of faces.
    bool isGateEdge() const { return !m_furtherRingStartFaces.empty(); }
    // v is the start or the end (false for null).
    bool hasEnd(const DVertex* v) const { return v != nullptr && (v == m_startVertex || v == m_endVertex); }
    // The end that is not v; null when v is neither end.
    DVertex* getOtherEnd(const DVertex* v) const;

    // The ring walked from `start`: the start face alone when it has no cells; otherwise each face in walk
    // order until the walk is back at the start. A ring that does not close is reported on stderr and the
    // faces met so far are returned.
    int getFacesOfRing(DFace* start, std::list<DFace*>& out) const;
    // The cell entered from each face of that walk; nothing when the start face has no cells.
    int getCellsOfRing(DFace* start, std::list<DCell*>& out) const;
    // Every ring in order: the start face's ring first, then the further rings in list order.
    int getIncidentFaces(std::list<DFace*>& out) const;
    int getIncidentCells(std::list<DCell*>& out) const;
    // The further ring-start faces in list order.
    int getExtraFaces(std::list<DFace*>& out) const;

private:
    DVertex* m_startVertex;
    DVertex* m_endVertex;
    DFace* m_startFace;
    std::list<DFace*> m_furtherRingStartFaces;
    PFace* m_dual;
};

}  // namespace CoreTier
}  // namespace Q
