// Voronoi-level queries of a vertex and its tangent sphere.
#include "voronoi/topology/VVertexCore.h"

#include "voronoi/topology/QueryResultLists.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"

namespace Q {
namespace CoreTier {

// Stores the tangent sphere of a vertex and answers its incidence queries in Voronoi types, with
// appendCast carrying the plain PVertex results over into the caller's list; the unbounded test
// builds on the typed cell query.
void VVertexCore::setTangentSphere(const Sphere& sphere)
{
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

bool VVertexCore::isUnbounded() const
{
    std::list<VCellCore*> cells;
    getIncidentCells(cells);
    for (VCellCore* cell : cells) {
        // A missing generator marks the cell at infinity, so one such cell settles the answer; a
        // vertex without incident cells counts as bounded.
        if (cell != nullptr && cell->getGenerator() == nullptr) {
            return true;
        }
    }
    return false;
}

}  // namespace CoreTier
}  // namespace Q
