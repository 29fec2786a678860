// Creation, copies, listing and clearing of the entities and generators of a Voronoi diagram core.
#include "voronoi/cores/VoronoiDiagramCore.h"

#include "voronoi/cores/Generator.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace CoreTier {

namespace {

// Casts each base pointer to the Voronoi type and appends it to out without emptying out first.
// The result is the size of out, so a list that already held 2 entries and receives 3 gives 5. An
// entity of another type would be appended as null, and the deleted mark is not looked at here.
template <class V, class P>
int appendAllCast(const EntityPointerList<P>& entities, std::list<V*>& out)
{
    for (P* entity : entities) {
        out.push_back(dynamic_cast<V*>(entity));
    }
    return static_cast<int>(out.size());
}

}  // namespace

// Calls the private helper rather than the virtual clear(), since a subclass's override can no
// longer run once destruction has reached this class.
VoronoiDiagramCore::~VoronoiDiagramCore() { deleteEntitiesAndGenerators(); }

void VoronoiDiagramCore::clear() { deleteEntitiesAndGenerators(); }

void VoronoiDiagramCore::deleteEntitiesAndGenerators()
{
    // The store and the generator list are freed separately: the generators are held here by plain
    // pointers, outside the store.
    m_store.deleteAll();
    for (Generator* generator : m_generators) {
        delete generator;
    }
    // Drops the freed pointers, so that a clear() followed by the destructor does not delete a
    // generator twice.
    m_generators.clear();
}

// Swaps the containers instead of copying, so cells and generators move together and the links
// between them stay valid. The dual build step times are not moved.
void VoronoiDiagramCore::takeOverEntitiesOf(VoronoiDiagramCore& other)
{
    // Without this test, a core handed to itself would delete its own entities before the swap.
    if (&other == this) {
        return;
    }
    deleteEntitiesAndGenerators();
    m_store.swap(other.m_store);
    m_generators.swap(other.m_generators);
}

// The id is worked out from the list before the new cell joins it. The store owns the cell from
// then on; callers must not delete it. The other create methods follow the same pattern.
VCellCore* VoronoiDiagramCore::createCell(const int& id)
{
    VCellCore* cell = new VCellCore(nextEntityId(m_store.getCells(), id));
    m_store.add(cell);
    return cell;
}

VFaceCore* VoronoiDiagramCore::createFace(const int& id)
{
    VFaceCore* face = new VFaceCore(nextEntityId(m_store.getFaces(), id));
    m_store.add(face);
    return face;
}

VLoopCore* VoronoiDiagramCore::createLoop(const int& id)
{
    VLoopCore* loop = new VLoopCore(nextEntityId(m_store.getLoops(), id));
    m_store.add(loop);
    return loop;
}

VPartialEdgeCore* VoronoiDiagramCore::createPartialEdge(const int& id)
{
    VPartialEdgeCore* partialEdge = new VPartialEdgeCore(nextEntityId(m_store.getPartialEdges(), id));
    m_store.add(partialEdge);
    return partialEdge;
}

VEdgeCore* VoronoiDiagramCore::createEdge(const int& id)
{
    VEdgeCore* edge = new VEdgeCore(nextEntityId(m_store.getEdges(), id));
    m_store.add(edge);
    return edge;
}

VVertexCore* VoronoiDiagramCore::createVertex(const int& id)
{
    VVertexCore* vertex = new VVertexCore(nextEntityId(m_store.getVertices(), id));
    m_store.add(vertex);
    return vertex;
}

// Unlike createCell, this keeps the id of the argument and does not pass it through nextEntityId,
// so keeping ids distinct is up to the caller. buildFromEdges relies on this to preserve source
// ids.
VCellCore* VoronoiDiagramCore::addCellCopy(const VCellCore& cell)
{
    VCellCore* copy = new VCellCore(cell);
    m_store.add(copy);
    return copy;
}

VFaceCore* VoronoiDiagramCore::addFaceCopy(const VFaceCore& face)
{
    VFaceCore* copy = new VFaceCore(face);
    m_store.add(copy);
    return copy;
}

VLoopCore* VoronoiDiagramCore::addLoopCopy(const VLoopCore& loop)
{
    VLoopCore* copy = new VLoopCore(loop);
    m_store.add(copy);
    return copy;
}

VPartialEdgeCore* VoronoiDiagramCore::addPartialEdgeCopy(const VPartialEdgeCore& partialEdge)
{
    VPartialEdgeCore* copy = new VPartialEdgeCore(partialEdge);
    m_store.add(copy);
    return copy;
}

VEdgeCore* VoronoiDiagramCore::addEdgeCopy(const VEdgeCore& edge)
{
    VEdgeCore* copy = new VEdgeCore(edge);
    m_store.add(copy);
    return copy;
}

VVertexCore* VoronoiDiagramCore::addVertexCopy(const VVertexCore& vertex)
{
    VVertexCore* copy = new VVertexCore(vertex);
    m_store.add(copy);
    return copy;
}

int VoronoiDiagramCore::getCells(std::list<VCellCore*>& out) const { return appendAllCast(m_store.getCells(), out); }

int VoronoiDiagramCore::getEdges(std::list<VEdgeCore*>& out) const { return appendAllCast(m_store.getEdges(), out); }

int VoronoiDiagramCore::getVertices(std::list<VVertexCore*>& out) const
{
    return appendAllCast(m_store.getVertices(), out);
}

int VoronoiDiagramCore::getUnboundedVertices(std::list<VVertexCore*>& out) const
{
    for (PVertex* vertex : m_store.getVertices()) {
        VVertexCore* voronoiVertex = dynamic_cast<VVertexCore*>(vertex);
        // A vertex that fails the cast is skipped here, whereas appendAllCast would append null.
        if (voronoiVertex != nullptr && voronoiVertex->isUnbounded()) {
            out.push_back(voronoiVertex);
        }
    }
    // Counts whatever out held before the call as well.
    return static_cast<int>(out.size());
}

}  // namespace CoreTier
}  // namespace Q
