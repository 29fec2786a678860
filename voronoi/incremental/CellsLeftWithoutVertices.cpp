// A cell whose every vertex the new ball reaches keeps no vertex: the red region takes all its faces,
// and what is left of it is a lens in the face between the new cell and one former neighbour, bounded
// by the closed curve of spheres tangent to the two balls and the new one.
#include "voronoi/incremental/BallInsertion.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VLoopCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

namespace {

// A loop that is one closed edge the red region leaves alone.
bool isClosedEdgeLeftAlone(const PLoop* loop)
{
    // A closed edge has no vertices, so its loop is a single partial edge that follows itself.
    // UNCLASSIFIED means that the classification of this insertion has not touched the edge.
    const PPartialEdge* x = loop->getFirstPartialEdge();
    return x != nullptr && x->getNextInLoop() == x && x->getEdge()->isClosed() &&
           asEdge(x->getEdge())->classification == TOI_VoronoiDiagram3D::UNCLASSIFIED;
}

// The flag starts as true and one other kind of loop clears it, so a face without loops passes as
// well.
bool isBoundedOnlyByClosedEdgesLeftAlone(const PFace* face)
{
    bool alone = true;
    face->visitLoopsInQueryOrder([&alone](PLoop* loop) { alone = alone && isClosedEdgeLeftAlone(loop); });
    return alone;
}

}  // namespace

// Records the cells that lose their whole boundary, together with the neighbours they had. It
// reads the face lists and the classification, so it has to run while the removed faces still hang
// on their cells; makeLensesOfCellsLeftWithoutVertices uses the record later.
void BallInsertion::findCellsLeftWithoutVertices()
{
    for (Face* removed : m_classifiedFaces) {
        if (removed->classification != TOI_VoronoiDiagram3D::INSIDE) {
            continue;
        }
        for (PCell* side : {removed->getFirstCell(), removed->getSecondCell()}) {
            Cell* cell = asCell(side);
            // A cell usually meets several removed faces and would otherwise be recorded once for
            // each of them.
            const bool known = std::any_of(m_cellsWithoutVertices.begin(), m_cellsWithoutVertices.end(),
                                           [cell](const CellWithoutVertices& c) { return c.cell == cell; });
            if (known || cell->getGenerator() == nullptr) {
                continue;
            }
            // Most cells keep a face, found at once (the big world's cells have long face lists).
            const std::list<PFace*>& faces = cell->getFaceList();
            // A face that holds nothing but untouched closed edges does not save the cell: it has
            // no vertex either, and its loops can move to the face of the lens.
            const bool allRemoved = std::all_of(faces.begin(), faces.end(), [](PFace* face) {
                return asFace(face)->classification == TOI_VoronoiDiagram3D::INSIDE ||
                       isBoundedOnlyByClosedEdgesLeftAlone(face);
            });
            if (!allRemoved) {
                continue;
            }
            CellWithoutVertices left{cell, {}};
            for (PFace* face : faces) {
                Cell* neighbour = otherCellOfFace(face, cell);
                if (neighbour != nullptr && neighbour->getGenerator() != nullptr) {
                    // Two cells can share more than one face, but the neighbour has to be listed
                    // once: a second entry would be counted twice as touched and make the lens
                    // fail.
                    appendOnce(left.formerNeighbours, neighbour);
                }
            }
            m_cellsWithoutVertices.push_back(left);
        }
    }
}

// For each recorded cell, finds the one former neighbour whose closed curve with the cell's ball
// and the new ball is free of other balls, then puts the lens into the new cell's face towards
// that neighbour. The new cell must already have its faces, and the loops to be rehoused must
// already be in m_detachedLoops.
bool BallInsertion::makeLensesOfCellsLeftWithoutVertices()
{
    for (const CellWithoutVertices& left : m_cellsWithoutVertices) {
        const BallGeneratorCore* own = dynamic_cast<const BallGeneratorCore*>(left.cell->getGenerator());
        // The balls that could cover the curve are sought among the former neighbours and the
        // cells now across the new cell's faces. The list is built anew for each lens from the
        // current faces.
        std::vector<const Cell*> near(left.formerNeighbours.begin(), left.formerNeighbours.end());
        for (PFace* face : m_newCell->getFaceList()) {
            appendOnce(near, static_cast<const Cell*>(otherCellOfFace(face, m_newCell)));
        }
        Cell* touched = nullptr;
        int touchedCount = 0;
        for (Cell* neighbour : left.formerNeighbours) {
            const BallGeneratorCore* ball = dynamic_cast<const BallGeneratorCore*>(neighbour->getGenerator());
            if (own != nullptr && ball != nullptr && closedTrisectorIsEmpty(own, ball, near)) {
                touched = neighbour;
                ++touchedCount;
            }
        }
        // With no candidate the cell would have no place, and with two the choice would be
        // arbitrary, so both end the insertion with a failure.
        if (touchedCount != 1) {
            return fail("a cell left without vertices does not lie on the face of one neighbour");
        }
        std::vector<Face*> faces;
        for (PFace* face : m_newCell->getFaceList()) {
            if (otherCellOfFace(face, m_newCell) == touched) {
                faces.push_back(asFace(face));
            }
        }
        Face* lensFace = faces.empty() ? nullptr
                                       : faceHoldingClosedEdge(faces, own, static_cast<const BallGeneratorCore*>(
                                                                               touched->getGenerator()));
        if (lensFace == nullptr) {
            return fail("a cell left without vertices finds no single face for its lens");
        }
        makeLensCell(lensFace, left.cell);
        // The lens's last two faces are new: the one with the neighbour takes the closed edges that the
        // removed faces between the two cells held.
        const std::list<PFace*>& lensFaces = left.cell->getFaceList();
        // The walk goes backwards from the end of the list and stops after two faces, so it relies
        // on makeLensCell appending its faces last.
        for (auto it = lensFaces.rbegin(); it != lensFaces.rend() && std::distance(lensFaces.rbegin(), it) < 2; ++it) {
            if (otherCellOfFace(*it, left.cell) == touched) {
                moveClosedEdgesLeftAloneTo(asFace(*it));
            }
        }
    }
    // The check also covers the case that no cell was left without vertices: a detached loop then
    // has no lens to go to.
    if (!m_detachedLoops.empty()) {
        return fail("a closed edge of a removed face finds no face of a lens to hold it");
    }
    return true;
}

