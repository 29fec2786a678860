// The six entity lists of a Voronoi diagram core (cells, faces, loops, partial edges, edges, vertices).
// The store owns the entities; purging frees those marked deleted.
#pragma once

#include "foundation/EntityPointerList.h"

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

    const EntityPointerList<PCell>& getCells() const { return m_cells; }
    const EntityPointerList<PFace>& getFaces() const { return m_faces; }
    const EntityPointerList<PLoop>& getLoops() const { return m_loops; }
    const EntityPointerList<PPartialEdge>& getPartialEdges() const { return m_partialEdges; }
    const EntityPointerList<PEdge>& getEdges() const { return m_edges; }
    const EntityPointerList<PVertex>& getVertices() const { return m_vertices; }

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

    // Room for this many entities of each kind in all, so that a filling of known size allocates
    // each list once.
    void reserve(int cells, int faces, int loops, int partialEdges, int edges, int vertices);

    // Deletes every entity, list by list in the order above, and empties the lists.
    void deleteAll();
    // Deletes every entity whose deleted mark is set, list by list; unlinks nothing. With keepRoom the
    // lists keep their room for the entities still to come.
    void purgeDeleted(bool keepRoom = false);

    // Moves every entity whose deleted mark is set to the back of its list in `bin`, which owns it from
    // then on, list by list; unlinks nothing. The lists keep their room.
    void moveDeletedTo(VDEntityStore& bin);
    // Takes the back entity of a list out of the store, handing its ownership to the caller; null when
    // the list is empty.
    PCell* takeLastCell() { return takeLast(m_cells); }
    PFace* takeLastFace() { return takeLast(m_faces); }
    PLoop* takeLastLoop() { return takeLast(m_loops); }
    PPartialEdge* takeLastPartialEdge() { return takeLast(m_partialEdges); }
    PEdge* takeLastEdge() { return takeLast(m_edges); }
    PVertex* takeLastVertex() { return takeLast(m_vertices); }

    // Exchanges the six lists with other's, and with them the ownership of the entities.
    void swap(VDEntityStore& other);

    // Renumbers each list 0, 1, 2, ... in list order.
    void renumber();

private:
    template <class T>
    static T* takeLast(EntityPointerList<T>& entities)
    {
        if (entities.empty()) {
            return nullptr;
        }
        T* entity = entities.back();
        entities.pop_back();
        return entity;
    }

    EntityPointerList<PCell> m_cells;
    EntityPointerList<PFace> m_faces;
    EntityPointerList<PLoop> m_loops;
    EntityPointerList<PPartialEdge> m_partialEdges;
    EntityPointerList<PEdge> m_edges;
    EntityPointerList<PVertex> m_vertices;
};

// The id a create operation gives: a requested id of 0 in a non-empty list becomes the id of the list's
// back entity plus 1; any other requested id is kept.
template <class T>
int nextEntityId(const EntityPointerList<T>& entities, int requested)
{
    if (requested == 0 && !entities.empty()) {
        return entities.back()->getId() + 1;
    }
    return requested;
}

}  // namespace CoreTier
}  // namespace Q
