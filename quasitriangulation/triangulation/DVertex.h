// Topology of a quasi-triangulation vertex (one ball, or the virtual vertex outside all balls): a start
// edge, a start cell, the dual Voronoi cell, and the traversals of the vertex's star.
#pragma once

#include <deque>
#include <list>
#include <utility>

#include "quasitriangulation/triangulation/InsertionOrderedSet.h"
#include "voronoi/topology/TopologicalEntity.h"

namespace Q {
namespace CoreTier {

class DEdge;
class DFace;
class DCell;
class PCell;

class DVertex : public TopologicalEntity {
public:
    using CellSet = InsertionOrderedSet<DCell>;
    using FaceSet = InsertionOrderedSet<DFace>;
    using EdgeSet = InsertionOrderedSet<DEdge>;
    // Further rings still to visit: the gate edge and the face that starts the ring.
    using RingQueue = std::deque<std::pair<DEdge*, DFace*>>;

    explicit DVertex(int id = 0) : TopologicalEntity(id), m_startEdge(nullptr), m_startCell(nullptr), m_dual(nullptr) {}
    DVertex(const DVertex&) = default;
    ~DVertex() override = default;

    DEdge* getStartEdge() const { return m_startEdge; }
    void setStartEdge(DEdge* edge) { m_startEdge = edge; }
    DCell* getStartCell() const { return m_startCell; }
    void setStartCell(DCell* cell) { m_startCell = cell; }
    PCell* getDual() const { return m_dual; }
    void setDual(PCell* dual) { m_dual = dual; }

    // The whole star, hopping through every ring of the gate edges at the vertex; each entity once,
    // inserted ahead of the list's entries in the order first met. Return the list's size.
    int collectIncidentCells(std::list<DCell*>& out);
    int collectIncidentFaces(std::list<DFace*>& out);

    // The cells of the star component reached from the start face's cells, appended in visiting order;
    // nothing when the start face has no cells. Uses (and clears again) the cells' visited marks.
    int collectCellsInComponent(DFace* start, std::list<DCell*>& out);
    // The distinct edges at the vertex of that component's cells, appended in the order first met; for a
    // start face without cells, the face's edges that end at the vertex, in slot order.
    int collectEdgesInComponent(DFace* start, std::list<DEdge*>& out);
    // The other end of each edge of collectEdgesInComponent (null when the vertex is neither end).
    int collectNeighbourVerticesInComponent(DFace* start, std::list<DVertex*>& out);

    // Steps of the whole-star traversal.
    void floodCellsAroundVertex(DFace* start, CellSet& cells);
    void gatherEdgesOfCells(const CellSet& cells, EdgeSet& edges);
    void gatherComponent(DFace* start, DEdge* from, CellSet& cells, FaceSet& faces, EdgeSet& edges,
                         RingQueue& queue);

private:
    // Gathers every component of the star into the result sets.
    void gatherWholeStar(CellSet& cells, FaceSet& faces);

    DEdge* m_startEdge;
    DCell* m_startCell;
    PCell* m_dual;
};

}  // namespace CoreTier
}  // namespace Q
