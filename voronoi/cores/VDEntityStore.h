// The six entity lists of a Voronoi diagram core (cells, faces, loops, partial edges, edges, vertices).
// The store owns the entities; purging frees those marked deleted.
#pragma once

#include <cstddef>

#include "foundation/EntityPointerList.h"
#include "voronoi/cores/EntitySlabs.h"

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

    // Deletes every entity, list by list in the order above (then those set aside), and empties the
    // lists.
    void deleteAll();
    // Deletes every entity whose deleted mark is set, list by list, and every entity set aside; unlinks
    // nothing. With keepRoom the lists keep their room for the entities still to come.
    void purgeDeleted(bool keepRoom = false);

    // Memory for an entity that the caller constructs in place and adds. It comes from large blocks
    // that the store frees all at once when it deletes all: deleting such an entity runs its destructor
    // only. For a construction that makes millions of entities.
    void* allocateInSlab(std::size_t bytes) { return m_slabs.allocate(bytes); }
    // Moves every entity whose deleted mark is set out of its list, list by list, and keeps it aside
    // (still owned by the store) for a construction that goes on to make its next entities in its
    // memory; unlinks nothing. The lists keep their room.
    void setDeletedAside();
    // Takes the last entity set aside of a kind out of the store, handing its ownership to the caller;
    // null when there is none. Its memory comes from allocateInSlab when it was made there.
    PCell* takeSetAsideCell() { return takeLast(m_setAside.cells); }
    PFace* takeSetAsideFace() { return takeLast(m_setAside.faces); }
    PLoop* takeSetAsideLoop() { return takeLast(m_setAside.loops); }
    PPartialEdge* takeSetAsidePartialEdge() { return takeLast(m_setAside.partialEdges); }
    PEdge* takeSetAsideEdge() { return takeLast(m_setAside.edges); }
    PVertex* takeSetAsideVertex() { return takeLast(m_setAside.vertices); }

    // Exchanges the entities with other's, lists, entities set aside and blocks, and with them their
    // ownership.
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
        // Those taken next, remade in place, are fetched a few takes ahead.
        const std::size_t ahead = 4;
        if (entities.size() > ahead) {
            __builtin_prefetch(entities[entities.size() - 1 - ahead], 1);
        }
        T* entity = entities.back();
        entities.pop_back();
        return entity;
    }

    template <class T>
    void dispose(T* entity);
    template <class T>
    void deleteEvery(EntityPointerList<T>& entities);
    template <class T>
    void deleteMarked(EntityPointerList<T>& entities, bool keepRoom);
    void deleteSetAside();

    EntityPointerList<PCell> m_cells;
    EntityPointerList<PFace> m_faces;
    EntityPointerList<PLoop> m_loops;
    EntityPointerList<PPartialEdge> m_partialEdges;
    EntityPointerList<PEdge> m_edges;
    EntityPointerList<PVertex> m_vertices;
    // The entities set aside for reuse, by kind.
    struct SetAside {
        EntityPointerList<PCell> cells;
        EntityPointerList<PFace> faces;
        EntityPointerList<PLoop> loops;
        EntityPointerList<PPartialEdge> partialEdges;
        EntityPointerList<PEdge> edges;
        EntityPointerList<PVertex> vertices;
    };
    SetAside m_setAside;
    EntitySlabs m_slabs;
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
