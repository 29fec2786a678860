// Relinking a channel's graph from the outside part to the channel's own sub-diagram. The sub-diagram's
// tangent spheres are copies of the outside part's, so a vertex is recognised by its four balls and its
// centre, exactly, and an edge by its three balls and the centres of its ends; what the balls do not find
// (degenerate vertices) is looked up by position alone. Whatever finds no match loses its reference.
#include "channels/finder/ChannelSteps.h"

#include <array>
#include <list>
#include <map>
#include <utility>
#include <vector>

#include "channels/collectors/BallLookups.h"
#include "channels/collectors/VoronoiEntityCollectors.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

bool isSamePosition(const PVertex* a, const PVertex* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    const zq_Point3D p = static_cast<const VVertexCore*>(a)->getTangentSphere().centre;
    const zq_Point3D q = static_cast<const VVertexCore*>(b)->getTangentSphere().centre;
    return p.x == q.x && p.y == q.y && p.z == q.z;
}

VVertexCore* findVertexInPart(const BallSetVoronoiDiagramCore& part, const VVertexCore* old)
{
    std::list<VCellCore*> cells;
    if (collectGeneratedCellsOfVertex(old, cells) != 4)
        return nullptr;
    Sphere balls[4];
    int k = 0;
    for (const VCellCore* cell : cells)
        balls[k++] = getGeneratorBallOfCell(cell);
    // The lookup goes through a face between the first two cells, which the part may lack when it holds
    // only some of the vertex's edges: then the other pairs of cells are tried.
    static const int PAIRINGS[6][4] = {{0, 1, 2, 3}, {0, 2, 1, 3}, {0, 3, 1, 2},
                                       {1, 2, 0, 3}, {1, 3, 0, 2}, {2, 3, 0, 1}};
    for (const int* order : PAIRINGS) {
        const Sphere ordered[4] = {balls[order[0]], balls[order[1]], balls[order[2]], balls[order[3]]};
        std::list<VVertexCore*> candidates;
        if (!findVerticesOfBalls(part, ordered, candidates))
            continue;
        for (VVertexCore* candidate : candidates)
            if (isSamePosition(candidate, old))
                return candidate;
    }
    return nullptr;
}

VEdgeCore* findEdgeInPart(const BallSetVoronoiDiagramCore& part, const VEdgeCore* old)
{
    std::list<VCellCore*> cells;
    if (collectGeneratedCellsOfEdge(old, cells) != 3)
        return nullptr;
    Sphere balls[3];
    int k = 0;
    for (const VCellCore* cell : cells)
        balls[k++] = getGeneratorBallOfCell(cell);
    std::list<VEdgeCore*> candidates;
    if (!findEdgesOfBalls(part, balls, candidates))
        return nullptr;
    for (VEdgeCore* candidate : candidates)
        if (isSamePosition(candidate->getStartVertex(), old->getStartVertex()) &&
            isSamePosition(candidate->getEndVertex(), old->getEndVertex()))
            return candidate;
    return nullptr;
}

// The part's vertices by centre and its edges by the centres of their ends, for the vertices and edges
// whose balls do not find them: a degenerate vertex has more than four cells around it.
class PartByPosition {
public:
    explicit PartByPosition(const BallSetVoronoiDiagramCore& part)
    {
        std::list<VVertexCore*> vertices;
        part.getVertices(vertices);
        for (VVertexCore* vertex : vertices)
            if (hasFiniteCentre(vertex))
                m_vertices.emplace(keyOf(vertex), vertex);
        std::list<VEdgeCore*> edges;
        part.getEdges(edges);
        for (VEdgeCore* edge : edges)
            if (hasFiniteCentre(edge->getStartVertex()) && hasFiniteCentre(edge->getEndVertex()))
                m_edges.emplace(std::make_pair(keyOf(edge->getStartVertex()), keyOf(edge->getEndVertex())), edge);
    }

    VVertexCore* findVertex(const VVertexCore* old) const
    {
        if (!hasFiniteCentre(old))
            return nullptr;
        const auto found = m_vertices.find(keyOf(old));
        return found == m_vertices.end() ? nullptr : found->second;
    }
    VEdgeCore* findEdge(const VEdgeCore* old) const
    {
        if (!hasFiniteCentre(old->getStartVertex()) || !hasFiniteCentre(old->getEndVertex()))
            return nullptr;
        const auto found = m_edges.find(std::make_pair(keyOf(old->getStartVertex()), keyOf(old->getEndVertex())));
        return found == m_edges.end() ? nullptr : found->second;
    }

private:
    using Key = std::array<double, 3>;
    // Finite keys keep the maps' order strict.
    static bool hasFiniteCentre(const PVertex* vertex)
    {
        return vertex != nullptr && isFinite(static_cast<const VVertexCore*>(vertex)->getTangentSphere().centre);
    }
    static Key keyOf(const PVertex* vertex)
    {
        const zq_Point3D c = static_cast<const VVertexCore*>(vertex)->getTangentSphere().centre;
        return {c.x, c.y, c.z};
    }

    // Exact keys: the part's tangent spheres are copies of the outside part's.
    std::multimap<Key, VVertexCore*> m_vertices;
    std::multimap<std::pair<Key, Key>, VEdgeCore*> m_edges;
};

}  // namespace

void relinkChannelGraph(const SubVoronoiDiagram& channelPart, ChannelGraph& graph)
{
    const BallSetVoronoiDiagramCore& part = *channelPart.getDiagram();
    const PartByPosition byPosition(part);
    for (ChannelNode* node : graph.getNodes()) {
        if (node->vertex == nullptr)
            continue;
        VVertexCore* found = findVertexInPart(part, node->vertex);
        node->vertex = found != nullptr ? found : byPosition.findVertex(node->vertex);
    }
    for (ChannelLink* link : graph.getLinks()) {
        if (link->edge == nullptr)
            continue;
        VEdgeCore* found = findEdgeInPart(part, link->edge);
        link->edge = found != nullptr ? found : byPosition.findEdge(link->edge);
    }
}

}  // namespace GeometryTier
}  // namespace Q
