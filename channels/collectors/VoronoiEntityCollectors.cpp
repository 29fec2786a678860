// Filtered neighbour queries of Voronoi vertices, edges and faces.
#include "channels/collectors/VoronoiEntityCollectors.h"

#include "quasitriangulation/triangulation/CoreCast.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/cores/VoronoiDiagramCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

// Takes the base type because a face hands out its two cells as such. A cell that fails the cast
// counts as having no generator.
bool hasGenerator(const PCell* cell)
{
    const VCellCore* voronoiCell = coreCast<const VCellCore>(cell);
    return voronoiCell != nullptr && voronoiCell->getGenerator() != nullptr;
}

// Appends without clearing out or looking for duplicates. If out holds 2 entries and 3 of 5 pass
// keep, the result is 5, so a caller that wants the number found must start with an empty list.
template <class T, class Keep>
int appendKept(const std::list<T*>& all, std::list<T*>& out, Keep keep)
{
    for (T* entity : all)
        if (keep(entity))
            out.push_back(entity);
    return static_cast<int>(out.size());
}

}  // namespace

bool hasGeneratedCells(const VFaceCore* face)
{
    return face != nullptr && hasGenerator(face->getFirstCell()) && hasGenerator(face->getSecondCell());
}

// A null vertex leaves the local list empty, so nothing is appended and the result is the size out
// already had. The other neighbour queries here treat a null entity the same way.
int collectBoundedEdgesOfVertex(const VVertexCore* vertex, std::list<VEdgeCore*>& out)
{
    std::list<VEdgeCore*> edges;
    if (vertex != nullptr)
        vertex->getIncidentEdges(edges);
    return appendKept(edges, out, [](const VEdgeCore* e) { return !e->isUnbounded(); });
}

int collectGeneratedCellsOfVertex(const VVertexCore* vertex, std::list<VCellCore*>& out)
{
    std::list<VCellCore*> cells;
    if (vertex != nullptr)
        vertex->getIncidentCells(cells);
    return appendKept(cells, out, [](const VCellCore* c) { return hasGenerator(c); });
}

// Bounded is decided by the cells on both sides of the face, through hasGeneratedCells, whereas
// the edge queries ask the edge itself with isUnbounded.
int collectBoundedFacesOfEdge(const VEdgeCore* edge, std::list<VFaceCore*>& out)
{
    std::list<VFaceCore*> faces;
    if (edge != nullptr)
        edge->getIncidentFaces(faces);
    return appendKept(faces, out, [](const VFaceCore* f) { return hasGeneratedCells(f); });
}

int collectGeneratedCellsOfEdge(const VEdgeCore* edge, std::list<VCellCore*>& out)
{
    std::list<VCellCore*> cells;
    if (edge != nullptr)
        edge->getIncidentCells(cells);
    return appendKept(cells, out, [](const VCellCore* c) { return hasGenerator(c); });
}

int collectBoundedEdgesOfFace(const VFaceCore* face, std::list<VEdgeCore*>& out)
{
    std::list<VEdgeCore*> edges;
    if (face != nullptr)
        face->getBoundaryEdges(edges);
    return appendKept(edges, out, [](const VEdgeCore* e) { return !e->isUnbounded(); });
}

// The vertex must not be null: unlike the collectors, this reads it without a test.
zq_Point3D getPosition(const VVertexCore* vertex) { return vertex->getTangentSphere().centre; }

int getBallGenerators(const VoronoiDiagramCore& diagram, std::list<BallGeneratorCore*>& out)
{
    // The cast passes over null entries and generators of other kinds, so callers can use each
    // pointer they receive without a check.
    for (Generator* generator : diagram.getGenerators())
        if (auto* ball = dynamic_cast<BallGeneratorCore*>(generator))
            out.push_back(ball);
    return static_cast<int>(out.size());
}

}  // namespace GeometryTier
}  // namespace Q
