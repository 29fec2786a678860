// A kept face that the new cell divides into several faces of the same two cells: its further loops
// stay on whichever part the cuts left them, and each that the new cell left whole is moved to the
// part on its side.
#include "voronoi/incremental/BallInsertion.h"

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/incremental/PointsInsideFace.h"
#include "voronoi/topology/VLoopCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

namespace {

// Whether an edge of the loop bounds the cell of the ball: the loop is where the new cell cut the face.
bool loopBoundsCellOf(const PLoop* loop, const BallGeneratorCore* generator)
{
    bool bounds = false;
    visitLoop(loop, [&bounds, generator](PPartialEdge* x) {
        BallGeneratorCore* balls[3];
        const int count = bounds ? 0 : ballGeneratorsOfEdge(x->getEdge(), balls);
        for (int k = 0; k < count; ++k) {
            bounds = bounds || balls[k] == generator;
        }
    });
    return bounds;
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
    std::vector<const VFaceCore*> parts;
    std::vector<PLoop*> loops;
    std::vector<std::vector<bool>> around;
    std::vector<char> cut;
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
            appendOnce(parts, static_cast<const VFaceCore*>(kept[j]));
            anyInnerLoop = anyInnerLoop || !kept[j]->getInnerLoopList().empty();
        }
        if (seenBefore || parts.size() < 2 || !anyInnerLoop || !loopsAroundSidesOfLoops(parts, loops, around)) {
            continue;
        }
        // A loop that the new cell cut belongs to its part; a loop that it left whole goes to the part on
        // its side: the one with a cut loop whose side the same loops wind around. Which loop of a face is
        // its outer one says nothing of where it lies (the surface between two balls has no inside), so
        // an outer loop left whole moves as well, and a further loop of its face takes its place.
        cut.assign(loops.size(), 0);
        for (std::size_t k = 0; k < loops.size(); ++k) {
            cut[k] = loopBoundsCellOf(loops[k], m_generator) ? 1 : 0;
        }
        for (std::size_t k = 0; k < loops.size(); ++k) {
            Face* holder = asFace(loops[k]->getFace());
            const bool outer = loops[k] == holder->getOuterLoop();
            if (cut[k] || around[k].empty() || (outer && holder->getInnerLoopList().empty())) {
                continue;
            }
            // Moved only when exactly one part lies on its side (sampled outlines can tell no more).
            Face* home = nullptr;
            int homes = 0;
            for (std::size_t m = 0; m < loops.size(); ++m) {
                Face* part = asFace(loops[m]->getFace());
                if (cut[m] && around[m] == around[k] && part != home) {
                    home = part;
                    ++homes;
                }
            }
            if (homes == 1 && home != holder) {
                PLoop* loop = loops[k];
                if (outer) {
                    PLoop* next = holder->getInnerLoopList().front();
                    holder->removeInnerLoop(next);
                    holder->setOuterLoop(next);
                } else {
                    holder->removeInnerLoop(loop);
                }
                home->addInnerLoop(loop);
                loop->setFace(home);
            }
        }
    }
}

}  // namespace GeometryTier
}  // namespace Q
