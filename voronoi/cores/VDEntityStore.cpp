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
void deleteEvery(EntityPointerList<T>& entities)
{
    // The entities lie scattered in memory: each is fetched a few deletions ahead, so that freeing
    // hundreds of thousands does not wait on each one in turn.
    const std::size_t ahead = 8;
    const std::size_t count = entities.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (i + ahead < count) {
            __builtin_prefetch(entities[i + ahead]);
        }
        delete entities[i];
    }
    entities.clear();
}

template <class T>
void deleteMarked(EntityPointerList<T>& entities, bool keepRoom)
{
    entities.removeIf(
        [](T* entity) {
            if (!entity->isDeleted())
                return false;
            delete entity;
            return true;
        },
        keepRoom);
}

template <class T>
void moveMarked(EntityPointerList<T>& entities, EntityPointerList<T>& bin)
{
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
    int id = 0;
    for (T* entity : entities) {
        entity->setId(id++);
    }
}

}  // namespace

VDEntityStore::~VDEntityStore() { deleteAll(); }

int VDEntityStore::countAll() const
{
    return countCells() + countFaces() + countLoops() + countPartialEdges() + countEdges() + countVertices();
}

void VDEntityStore::reserve(int cells, int faces, int loops, int partialEdges, int edges, int vertices)
{
    m_cells.reserve(static_cast<std::size_t>(cells));
    m_faces.reserve(static_cast<std::size_t>(faces));
    m_loops.reserve(static_cast<std::size_t>(loops));
    m_partialEdges.reserve(static_cast<std::size_t>(partialEdges));
    m_edges.reserve(static_cast<std::size_t>(edges));
    m_vertices.reserve(static_cast<std::size_t>(vertices));
}

void VDEntityStore::deleteAll()
{
    deleteEvery(m_cells);
    deleteEvery(m_faces);
    deleteEvery(m_loops);
    deleteEvery(m_partialEdges);
    deleteEvery(m_edges);
    deleteEvery(m_vertices);
}

void VDEntityStore::swap(VDEntityStore& other)
{
    m_cells.swap(other.m_cells);
    m_faces.swap(other.m_faces);
    m_loops.swap(other.m_loops);
    m_partialEdges.swap(other.m_partialEdges);
    m_edges.swap(other.m_edges);
    m_vertices.swap(other.m_vertices);
}

void VDEntityStore::purgeDeleted(bool keepRoom)
{
    deleteMarked(m_cells, keepRoom);
    deleteMarked(m_faces, keepRoom);
    deleteMarked(m_loops, keepRoom);
    deleteMarked(m_partialEdges, keepRoom);
    deleteMarked(m_edges, keepRoom);
    deleteMarked(m_vertices, keepRoom);
}

void VDEntityStore::moveDeletedTo(VDEntityStore& bin)
{
    moveMarked(m_cells, bin.m_cells);
    moveMarked(m_faces, bin.m_faces);
    moveMarked(m_loops, bin.m_loops);
    moveMarked(m_partialEdges, bin.m_partialEdges);
    moveMarked(m_edges, bin.m_edges);
    moveMarked(m_vertices, bin.m_vertices);
}

void VDEntityStore::renumber()
{
    numberFromZero(m_cells);
    numberFromZero(m_faces);
    numberFromZero(m_loops);
    numberFromZero(m_partialEdges);
    numberFromZero(m_edges);
    numberFromZero(m_vertices);
}

}  // namespace CoreTier
}  // namespace Q
