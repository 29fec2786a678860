// The four entity lists of a quasi-triangulation (cells, faces, edges, vertices) with their counters.
// The store owns the entities; each counter equals the size of its list.
#pragma once

#include "foundation/EntityPointerList.h"

namespace Q {
namespace CoreTier {

class DCell;
class DFace;
class DEdge;
class DVertex;

class TriangulationEntityStore {
public:
    TriangulationEntityStore() = default;
    ~TriangulationEntityStore();
    TriangulationEntityStore(const TriangulationEntityStore&) = delete;
    TriangulationEntityStore& operator=(const TriangulationEntityStore&) = delete;

    const EntityPointerList<DCell>& getCells() const { return m_cells; }
    const EntityPointerList<DFace>& getFaces() const { return m_faces; }
    const EntityPointerList<DEdge>& getEdges() const { return m_edges; }
    const EntityPointerList<DVertex>& getVertices() const { return m_vertices; }
    int getCellCount() const { return m_cellCount; }
    int getFaceCount() const { return m_faceCount; }
    int getEdgeCount() const { return m_edgeCount; }
    int getVertexCount() const { return m_vertexCount; }

    // Take ownership, append and count.
    void add(DCell* cell);
    void add(DFace* face);
    void add(DEdge* edge);
    void add(DVertex* vertex);

    // Deletes every cell, face, edge and vertex (in this list order), empties the lists, counters 0.
    void deleteAll();
    // Null does nothing; else removes every node holding e, counts one edge less and deletes e.
    void removeEdge(DEdge* e);

private:
    EntityPointerList<DCell> m_cells;
    EntityPointerList<DFace> m_faces;
    EntityPointerList<DEdge> m_edges;
    EntityPointerList<DVertex> m_vertices;
    int m_cellCount = 0;
    int m_faceCount = 0;
    int m_edgeCount = 0;
    int m_vertexCount = 0;
};

}  // namespace CoreTier
}  // namespace Q
