// Voronoi-level queries of a cell.
#include "voronoi/topology/VCellCore.h"

#include "voronoi/topology/QueryResultLists.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace CoreTier {

// Gives the cell's topology queries in terms of the Voronoi classes. Most run the base class query
// into a list of base pointers and then append the cast entries to the caller's list; an entry of
// another class would arrive as null. The search for adjacent faces differs: it empties the list
// first and goes through the edges of the given face.
int VCellCore::getFaces(std::list<VFaceCore*>& out) const { return appendCast(getFaceList(), out); }

int VCellCore::getNeighbourCells(std::list<VCellCore*>& out) const
{
    std::list<PCell*> cells;
    PCell::getNeighbourCells(cells);
    return appendCast(cells, out);
}

int VCellCore::getBoundaryEdges(std::list<VEdgeCore*>& out) const
{
    std::list<PEdge*> edges;
    PCell::getBoundaryEdges(edges);
    return appendCast(edges, out);
}

int VCellCore::getBoundaryVertices(std::list<VVertexCore*>& out) const
{
    std::list<PVertex*> vertices;
    PCell::getBoundaryVertices(vertices);
    return appendCast(vertices, out);
}

int VCellCore::getFacesAdjacentToFace(VFaceCore* face, std::list<VFaceCore*>& out) const
{
    out.clear();
    if (face == nullptr || (face->getFirstCell() != this && face->getSecondCell() != this)) {
        return 0;
    }
    std::list<PEdge*> edges;
    face->PFace::getBoundaryEdges(edges);
    for (PEdge* edge : edges) {
        std::list<PFace*> around;
        edge->getIncidentFaces(around);
        for (PFace* other : around) {
            // For cell A and face AB, an edge ringed by AB, BC and CA adds only CA. A face that
            // shares two edges with the given one is added twice.
            if (other != nullptr && other != face &&
                (other->getFirstCell() == this || other->getSecondCell() == this)) {
                out.push_back(dynamic_cast<VFaceCore*>(other));
            }
        }
    }
    return static_cast<int>(out.size());
}

}  // namespace CoreTier
}  // namespace Q
