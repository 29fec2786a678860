// The six entity lists of a Voronoi diagram core (cells, faces, loops, partial edges, edges, vertices).
// The store owns the entities; purging frees those marked deleted.
#pragma once

#include <list>

namespace Q {
namespace CoreTier {

class PCell;
class PFace;
class PLoop;
class PPartialEdge;
class PEdge;
class PVertex;

class VDEntityStore {
public:
    VDEntityStore() = default;
    ~VDEntityStore();
    VDEntityStore(const VDEntityStore&) = delete;
    VDEntityStore& operator=(const VDEntityStore&) = delete;

    const std::list<PCell*>& getCells() const { return m_cells; }
    const std::list<PFace*>& getFaces() const { return m_faces; }
    const std::list<PLoop*>& getLoops() const { return m_loops; }
    const std::list<PPartialEdge*>& getPartialEdges() const { return m_partialEdges; }
    const std::list<PEdge*>& getEdges() const { return m_edges; }
    const std::list<PVertex*>& getVertices() const { return m_vertices; }

    // The number of entities in each list.
    int countCells() const { return static_cast<int>(m_cells.size()); }
    int countFaces() const { return static_cast<int>(m_faces.size()); }
    int countLoops() const { return static_cast<int>(m_loops.size()); }
    int countPartialEdges() const { return static_cast<int>(m_partialEdges.size()); }
    int countEdges() const { return static_cast<int>(m_edges.size()); }
    int countVertices() const { return static_cast<int>(m_vertices.size()); }
    int countAll() const;

    // Takes ownership and appends.
    void add(PCell* cell) { m_cells.push_back(cell); }
    void add(PFace* face) { m_faces.push_back(face); }
    void add(PLoop* loop) { m_loops.push_back(loop); }
    void add(PPartialEdge* partialEdge) { m_partialEdges.push_back(partialEdge); }
    void add(PEdge* edge) { m_edges.push_back(edge); }
    void add(PVertex* vertex) { m_vertices.push_back(vertex); }

    // Deletes every entity, list by list in the order above, and empties the lists.
    void deleteAll();
    // Deletes every entity whose deleted mark is set, list by list; unlinks nothing.
    void purgeDeleted();

    // Renumbers each list 0, 1, 2, ... in list order.
    void renumber();

private:
    std::list<PCell*> m_cells;
    std::list<PFace*> m_faces;
    std::list<PLoop*> m_loops;
    std::list<PPartialEdge*> m_partialEdges;
    std::list<PEdge*> m_edges;
    std::list<PVertex*> m_vertices;
};

// The id a create operation gives: a requested id of 0 in a non-empty list becomes the id of the list's
// back entity plus 1; any other requested id is kept.
template <class T>
int nextEntityId(const std::list<T*>& entities, int requested)
{
    if (requested == 0 && !entities.empty()) {
        return entities.back()->getId() + 1;
    }
    return requested;
}

}  // namespace CoreTier
}  // namespace Q
