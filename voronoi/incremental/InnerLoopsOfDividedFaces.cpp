// A kept face that the new cell divides into several faces of the same two cells: its further loops
// stay on whichever part the cuts and bridges left them, and each is moved to the part whose outer
// loop lies around it.
#include "voronoi/incremental/BallInsertion.h"

#include <algorithm>
#include <utility>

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
    std::vector<std::pair<PCell*, PCell*>> pairs;
    for (const Face* f : m_classifiedFaces) {
        if (f->isDeleted() || f->classification != TOI_VoronoiDiagram3D::KEPT) {
            continue;
        }
        const std::pair<PCell*, PCell*> cells(f->getFirstCell(), f->getSecondCell());
        const std::pair<PCell*, PCell*> swapped(cells.second, cells.first);
        if (std::find(pairs.begin(), pairs.end(), cells) == pairs.end() &&
            std::find(pairs.begin(), pairs.end(), swapped) == pairs.end()) {
            pairs.push_back(cells);
        }
    }
    std::vector<Face*> faces;
    std::vector<PLoop*> loops;
    std::vector<zq_Point3D> point(1);
    for (const std::pair<PCell*, PCell*>& cells : pairs) {
        faces.clear();
        bool anyInnerLoop = false;
        for (PFace* face : cells.first->getFaceList()) {
            const PCell* other = face->getFirstCell() == cells.first ? face->getSecondCell() : face->getFirstCell();
            if (other == cells.second && !face->isDeleted()) {
                faces.push_back(asFace(face));
                anyInnerLoop = anyInnerLoop || !face->getInnerLoopList().empty();
            }
        }
        if (faces.size() < 2 || !anyInnerLoop) {
            continue;
        }
        for (Face* holder : faces) {
            loops.assign(holder->getInnerLoopList().begin(), holder->getInnerLoopList().end());
            for (PLoop* loop : loops) {
                if (!pointOfLoop(loop, point.front())) {
                    continue;
                }
                // Moved only when exactly one part lies around it (sampled outlines can tell no more).
                Face* home = nullptr;
                int homes = 0;
                for (Face* part : faces) {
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
