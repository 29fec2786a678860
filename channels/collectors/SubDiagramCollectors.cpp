// Branch vertices, open edges and open faces of a part of a diagram.
#include "channels/collectors/SubDiagramCollectors.h"

#include "channels/collectors/BoundaryAtBeta.h"
#include "channels/collectors/VoronoiEntityCollectors.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "quasitriangulation/triangulation/CoreCast.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

// Only vertices with exactly one edge are left out: edge lists of size 0, 2 or 4 all pass. The
// result counts earlier entries of out too.
int collectBranchVertices(const SubVoronoiDiagram& part, std::list<VVertexCore*>& out)
{
    std::list<VVertexCore*> vertices;
    part.getDiagram()->getVertices(vertices);
    for (VVertexCore* vertex : vertices)
        if (vertex->getEdgeList().size() != 1)
            out.push_back(vertex);
    return static_cast<int>(out.size());
}

int collectOpenEdges(const SubVoronoiDiagram& part, std::list<VEdgeCore*>& out)
{
    const double beta = part.getBeta();
    std::list<VEdgeCore*> edges;
    part.getDiagram()->getEdges(edges);
    // An edge without a dual or with an empty span is not on the boundary, so it is kept as long
    // as it is bounded.
    for (VEdgeCore* edge : edges)
        if (!isEdgeOnBoundaryAt(edge, beta) && !edge->isUnbounded())
            out.push_back(edge);
    return static_cast<int>(out.size());
}

int collectOpenFaces(const SubVoronoiDiagram& part, std::list<VFaceCore*>& out)
{
    // The faces come from the entity store as the base type PFace, so each is cast before the
    // tests. A face without a dual passes the boundary test, which leaves the decision to its two
    // cells.
    for (PFace* entity : part.getDiagram()->getEntityStore().getFaces()) {
        auto* face = coreCast<VFaceCore>(entity);
        if (face != nullptr && !isFaceOnBoundary(part, face) && hasGeneratedCells(face))
            out.push_back(face);
    }
    return static_cast<int>(out.size());
}

bool isFaceOnBoundary(const SubVoronoiDiagram& part, const VFaceCore* face)
{
    return isFaceOnBoundaryAt(face, part.getBeta());
}

}  // namespace GeometryTier
}  // namespace Q
