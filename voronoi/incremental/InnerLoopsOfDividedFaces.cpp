// A kept face that the new cell divides into several faces of the same two cells: its further loops
// stay on whichever part the cuts left them, and each is moved to the part whose outer loop lies
// around it.
#include "voronoi/incremental/BallInsertion.h"

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/incremental/PointsInsideFace.h"
#include "voronoi/topology/VLoopCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

namespace {

// A point of the loop on the surface of its face: the centre of a vertex's sphere, or of a sphere of
// the closed edge that makes up the loop. False when the loop has neither.
bool pointOfLoop(const PLoop* loop, zq_Point3D& point)
{
    bool found = false;
    visitLoop(loop, [&found, &point](PPartialEdge* x) {
        const Edge* edge = asEdge(x->getEdge());
        if (found || edge == nullptr) {
            return;
        }
        if (edge->isClosed()) {
            BallGeneratorCore* balls[3];
            if (ballGeneratorsOfEdge(edge, balls) == 3) {
                EdgeFrame frame(balls[0]->getBall(), balls[1]->getBall(), balls[2]->getBall());
                if (!frame.tangentSpheres.empty()) {
                    point = frame.tangentSpheres.front().centre;
                    found = true;
                }
            }
            return;
        }
        const Vertex* v = asVertex(x->getEndVertexInLoop());
        if (v != nullptr && !isFarVertex(v)) {
            point = v->getTangentSphere().centre;
            found = true;
        }
    });
    return found;
}

}  // namespace

void BallInsertion::placeInnerLoopsOfDividedFaces()
{
    // The parts of a divided face are the kept faces classified in this insertion (the face itself and
    // the halves cut off it), so only they are compared, not the long face lists of the cells.
    std::vector<Face*> kept;
    bool anyKeptInnerLoop = false;
    for (Face* f : m_classifiedFaces) {
        if (!f->isDeleted() && f->classification == TOI_VoronoiDiagram3D::KEPT) {
            kept.push_back(f);
            anyKeptInnerLoop = anyKeptInnerLoop || !f->getInnerLoopList().empty();
        }
    }
    // Without further loops there is nothing to place (most insertions).
    if (!anyKeptInnerLoop) {
        return;
    }
    std::vector<Face*> parts;
    std::vector<PLoop*> loops;
    std::vector<zq_Point3D> point(1);
    for (std::size_t i = 0; i < kept.size(); ++i) {
        const PCell* first = kept[i]->getFirstCell();
        const PCell* second = kept[i]->getSecondCell();
        parts.clear();
        bool anyInnerLoop = false;
        bool seenBefore = false;
        for (std::size_t j = 0; j < kept.size(); ++j) {
            const bool samePair = (kept[j]->getFirstCell() == first && kept[j]->getSecondCell() == second) ||
                                  (kept[j]->getFirstCell() == second && kept[j]->getSecondCell() == first);
            if (!samePair) {
                continue;
            }
            seenBefore = seenBefore || j < i;
            appendOnce(parts, kept[j]);
            anyInnerLoop = anyInnerLoop || !kept[j]->getInnerLoopList().empty();
        }
        if (seenBefore || parts.size() < 2 || !anyInnerLoop) {
            continue;
        }
        for (Face* holder : parts) {
            loops.assign(holder->getInnerLoopList().begin(), holder->getInnerLoopList().end());
            for (PLoop* loop : loops) {
                if (!pointOfLoop(loop, point.front())) {
                    continue;
                }
                // Moved only when exactly one part lies around it (sampled outlines can tell no more).
                Face* home = nullptr;
                int homes = 0;
                for (Face* part : parts) {
                    if (countPointsInsideOuterLoop(*part, point) == 1) {
                        home = part;
                        ++homes;
                    }
                }
                if (homes == 1 && home != holder) {
                    holder->removeInnerLoop(loop);
                    home->addInnerLoop(loop);
                    loop->setFace(home);
                }
            }
        }
    }
}

}  // namespace GeometryTier
}  // namespace Q
