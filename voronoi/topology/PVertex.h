// Topology of a Voronoi vertex: its incident edges in insertion order and its dual quasi-triangulation cell.
#pragma once

#include <list>

#include "voronoi/topology/QuasiTriangulationDuals.h"
#include "voronoi/topology/TopologicalEntity.h"

namespace Q {
namespace CoreTier {

class PEdge;
class PFace;
class PCell;

class PVertex : public TopologicalEntity {
public:
    explicit PVertex(int id = 0) : TopologicalEntity(id), m_dual(nullptr) {}
    PVertex(const PVertex&) = default;
    ~PVertex() override = default;

    const std::list<PEdge*>& getEdgeList() const { return m_edges; }
    void addEdge(PEdge* edge) { m_edges.push_back(edge); }
    // Removes the edge's first occurrence; false when it is not listed.
    bool removeEdge(PEdge* edge);
    // Puts `replacement` where the first occurrence of `edge` was; false when `edge` is not listed.
    bool replaceEdge(PEdge* edge, PEdge* replacement);
    void clearEdges() { m_edges.clear(); }
    DCell* getDual() const { return m_dual; }
    void setDual(DCell* dual) { m_dual = dual; }

    // Distinct: the faces around all incident edges.
    int getIncidentFaces(std::list<PFace*>& out) const;
    // Distinct: the cells of all incident edges.
    int getIncidentCells(std::list<PCell*>& out) const;
    // The face is around one of the incident edges.
    bool isIncidentToFace(const PFace* face) const;

private:
    std::list<PEdge*> m_edges;
    DCell* m_dual;
};

}  // namespace CoreTier
}  // namespace Q
