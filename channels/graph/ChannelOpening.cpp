// The opening size: whatever a probe of that radius reaches from outside is cut away, and each link where
// it gets stuck is split at the point where the empty tangent sphere has exactly that radius.
#include "channels/graph/ChannelGraph.h"

#include <deque>
#include <map>
#include <utility>

#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/topology/VEdgeCore.h"
#include "voronoi/topology/VVertexCore.h"

namespace Q {
namespace GeometryTier {

namespace {

// Floods inward from the outside node with a probe of the opening radius. Links the probe passes
// are cut at once; links too narrow for it are only noted, with the ends it arrived at, and are
// split after the flood, so the lists being walked do not change under it. A split cuts the pieces
// next to the reached ends and leaves the rest uncut. The outside node must be set beforehand,
// otherwise nothing happens.
struct ReachedEnds {
    bool atFirst = false;
    bool atSecond = false;
};

zq_Point3D positionOf(const CoreTier::PVertex* vertex)
{
    return static_cast<const CoreTier::VVertexCore*>(vertex)->getTangentSphere().centre;
}

}  // namespace

void ChannelGraph::applyOpening(const double& opening)
{
    if (m_outsideNode == nullptr)
        return;
    std::map<ChannelLink*, ReachedEnds> reached;
    const std::list<ChannelLink*> outsideLinks(m_outsideNode->links);
    for (ChannelLink* start : outsideLinks) {
        if (start->cut)
            continue;
        std::deque<std::pair<ChannelLink*, ChannelNode*>> work{{start, m_outsideNode}};
        while (!work.empty()) {
            ChannelLink* link = work.front().first;
            ChannelNode* from = work.front().second;
            work.pop_front();
            if (link->cut)
                continue;
            // The test is strict: with an opening of 3.0 a link of bottleneck 3.5 is passed, while
            // one of exactly 3.0 stops the probe.
            if (link->bottleneck > opening) {
                link->cut = true;
                ChannelNode* other = link->otherEnd(from);
                if (other == nullptr)
                    continue;
                for (ChannelLink* next : other->links)
                    if (!next->cut)
                        work.emplace_back(next, other);
                continue;
            }
            ReachedEnds& ends = reached[link];
            // A link that stops the probe stays uncut and may be reached again from its other end,
            // which adds the second flag. The two tests are separate because a link with both ends
            // at the outside node is reached at both in one visit.
            if (from == link->firstNode)
                ends.atFirst = true;
            if (from == link->secondNode)
                ends.atSecond = true;
        }
    }
    for (const auto& entry : reached)
        splitReachedLink(entry.first, entry.second.atFirst, entry.second.atSecond, opening);
}

void ChannelGraph::splitReachedLink(ChannelLink* link, bool reachedAtFirst, bool reachedAtSecond,
                                    const double& opening)
{
    const CoreTier::VEdgeCore* edge = link->edge;
    EdgeFrame frame;
    std::vector<Sphere> points;
    if (edge != nullptr && edge->getStartVertex() != nullptr && edge->getEndVertex() != nullptr) {
        // An unoriented frame still answers the angular questions below.
        frame.setFromEdge(*edge);
        if (frame.type != EdgeFrame::NO_TANGENT_SPHERE)
            frame.pointsAtRadius(points, opening);
    }
    // Without two points there is nowhere to split: the probe is taken to pass the whole link.
    if (points.size() < 2) {
        link->cut = true;
        return;
    }
    const zq_Point3D s = positionOf(edge->getStartVertex());
    const zq_Point3D t = positionOf(edge->getEndVertex());

    if (reachedAtFirst && reachedAtSecond) {
        // If points[0] is at angular distance 0.2 from s and 0.9 from t, it becomes a, the split
        // point on the start side; on a tie points[1] does.
        const bool firstNearStart = frame.angularDistance(t, points[0].centre) > frame.angularDistance(s, points[0].centre);
        const Sphere& a = firstNearStart ? points[0] : points[1];
        const Sphere& b = firstNearStart ? points[1] : points[0];
        ChannelNode* nodeA = createNode(a, nullptr);
        ChannelNode* nodeB = createNode(b, nullptr);
        const std::vector<ChannelLink*> atA = splitLink(link, nodeA);
        // atA[1] runs from nodeA to the old second node, so this split yields nodeA to nodeB, the
        // one piece left uncut.
        const std::vector<ChannelLink*> atB = splitLink(atA[1], nodeB);
        atA[0]->cut = true;
        atB[1]->cut = true;
        return;
    }

    ChannelNode* middle = copyNode(ChannelNode());
    const std::vector<ChannelLink*> pieces = splitLink(link, middle);
    pieces[reachedAtFirst ? 0 : 1]->cut = true;
    const zq_Point3D reference = reachedAtFirst ? s : t;
    // If exactly one point lies on the arc from s to t, it is the split point. Otherwise the point
    // nearer the reached end is taken, as a probe from that end meets it first: distances 0.2 and
    // 0.5 give points[0], equal ones points[1].
    const bool firstOnArc = frame.isOnArc(s, t, points[0].centre);
    const bool secondOnArc = frame.isOnArc(s, t, points[1].centre);
    if (firstOnArc != secondOnArc)
        middle->sphere = firstOnArc ? points[0] : points[1];
    else
        middle->sphere = frame.angularDistance(reference, points[1].centre) >
                                 frame.angularDistance(reference, points[0].centre)
                             ? points[0]
                             : points[1];
}

}  // namespace GeometryTier
}  // namespace Q
