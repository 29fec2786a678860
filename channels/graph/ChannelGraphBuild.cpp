// The channel graph of an outside part: a node per branch vertex, a link per open edge, a face item per
// open face, and one node for the region outside the molecule.
#include "channels/graph/ChannelGraph.h"

#include <cfloat>
#include <unordered_map>

#include "channels/collectors/SubDiagramCollectors.h"
#include "channels/collectors/VoronoiEntityCollectors.h"
#include "channels/graph/LinkMeasures.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "quasitriangulation/triangulation/CoreCast.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

template <class Key, class Value>
Value* lookUp(const std::unordered_map<const Key*, Value*>& map, const Key* key)
{
    const auto found = map.find(key);
    return found == map.end() ? nullptr : found->second;
}

}  // namespace

void ChannelGraph::build(const SubVoronoiDiagram& outsidePart)
{
    const double beta = outsidePart.getBeta();

    std::unordered_map<const PVertex*, ChannelNode*> nodeOfVertex;
    std::list<VVertexCore*> vertices;
    collectBranchVertices(outsidePart, vertices);
    for (VVertexCore* vertex : vertices)
        nodeOfVertex[vertex] = createNode(vertex->getTangentSphere(), vertex);

    std::unordered_map<const PEdge*, ChannelLink*> linkOfEdge;
    std::list<VEdgeCore*> edges;
    collectOpenEdges(outsidePart, edges);
    for (VEdgeCore* edge : edges) {
        ChannelLink* link = createLink(edge);
        link->bottleneck = computeLinkBottleneck(beta, edge);
        link->top = computeLinkTop(beta, edge);
        linkOfEdge[edge] = link;
    }

    std::list<VFaceCore*> faces;
    collectOpenFaces(outsidePart, faces);
    for (VFaceCore* face : faces)
        createFace(face);

    m_outsideNode = createNode(Sphere(0.0, 0.0, 0.0, DBL_MAX), nullptr);
    for (auto& entry : nodeOfVertex)
        if (static_cast<const VVertexCore*>(entry.first)->isUnbounded())
            entry.second = m_outsideNode;

    for (ChannelLink* link : m_links) {
        ChannelNode* first = lookUp(nodeOfVertex, link->edge->getStartVertex());
        ChannelNode* second = lookUp(nodeOfVertex, link->edge->getEndVertex());
        // An end without a node (a cut point, or a closed edge) leaves the link out of every channel.
        if (first == nullptr || second == nullptr) {
            link->cut = true;
            continue;
        }
        attachLinkEnds(link, first, second);
    }

    for (ChannelFace* item : m_faces) {
        std::list<VEdgeCore*> boundary;
        collectBoundedEdgesOfFace(item->face, boundary);
        for (VEdgeCore* edge : boundary) {
            ChannelLink* link = lookUp(linkOfEdge, static_cast<const PEdge*>(edge));
            if (link == nullptr)
                continue;
            link->faces.push_back(item);
            item->links.push_back(link);
        }
    }
}

}  // namespace GeometryTier
}  // namespace Q
