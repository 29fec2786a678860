// Creation, listing and deletion of the quasi-triangulation entities and generators.
#include "quasitriangulation/triangulation/TriangulationCore.h"

#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "voronoi/cores/Generator.h"

namespace Q {
namespace CoreTier {

namespace {

// Manages the lifetime of one quasi-triangulation's objects. The create methods copy a prototype
// to the heap and hand the copy to the entity store, while generators sit in a separate list owned
// by this class. The listing methods append those lists to the caller's through one shared helper.
// Clearing and destruction both run the same teardown, after which pointers handed out earlier are
// dangling.
template <class Entries, class T>
int appendAll(const Entries& in, std::list<T*>& out)
{
    out.insert(out.end(), in.begin(), in.end());
    // Counts what out held before as well: 2 old entries plus 3 appended return 5, so pass an
    // empty list to get the number of entities.
    return static_cast<int>(out.size());
}

}  // namespace

TriangulationCore::~TriangulationCore()
{
    // The destructor does not dispatch to a subclass; the subclass's own destructor has already run.
    deleteEntitiesAndGenerators();
}

void TriangulationCore::deleteEntitiesAndGenerators()
{
    // The sorted arrays only borrow their pointers, so they are emptied before the entities they
    // point to are deleted.
    m_betaSortedCells.clear();
    m_betaSortedFaces.clear();
    m_betaSortedEdges.clear();
    m_betaSortedVertices.clear();
    m_store.deleteAll();
    // Generators go after the store, so no vertex outlives the generator it refers to.
    for (Generator* generator : m_generators) {
        delete generator;
    }
    m_generators.clear();
}

void TriangulationCore::clear()
{
    deleteEntitiesAndGenerators();
}

int TriangulationCore::getCells(std::list<DCell*>& out) const
{
    return appendAll(m_store.getCells(), out);
}

int TriangulationCore::getFaces(std::list<DFace*>& out) const
{
    return appendAll(m_store.getFaces(), out);
}

int TriangulationCore::getEdges(std::list<DEdge*>& out) const
{
    return appendAll(m_store.getEdges(), out);
}

int TriangulationCore::getVertices(std::list<DVertex*>& out) const
{
    return appendAll(m_store.getVertices(), out);
}

int TriangulationCore::getGenerators(std::list<Generator*>& out) const
{
    return appendAll(m_generators, out);
}

QTCellCore* TriangulationCore::createCell(const QTCellCore& proto)
{
    QTCellCore* cell = new QTCellCore(proto);
    // The store keeps the cell as a DCell pointer and later deletes it through that type; the
    // prototype stays the caller's.
    m_store.add(cell);
    return cell;
}

QTFaceCore* TriangulationCore::createFace(const QTFaceCore& proto)
{
    QTFaceCore* face = new QTFaceCore(proto);
    m_store.add(face);
    return face;
}

QTEdgeCore* TriangulationCore::createEdge(const QTEdgeCore& proto)
{
    QTEdgeCore* edge = new QTEdgeCore(proto);
    m_store.add(edge);
    return edge;
}

QTVertexCore* TriangulationCore::createVertex(const QTVertexCore& proto)
{
    QTVertexCore* vertex = new QTVertexCore(proto);
    m_store.add(vertex);
    return vertex;
}

}  // namespace CoreTier
}  // namespace Q
