// The queries of the quasi-triangulation core entities: the topology queries with each result cast to
// its core class, and the signed volume of a cell.
#include "foundation/zq_Point3D.h"
#include "quasitriangulation/triangulation/CoreCast.h"
#include "quasitriangulation/triangulation/QTCellCore.h"
#include "quasitriangulation/triangulation/QTEdgeCore.h"
#include "quasitriangulation/triangulation/QTFaceCore.h"
#include "quasitriangulation/triangulation/QTVertexCore.h"
#include "voronoi/cores/Generator.h"
#include "voronoi/topology/QueryResultLists.h"

namespace Q {
namespace CoreTier {

namespace {

// Gives callers of the core classes typed results while the walking stays in the topology classes.
// Each list query lets the topology version fill a local list, then passes it with the caller's
// list to appendCast; single links go through coreCast directly. The volume function at the end
// builds on these typed links, going from cell to vertex to generator centre.
const double TETRAHEDRON_VOLUME_FACTOR = 1.0 / 6.0;

}  // namespace

int QTVertexCore::getIncidentCells(std::list<QTCellCore*>& out)
{
    // A list of DCell pointers and a list of QTCellCore pointers are unrelated types, so the
    // traversal needs a list of its own. Its insertion at the front therefore acts on this local
    // list, not on the caller's.
    std::list<DCell*> cells;
    collectIncidentCells(cells);
    return appendCast(cells, out);
}

int QTVertexCore::getIncidentFaces(std::list<QTFaceCore*>& out)
{
    std::list<DFace*> faces;
    collectIncidentFaces(faces);
    return appendCast(faces, out);
}

int QTVertexCore::getNeighbourVertices(DFace* start, std::list<QTVertexCore*>& out)
{
    std::list<DVertex*> vertices;
    // This walk sets and clears visited marks on the cells, so it must not run while another walk
    // is using them.
    collectNeighbourVerticesInComponent(start, vertices);
    return appendCast(vertices, out);
}

QTVertexCore* QTEdgeCore::getStartVertexCore() const
{
    return coreCast<QTVertexCore>(getStartVertex());
}

QTVertexCore* QTEdgeCore::getEndVertexCore() const
{
    return coreCast<QTVertexCore>(getEndVertex());
}

int QTEdgeCore::getIncidentCells(std::list<QTCellCore*>& out) const
{
    std::list<DCell*> cells;
    // The qualification is required: the typed function of the same name hides the base version,
    // and an unqualified call would not accept a list of DCell pointers.
    DEdge::getIncidentCells(cells);
    return appendCast(cells, out);
}

int QTEdgeCore::getIncidentFaces(std::list<QTFaceCore*>& out) const
{
    std::list<DFace*> faces;
    DEdge::getIncidentFaces(faces);
    return appendCast(faces, out);
}

int QTEdgeCore::getCellsOfRing(DFace* start, std::list<QTCellCore*>& out) const
{
    std::list<DCell*> cells;
    // A start face without cells gives an empty result here, while getFacesOfRing returns that
    // face itself.
    DEdge::getCellsOfRing(start, cells);
    return appendCast(cells, out);
}

int QTEdgeCore::getFacesOfRing(DFace* start, std::list<QTFaceCore*>& out) const
{
    std::list<DFace*> faces;
    DEdge::getFacesOfRing(start, faces);
    return appendCast(faces, out);
}

QTCellCore* QTFaceCore::getFirstCellCore() const
{
    return coreCast<QTCellCore>(getFirstCell());
}

QTCellCore* QTFaceCore::getSecondCellCore() const
{
    return coreCast<QTCellCore>(getSecondCell());
}

QTEdgeCore* QTFaceCore::getEdgeCore(int slot) const
{
    // The slot indexes the edge array unchecked and must lie in 0 to 2.
    return coreCast<QTEdgeCore>(getEdge(slot));
}

int QTFaceCore::getCells(std::list<QTCellCore*>& out) const
{
    std::list<DCell*> cells;
    DFace::getCells(cells);
    return appendCast(cells, out);
}

int QTFaceCore::getVertices(std::list<QTVertexCore*>& out) const
{
    std::list<DVertex*> vertices;
    DFace::getVertices(vertices);
    return appendCast(vertices, out);
}

QTFaceCore* QTCellCore::getFaceCore(int slot) const
{
    return coreCast<QTFaceCore>(getFace(slot));
}

QTVertexCore* QTCellCore::getVertexCore(int slot) const
{
    return coreCast<QTVertexCore>(getVertex(slot));
}

int QTCellCore::getFaces(std::list<QTFaceCore*>& out) const
{
    std::list<DFace*> faces;
    DCell::getFaces(faces);
    return appendCast(faces, out);
}

int QTCellCore::getEdges(std::list<QTEdgeCore*>& out) const
{
    std::list<DEdge*> edges;
    // The topology query has a different name here, so nothing hides it; the qualification only
    // keeps the pattern of the others.
    DCell::collectEdges(edges);
    return appendCast(edges, out);
}

int QTCellCore::getVertices(std::list<QTVertexCore*>& out) const
{
    std::list<DVertex*> vertices;
    DCell::getVertices(vertices);
    return appendCast(vertices, out);
}

double computeCellVolume(const QTCellCore& c)
{
    zq_Point3D p[DCell::SLOTS];
    for (int slot = 0; slot < DCell::SLOTS; ++slot) {
        const QTVertexCore* vertex = c.getVertexCore(slot);
        // The virtual vertex has no generator and thus no centre, so a cell touching it counts as
        // zero volume before any arithmetic is done.
        if (vertex == nullptr || vertex->getGenerator() == nullptr) {
            return 0.0;
        }
        p[slot] = vertex->getGenerator()->getCenter();
    }
    // The sign follows the vertex order. With p0 at the origin and p1, p2, p3 at unit distance on
    // the x, y and z axes, the cross product is (0, -1, 0), the dot product -1 and the result
    // -1/6; swapping vertices 1 and 3 gives +1/6.
    return dotProduct(crossProduct(p[1] - p[0], p[3] - p[0]), p[2] - p[0]) * TETRAHEDRON_VOLUME_FACTOR;
}

}  // namespace CoreTier
}  // namespace Q
