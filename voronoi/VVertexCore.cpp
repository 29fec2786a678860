// Voronoi-level queries of a vertex and its tangent sphere.
#include "voronoi/VVertexCore.h"

#include "voronoi/QueryResultLists.h"
#include "voronoi/VCellCore.h"
#include "voronoi/VEdgeCore.h"
#include "voronoi/VFaceCore.h"

namespace Q {
namespace CoreTier {

void VVertexCore::setTangentSphere(const Sphere& sphere)
{
    // The address test makes passing the vertex's own sphere a no-op.
    if (&sphere != &m_tangentSphere) {
        m_tangentSphere = sphere;
    }
}

int VVertexCore::getIncidentEdges(std::list<VEdgeCore*>& out) const { return appendCast(getEdgeList(), out); }

int VVertexCore::getIncidentFaces(std::list<VFaceCore*>& out) const
{
    std::list<PFace*> faces;
    PVertex::getIncidentFaces(faces);
    return appendCast(faces, out);
}

int VVertexCore::getIncidentCells(std::list<VCellCore*>& out) const
{
    std::list<PCell*> cells;
    PVertex::getIncidentCells(cells);
    return appendCast(cells, out);
}

// True when an incident cell has no generator, as with the cell at infinity; before generators are
// set on the cells, a vertex with a non-null incident cell therefore also gives true.
bool VVertexCore::isUnbounded() const
{
    std::list<VCellCore*> cells;
    getIncidentCells(cells);
    for (VCellCore* cell : cells) {
        // A null entry is passed over, and a vertex without incident cells gives false.
        if (cell != nullptr && cell->getGenerator() == nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace CoreTier
}  // namespace Q
