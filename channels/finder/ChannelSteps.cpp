// The Voronoi edges of one channel: links with their hanging branches, lining faces and surface edges.
#include "channels/finder/ChannelSteps.h"

#include <deque>
#include <utility>

#include "channels/collectors/BoundaryAtBeta.h"
#include "channels/collectors/VoronoiEntityCollectors.h"
#include "quasitriangulation/subdiagram/SubVoronoiDiagram.h"
#include "voronoi/topology/VFaceCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;

namespace {

// Works out which Voronoi edges belong to one channel, starting from a component of uncut links.
// Mouths are recognised by counting uncut links, so the cut marks must stand as collectComponents
// leaves them. The link step returns a new list, while the two edge steps grow the caller's
// id-ordered set in place, each starting from the edges it finds there on entry.
bool isMouth(const ChannelNode* node) { return node != nullptr && countUncutLinks(*node) == 1; }

}  // namespace

std::list<ChannelLink*> collectChannelLinks(const std::list<ChannelLink*>& component)
{
    std::set<ChannelLink*> links;
    std::set<ChannelNode*> nodes;
    for (ChannelLink* link : component) {
        if (link->cut)
            continue;
        links.insert(link);
        for (ChannelNode* end : {link->firstNode, link->secondNode})
            if (end != nullptr)
                nodes.insert(end);
    }
    std::deque<std::pair<ChannelNode*, ChannelLink*>> work;
    for (ChannelNode* node : nodes) {
        // A mouth's cut links lead towards the region the opening probe passed. A split in
        // splitReachedLink, for example, leaves a new node with one cut and one uncut piece;
        // skipping that node keeps the cut piece out.
        if (isMouth(node))
            continue;
        for (ChannelLink* link : node->links)
            if (link->cut)
                work.emplace_back(node, link);
    }
    while (!work.empty()) {
        ChannelNode* node = work.front().first;
        ChannelLink* link = work.front().second;
        work.pop_front();
        // The insertion is also the visited test: a link queued from both ends is expanded once,
        // and loops of cut links cannot keep the walk going.
        if (!links.insert(link).second)
            continue;
        ChannelNode* other = link->otherEnd(node);
        if (other == nullptr)
            continue;
        for (ChannelLink* next : other->links)
            if (links.count(next) == 0)
                work.emplace_back(other, next);
    }
    return std::list<ChannelLink*>(links.begin(), links.end());
}

void addLiningFaceEdges(const std::list<ChannelLink*>& component, const SubVoronoiDiagram& outsidePart,
                        ChannelEdgeSet& edges)
{
    const double beta = outsidePart.getBeta();
    std::set<VFaceCore*> mouthFaces;
    for (const ChannelLink* link : component) {
        if (link->edge == nullptr || !(isMouth(link->firstNode) || isMouth(link->secondNode)))
            continue;
        std::list<VFaceCore*> around;
        link->edge->getIncidentFaces(around);
        mouthFaces.insert(around.begin(), around.end());
    }
    // Faces are gathered before the edge set grows. Inserting during this loop would let it run on
    // into the new edges and spread from face to face.
    std::set<VFaceCore*> lining;
    for (const VEdgeCore* edge : edges) {
        std::list<VFaceCore*> faces;
        collectBoundedFacesOfEdge(edge, faces);
        for (VFaceCore* face : faces)
            if (!isFaceOnBoundaryAt(face, beta))
                lining.insert(face);
    }
    for (VFaceCore* face : lining) {
        if (mouthFaces.count(face) != 0)
            continue;
        std::list<VEdgeCore*> boundary;
        collectBoundedEdgesOfFace(face, boundary);
        edges.insert(boundary.begin(), boundary.end());
    }
}

void addSurfaceEdgesAtVertices(const SubVoronoiDiagram& outsidePart, ChannelEdgeSet& edges)
{
    const double beta = outsidePart.getBeta();
    // The end vertices are fixed before any insertion, so the surface edges added below bring in
    // no further vertices and the growth stops after one step.
    std::set<const VVertexCore*> vertices;
    for (const VEdgeCore* edge : edges)
        for (const PVertex* end : {edge->getStartVertex(), edge->getEndVertex()})
            if (end != nullptr)
                vertices.insert(static_cast<const VVertexCore*>(end));
    for (const VVertexCore* vertex : vertices) {
        std::list<VEdgeCore*> incident;
        vertex->getIncidentEdges(incident);
        for (VEdgeCore* edge : incident)
            if (!edge->isUnbounded() && isEdgeOnBoundaryAt(edge, beta))
                edges.insert(edge);
    }
}

}  // namespace GeometryTier
}  // namespace Q