// True if each loop is either an untouched closed edge or made up of INSIDE edges, with at least
// one of the former. A face with a red outer loop and one untouched closed edge inside passes; the
// same face without the closed edge does not.
bool BallInsertion::keepsOnlyClosedEdgesLeftAlone(const Face* face) const
{
    bool onlyRemovedOrAlone = true;
    bool anyAlone = false;
    face->visitLoopsInQueryOrder([&onlyRemovedOrAlone, &anyAlone](PLoop* loop) {
        if (isClosedEdgeLeftAlone(loop)) {
            anyAlone = true;
            return;
        }
        visitLoop(loop, [&onlyRemovedOrAlone](PPartialEdge* x) {
            onlyRemovedOrAlone =
                onlyRemovedOrAlone && asEdge(x->getEdge())->classification == TOI_VoronoiDiagram3D::INSIDE;
        });
    });
    return onlyRemovedOrAlone && anyAlone;
}

// Takes the untouched closed edges off their faces and remembers the two cells of each face in
// order, as moveClosedEdgesLeftAloneTo needs both the pair and the order to find the new face and
// the direction.
void BallInsertion::detachClosedEdgesLeftAlone()
{
    for (Face* face : m_facesHoldingClosedEdgesLeftAlone) {
        // The loops are gathered before any is taken off, because removing one during the visit
        // would change the list being walked.
        std::vector<PLoop*> alone;
        face->visitLoopsInQueryOrder([&alone](PLoop* loop) {
            if (isClosedEdgeLeftAlone(loop)) {
                alone.push_back(loop);
            }
        });
        for (PLoop* loop : alone) {
            if (face->getOuterLoop() == loop) {
                face->setOuterLoop(nullptr);
            } else {
                face->removeInnerLoop(loop);
            }
            m_detachedLoops.push_back({static_cast<VLoopCore*>(loop), face->getFirstCell(), face->getSecondCell()});
        }
    }
}

// Gives the face the detached loops that lay between the same two cells and keeps the others for a
// later call.
void BallInsertion::moveClosedEdgesLeftAloneTo(Face* face)
{
    std::vector<DetachedLoop> left;
    for (const DetachedLoop& detached : m_detachedLoops) {
        // The new face may name the two cells in the opposite order. A loop detached from a face
        // between cells 5 and 8 fits a face between 8 and 5, but then its direction is reversed.
        const bool same = detached.firstCell == face->getFirstCell() && detached.secondCell == face->getSecondCell();
        const bool swapped = detached.firstCell == face->getSecondCell() && detached.secondCell == face->getFirstCell();
        if (!same && !swapped) {
            left.push_back(detached);
            continue;
        }
        PPartialEdge* x = detached.loop->getFirstPartialEdge();
        // Seen from the face's first cell, as before.
        if (swapped) {
            // Turning one partial edge turns the whole loop, as the loop has no other.
            x->setOrientation(!x->getOrientation());
        }
        detached.loop->setFace(face);
        face->addInnerLoop(detached.loop);
    }
    m_detachedLoops.swap(left);
}

// Tells whether the curve of spheres tangent to both balls and the new one closes on itself and is
// free of the near balls. An open curve cannot bound a lens, so other conics are turned down. The
// curve is judged by the frame's tangent spheres.
bool BallInsertion::closedTrisectorIsEmpty(const BallGeneratorCore* a, const BallGeneratorCore* b,
                                           const std::vector<const Cell*>& near) const
{
    EdgeFrame frame(a->getBall(), b->getBall(), m_ball);
    if (frame.type != EdgeFrame::CIRCLE && frame.type != EdgeFrame::ELLIPSE) {
        return false;
    }
    for (const Sphere& sphere : frame.tangentSpheres) {
        // The tolerance grows with the radius above 1 and is constant below it: a radius of 50
        // gives 50 times TRISECTOR_TOLERANCE, a radius of 0.2 gives it once.
        const double tolerance = TRISECTOR_TOLERANCE * std::max(1.0, std::fabs(sphere.radius));
        if (nearBallHolds(sphere, tolerance, near, a, b)) {
            return false;
        }
    }
    return true;
}

// A ball counts as soon as it comes within slack of the sphere: with radius 2 and slack 0.01, a
// distance of 2.005 is a hit. The balls a and b are left out because they touch the sphere by
// construction and would always be hits.
bool BallInsertion::nearBallHolds(const Sphere& sphere, double slack, const std::vector<const Cell*>& near,
                                  const BallGeneratorCore* a, const BallGeneratorCore* b)
{
    return std::any_of(near.begin(), near.end(), [&](const Cell* cell) {
        const BallGeneratorCore* ball = ballOfCell(cell);
        return ball != nullptr && ball != a && ball != b &&
               ball->getBall().distanceToPoint(sphere.centre) <= sphere.radius + slack;
    });
}

}  // namespace GeometryTier
}  // namespace Q
