// The edges of the new cell checked once it is built: where a conic of the new ball and two others
// carries several edges of the cell, the spheres sampled along each such edge hold no ball of the cells
// around the new one, or the edge runs along a part of its conic where another ball is nearer (two
// vertices of the conic joined the wrong way round) and the insertion fails.
#include "voronoi/incremental/BallInsertion.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>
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
    std::vector<EdgeOfCell> edges;
    std::unordered_set<const Edge*> listed;
    for (PFace* face : m_newCell->getFaceList()) {
        face->visitLoopsInQueryOrder([&](PLoop* loop) {
            visitLoop(loop, [&](PPartialEdge* x) {
                const Edge* edge = asEdge(x->getEdge());
                BallGeneratorCore* balls[3];
                if (edge->isClosed() || touchesFarVertex(edge) || !listed.insert(edge).second ||
                    ballGeneratorsOfEdge(edge, balls) != 3) {
                    return;
                }
                EdgeOfCell entry{edge, {nullptr, nullptr}};
                int count = 0;
                for (const BallGeneratorCore* ball : balls) {
                    if (ball != m_generator && count < 2) {
                        entry.others[count++] = ball;
                    }
                }
                if (entry.others[0] > entry.others[1]) {
                    std::swap(entry.others[0], entry.others[1]);
                }
                edges.push_back(entry);
            });
        });
    }
    for (const EdgeOfCell& entry : edges) {
        const bool shared = std::count_if(edges.begin(), edges.end(), [&entry](const EdgeOfCell& other) {
                                return other.others[0] == entry.others[0] && other.others[1] == entry.others[1];
                            }) > 1;
        if (shared && !edgeSamplesAreEmpty(entry.edge)) {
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
        PCell* other = face->getFirstCell() == m_newCell ? face->getSecondCell() : face->getFirstCell();
        const BallGeneratorCore* ball =
            other != nullptr ? dynamic_cast<const BallGeneratorCore*>(asCell(other)->getGenerator()) : nullptr;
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
