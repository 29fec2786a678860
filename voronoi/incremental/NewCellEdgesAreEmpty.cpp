// The edges of the new cell checked once it is built: where a conic of the new ball and two others
// carries several edges of the cell, the spheres sampled along each such edge hold no ball of the cells
// around the new one, or the edge runs along a part of its conic where another ball is nearer (two
// vertices of the conic joined the wrong way round) and the insertion fails.
#include "voronoi/incremental/BallInsertion.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/incremental/IncrementalTopology.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

bool BallInsertion::newCellEdgesAreEmpty()
{
    // Each edge of the new cell with the two other balls around it. Only edges that share those balls with
    // another edge of the cell are checked: two vertices of one conic can be joined the wrong way round
    // only where the conic carries several edges, and most insertions have none.
    struct EdgeOfCell {
        const Edge* edge;
        const BallGeneratorCore* others[2];
    };
    const std::less<const void*> before;
    // Each edge once (it is met from both its faces), before its balls are read.
    std::vector<Edge*>& ofCell = m_lists.edgesToExamine;
    ofCell.clear();
    for (PFace* face : m_newCell->getFaceList()) {
        face->visitLoopsInQueryOrder([&ofCell](PLoop* loop) {
            visitLoop(loop, [&ofCell](PPartialEdge* x) { ofCell.push_back(asEdge(x->getEdge())); });
        });
    }
    std::sort(ofCell.begin(), ofCell.end(), before);
    ofCell.erase(std::unique(ofCell.begin(), ofCell.end()), ofCell.end());
    std::vector<EdgeOfCell> edges;
    edges.reserve(ofCell.size());
    for (const Edge* edge : ofCell) {
        BallGeneratorCore* balls[3];
        if (edge->isClosed() || touchesFarVertex(edge) || ballGeneratorsOfEdge(edge, balls) != 3) {
            continue;
        }
        EdgeOfCell entry{edge, {nullptr, nullptr}};
        int count = 0;
        for (const BallGeneratorCore* ball : balls) {
            if (ball != m_generator && count < 2) {
                entry.others[count++] = ball;
            }
        }
        if (before(entry.others[1], entry.others[0])) {
            std::swap(entry.others[0], entry.others[1]);
        }
        edges.push_back(entry);
    }
    // Sorted by their two other balls, the edges of one conic stand together.
    const auto sameBalls = [](const EdgeOfCell& a, const EdgeOfCell& b) {
        return a.others[0] == b.others[0] && a.others[1] == b.others[1];
    };
    std::sort(edges.begin(), edges.end(), [&before](const EdgeOfCell& a, const EdgeOfCell& b) {
        if (a.others[0] != b.others[0]) {
            return before(a.others[0], b.others[0]);
        }
        if (a.others[1] != b.others[1]) {
            return before(a.others[1], b.others[1]);
        }
        return before(a.edge, b.edge);
    });
    for (std::size_t i = 0; i < edges.size(); ++i) {
        const bool shared = (i > 0 && sameBalls(edges[i - 1], edges[i])) ||
                            (i + 1 < edges.size() && sameBalls(edges[i], edges[i + 1]));
        if (shared && !edgeSamplesAreEmpty(edges[i].edge)) {
            return fail("an edge of the new cell runs where another ball is nearer");
        }
    }
    return true;
}

bool BallInsertion::edgeSamplesAreEmpty(const Edge* edge) const
{
    BallGeneratorCore* balls[3];
    EdgeFrame frame;
    if (ballGeneratorsOfEdge(edge, balls) != 3 || !frame.setFromEdge(*edge)) {
        return true;
    }
    std::vector<Sphere> samples;
    frame.sampleEdge(asVertex(edge->getStartVertex())->getTangentSphere().centre,
                     asVertex(edge->getEndVertex())->getTangentSphere().centre, samples);
    for (PFace* face : m_newCell->getFaceList()) {
        const BallGeneratorCore* ball = ballOfCell(otherCellOfFace(face, m_newCell));
        if (ball == nullptr || ball == balls[0] || ball == balls[1] || ball == balls[2]) {
            continue;
        }
        for (const Sphere& sample : samples) {
            const double tolerance = TRISECTOR_TOLERANCE * std::max(1.0, std::fabs(sample.radius));
            if (ball->getBall().distanceToPoint(sample.centre) < sample.radius - tolerance) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
