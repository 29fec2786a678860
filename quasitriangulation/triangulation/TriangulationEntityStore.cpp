// Ownership of the quasi-triangulation entities.
#include "quasitriangulation/triangulation/TriangulationEntityStore.h"

#include "quasitriangulation/triangulation/DCell.h"
#include "quasitriangulation/triangulation/DEdge.h"
#include "quasitriangulation/triangulation/DFace.h"
#include "quasitriangulation/triangulation/DVertex.h"

namespace Q {
namespace CoreTier {

namespace {

// Owns the entities through four pointer lists, each paired with a counter that must move in step
// with it. Adding hands an entity over, and it is deleted either with the whole store or, for an
// edge, on its own. Adding does not look for duplicates, so a pointer may be added only once, or
// the bulk deletion would delete it twice.
template <class T>
void deleteEntities(EntityPointerList<T>& entities)
{
    for (T* entity : entities) {
        delete entity;
    }
    entities.clear();
}

}  // namespace

TriangulationEntityStore::~TriangulationEntityStore()
{
    deleteAll();
}

void TriangulationEntityStore::add(DCell* cell)
{
    m_cells.push_back(cell);
    ++m_cellCount;
}

void TriangulationEntityStore::add(DFace* face)
{
    m_faces.push_back(face);
    ++m_faceCount;
}

void TriangulationEntityStore::add(DEdge* edge)
{
    m_edges.push_back(edge);
    ++m_edgeCount;
}

void TriangulationEntityStore::add(DVertex* vertex)
{
    m_vertices.push_back(vertex);
    ++m_vertexCount;
}

void TriangulationEntityStore::deleteAll()
{
    deleteEntities(m_cells);
    deleteEntities(m_faces);
    deleteEntities(m_edges);
    deleteEntities(m_vertices);
    m_cellCount = 0;
    m_faceCount = 0;
    m_edgeCount = 0;
    m_vertexCount = 0;
}

void TriangulationEntityStore::removeEdge(DEdge* e)
{
    if (e == nullptr) {
        return;
    }
    const int removed = static_cast<int>(m_edges.remove(e));
    // An edge that is not in the list does not belong to this store, so it is neither counted off
    // nor deleted.
    if (removed == 0) {
        return;
    }
    // Subtracting the number of nodes taken out, not a fixed 1, keeps the counter equal to the
    // list size.
    m_edgeCount -= removed;
    delete e;
}

}  // namespace CoreTier
}  // namespace Q
