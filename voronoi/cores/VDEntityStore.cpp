// Deletion, purge and renumbering of the entity lists of a Voronoi diagram core.
#include "voronoi/cores/VDEntityStore.h"

#include <cstddef>

#include "voronoi/topology/PCell.h"
#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/PLoop.h"
#include "voronoi/topology/PPartialEdge.h"
#include "voronoi/topology/PVertex.h"

namespace Q {
namespace CoreTier {

namespace {

template <class T>
void moveMarked(EntityPointerList<T>& entities, EntityPointerList<T>& bin)
{
    // The predicate itself moves the entity, so it has to run once per entity; a second run would
    // put the pointer in the bin twice and lead to a double deletion.
    entities.removeIf(
        [&bin](T* entity) {
            if (!entity->isDeleted())
                return false;
            bin.push_back(entity);
            return true;
        },
        true);
}

template <class T>
void numberFromZero(EntityPointerList<T>& entities)
{
    // Ids become list positions: 4, 7, 9 turn into 0, 1, 2. Entities marked deleted are numbered
    // too, so purging after this leaves gaps.
    int id = 0;
    for (T* entity : entities) {
        entity->setId(id++);
    }
}

}  // namespace

template <class T>
void VDEntityStore::dispose(T* entity)
{
    // An entity in a slab is only a piece of a larger block and must not go to delete; its
    // destructor is called by hand and the block stays. The destructor comes before retire, which
    // may make the memory unreadable.
    if (m_slabs.holds(entity)) {
        entity->~T();
        m_slabs.retire(entity, sizeof(T));
    } else {
        delete entity;
    }
}

template <class T>
void VDEntityStore::deleteEvery(EntityPointerList<T>& entities)
{
    // The entities lie scattered in memory: each is fetched a few deletions ahead, so that freeing
    // hundreds of thousands does not wait on each one in turn.
    const std::size_t ahead = 8;
    const std::size_t count = entities.size();
    for (std::size_t i = 0; i < count; ++i) {
        // With 10 entities, only the first two rounds prefetch (entities 8 and 9); the test keeps
        // the index inside the list.
        if (i + ahead < count) {
            __builtin_prefetch(entities[i + ahead]);
        }
        dispose(entities[i]);
    }
    // Until here the list still holds pointers to destroyed entities, so nothing may follow them
    // during the loop.
    entities.clear();
}

template <class T>
void VDEntityStore::deleteMarked(EntityPointerList<T>& entities, bool keepRoom)
{
    entities.removeIf(
        [this](T* entity) {
            if (!entity->isDeleted())
                return false;
            // The entity is gone after this call, so the mark is read before it and the result is
            // a constant.
            dispose(entity);
            return true;
        },
        keepRoom);
}

// The entities must be destroyed in the body: m_slabs is the last member and so the first to be
// destroyed, which would free their memory under them.
VDEntityStore::~VDEntityStore() { deleteAll(); }

int VDEntityStore::countAll() const
{
    // Entities set aside are not counted, as they have left the six lists.
    return countCells() + countFaces() + countLoops() + countPartialEdges() + countEdges() + countVertices();
}

void VDEntityStore::reserve(int cells, int faces, int loops, int partialEdges, int edges, int vertices)
{
    // Counts must not be negative: the cast would turn -1 into the largest std::size_t.
    m_cells.reserve(static_cast<std::size_t>(cells));
    m_faces.reserve(static_cast<std::size_t>(faces));
    m_loops.reserve(static_cast<std::size_t>(loops));
    m_partialEdges.reserve(static_cast<std::size_t>(partialEdges));
    m_edges.reserve(static_cast<std::size_t>(edges));
    m_vertices.reserve(static_cast<std::size_t>(vertices));
}

void VDEntityStore::deleteSetAside()
{
    deleteEvery(m_setAside.cells);
    deleteEvery(m_setAside.faces);
    deleteEvery(m_setAside.loops);
    deleteEvery(m_setAside.partialEdges);
    deleteEvery(m_setAside.edges);
    deleteEvery(m_setAside.vertices);
}

void VDEntityStore::deleteAll()
{
    deleteEvery(m_cells);
    deleteEvery(m_faces);
    deleteEvery(m_loops);
    deleteEvery(m_partialEdges);
    deleteEvery(m_edges);
    deleteEvery(m_vertices);
    deleteSetAside();
    // The blocks go last. Once they are released, holds() answers false for every pointer, and
    // dispose would pass slab entities to delete.
    m_slabs.release();
}

void VDEntityStore::swap(VDEntityStore& other)
{
    m_cells.swap(other.m_cells);
    m_faces.swap(other.m_faces);
    m_loops.swap(other.m_loops);
    m_partialEdges.swap(other.m_partialEdges);
    m_edges.swap(other.m_edges);
    m_vertices.swap(other.m_vertices);
    m_setAside.cells.swap(other.m_setAside.cells);
    m_setAside.faces.swap(other.m_setAside.faces);
    m_setAside.loops.swap(other.m_setAside.loops);
    m_setAside.partialEdges.swap(other.m_setAside.partialEdges);
    m_setAside.edges.swap(other.m_setAside.edges);
    m_setAside.vertices.swap(other.m_setAside.vertices);
    // The blocks have to move with the lists, because dispose asks its own store's slabs how an
    // entity was allocated.
    m_slabs.swap(other.m_slabs);
}

void VDEntityStore::purgeDeleted(bool keepRoom)
{
    deleteMarked(m_cells, keepRoom);
    deleteMarked(m_faces, keepRoom);
    deleteMarked(m_loops, keepRoom);
    deleteMarked(m_partialEdges, keepRoom);
    deleteMarked(m_edges, keepRoom);
    deleteMarked(m_vertices, keepRoom);
    // Blocks are not released here, so the room of purged slab entities stays taken until
    // deleteAll.
    deleteSetAside();
}

void VDEntityStore::setDeletedAside()
{
    // Marked entities are appended in list order and taken from the back: if cells 2 and 5 are
    // moved, 5 is reused first. Those not taken stay for later calls.
    moveMarked(m_cells, m_setAside.cells);
    moveMarked(m_faces, m_setAside.faces);
    moveMarked(m_loops, m_setAside.loops);
    moveMarked(m_partialEdges, m_setAside.partialEdges);
    moveMarked(m_edges, m_setAside.edges);
    moveMarked(m_vertices, m_setAside.vertices);
}

void VDEntityStore::renumber()
{
    // Each kind starts again at 0, so an id is unique only within its kind. After renumbering five
    // cells, nextEntityId gives 5 for a requested 0.
    numberFromZero(m_cells);
    numberFromZero(m_faces);
    numberFromZero(m_loops);
    numberFromZero(m_partialEdges);
    numberFromZero(m_edges);
    numberFromZero(m_vertices);
}

}  // namespace CoreTier
}  // namespace Q
