// A ball that reaches a closed edge all round and nothing else: the edge's three faces are not a red
// region that the cut of faces can remove. The new cell takes the edge whole and meets each of the three
// cells around it; of the three faces around the edge, the one whose two balls leave no empty sphere
// tangent to both and the new ball goes, and each of the other two keeps its place, bounded now by the
// closed curve of spheres tangent to its two balls and the new one. The new cell's faces are bounded by
// those two closed edges: one face with each cell of the face that went, and one with the cell the two
// kept faces share, which both edges bound.
#include "voronoi/incremental/BallInsertion.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

namespace {

// The direction of a partial edge on a closed edge as the cell sees it with its faces turned outwards.
bool directionSeenFrom(const PPartialEdge* x, const PCell* cell)
{
    return x->getOrientation() != (x->getLoop()->getFace()->getSecondCell() == cell);
}

bool loopIsOnlyLoop(const PLoop* loop)
{
    const PFace* face = loop->getFace();
    return face->getOuterLoop() == loop && face->getInnerLoopList().empty();
}

}  // namespace

bool BallInsertion::reachesOnlyOneClosedEdge() const
{
    if (m_splitVertices.size() != 2 || !m_bridgeEdges.empty() || m_markedVertices.size() != 2) {
        return false;
    }
    for (const Vertex* v : m_markedVertices) {
        if (v->mark != TOI_VoronoiDiagram3D::RED || !v->isNew ||
            std::find(m_splitVertices.begin(), m_splitVertices.end(), v) == m_splitVertices.end() ||
            v->getEdgeList().size() != 2) {
            return false;
        }
    }
    return std::all_of(m_classifiedEdges.begin(), m_classifiedEdges.end(), [this](const Edge* e) {
        return e->classification == TOI_VoronoiDiagram3D::INSIDE &&
               std::find(m_splitVertices.begin(), m_splitVertices.end(), e->getStartVertex()) != m_splitVertices.end() &&
               std::find(m_splitVertices.begin(), m_splitVertices.end(), e->getEndVertex()) != m_splitVertices.end();
    });
}

int BallInsertion::closedTrisectorReach(const BallGeneratorCore* a, const BallGeneratorCore* b,
                                        const std::vector<const Cell*>& near) const
{
    EdgeFrame frame(a->getBall(), b->getBall(), m_ball);
    if (frame.type != EdgeFrame::CIRCLE && frame.type != EdgeFrame::ELLIPSE) {
        // An open curve: the edge it would carry needs vertices on edges of the balls a and b, and the
        // only one the ball reaches is the closed edge, which it does not cross.
        return TRISECTOR_NONE;
    }
    std::vector<Sphere> samples;
    frame.sampleClosedEdge(samples);
    int reached = 0;
    for (const Sphere& sphere : samples) {
        const double tolerance = TRISECTOR_TOLERANCE * std::max(1.0, std::fabs(sphere.radius));
        reached += nearBallHolds(sphere, -tolerance, near, a, b) ? 1 : 0;
    }
    if (samples.empty() || (reached > 0 && reached < static_cast<int>(samples.size()))) {
        return TRISECTOR_MIXED;
    }
    return reached == 0 ? TRISECTOR_EMPTY : TRISECTOR_NONE;
}

InsertionOutcome BallInsertion::insertAroundSwallowedClosedEdge()
{
    if (!reachesOnlyOneClosedEdge()) {
        fail("a kept face would hold a loop of removed edges");
        return InsertionOutcome::Failed;
    }
    // The closed edge comes back whole: its two halves merge at the vertex the split made.
    Vertex* twin = m_splitVertices.back();
    Edge* half = asEdge(twin->getEdgeList().front());
    Edge* otherHalf = asEdge(twin->getEdgeList().back());
    resetMarks();
    VEdgeCore* merged = nullptr;
    if (!TOI_VoronoiDiagram3D::mergeEdges(half, otherHalf, twin, merged) || !merged->isClosed()) {
        fail("the halves of a closed edge taken whole could not be merged again");
        return InsertionOutcome::Failed;
    }
    Edge* closed = asEdge(merged);
    std::vector<PPartialEdge*> ring;
    if (!partialEdgesAroundEdge(closed, ring) || ring.size() != 3) {
        fail("a closed edge taken whole does not lie on three faces");
        return InsertionOutcome::Failed;
    }

    std::vector<const Cell*> near;
    for (PPartialEdge* x : ring) {
        for (PCell* side : {x->getLoop()->getFace()->getFirstCell(), x->getLoop()->getFace()->getSecondCell()}) {
            appendOnce(near, static_cast<const Cell*>(asCell(side)));
            std::list<VCellCore*> neighbours;
            asCell(side)->getNeighbourCells(neighbours);
            for (VCellCore* neighbour : neighbours) {
                appendOnce(near, static_cast<const Cell*>(asCell(neighbour)));
            }
        }
    }
    // The face that goes: its two balls and the new one have no empty tangent sphere left.
    std::vector<PPartialEdge*> gone;
    std::vector<PPartialEdge*> kept;
    for (PPartialEdge* x : ring) {
        const PFace* face = x->getLoop()->getFace();
        const BallGeneratorCore* a = ballOfCell(face->getFirstCell());
        const BallGeneratorCore* b = ballOfCell(face->getSecondCell());
        const int reach = a != nullptr && b != nullptr ? closedTrisectorReach(a, b, near) : TRISECTOR_MIXED;
        if (reach == TRISECTOR_MIXED) {
            fail("a closed edge taken whole leaves a curve of its faces' balls and the new one partly empty");
            return InsertionOutcome::Failed;
        }
        (reach == TRISECTOR_NONE ? gone : kept).push_back(x);
    }
    if (gone.size() != 1 || !loopIsOnlyLoop(gone.front()->getLoop())) {
        fail("a closed edge taken whole does not leave exactly one of its faces to go");
        return InsertionOutcome::Failed;
    }
    PPartialEdge* goneUse = gone.front();
    PFace* goneFace = goneUse->getLoop()->getFace();
    PCell* shared = nullptr;
    for (PCell* side : {kept[0]->getLoop()->getFace()->getFirstCell(), kept[0]->getLoop()->getFace()->getSecondCell()}) {
        if (side != goneFace->getFirstCell() && side != goneFace->getSecondCell()) {
            shared = side;
        }
    }
    if (shared == nullptr) {
        fail("the faces kept around a closed edge taken whole share no cell");
        return InsertionOutcome::Failed;
    }
    // The cell that both new edges bound has one face with the new cell: its outer loop runs along the
    // edge of the kept face that held the old edge as a further loop (the other one bounds a hole).
    if (loopIsOnlyLoop(kept[0]->getLoop()) && !loopIsOnlyLoop(kept[1]->getLoop())) {
        std::swap(kept[0], kept[1]);
    }

    m_newCell = asCell(m_diagram.createCell(m_generator->getBallId()));
    m_newCell->setId(m_generator->getBallId());
    m_newCell->setGenerator(m_generator);
    m_generator->setCell(m_newCell);
    Face* sharedFace = nullptr;
    for (PPartialEdge* keptUse : kept) {
        PFace* keptFace = keptUse->getLoop()->getFace();
        Edge* circle = asEdge(m_diagram.createEdge(0));
        keptUse->setEdge(circle);
        circle->setPartialEdge(keptUse);
        PPartialEdge* previous = keptUse;
        for (PCell* side : std::initializer_list<PCell*>{otherCellOfFace(keptFace, shared), shared}) {
            VPartialEdgeCore* use = m_diagram.createPartialEdge(0);
            use->setEdge(circle);
            // Each cell sees its two faces along the edge run it in opposite directions.
            use->setOrientation(!directionSeenFrom(keptUse, side));
            use->setPreviousInLoop(use);
            use->setNextInLoop(use);
            previous->setNextAroundEdge(use);
            previous = use;
            VLoopCore* loop = m_diagram.createLoop(0);
            loop->setFirstPartialEdge(use);
            use->setLoop(loop);
            Face* face = side == shared ? sharedFace : nullptr;
            if (face == nullptr) {
                face = asFace(m_diagram.createFace(0));
                face->setFirstCell(side);
                face->setSecondCell(m_newCell);
                face->setOuterLoop(loop);
                side->addFace(face);
                m_newCell->addFace(face);
            } else {
                face->addInnerLoop(loop);
            }
            loop->setFace(face);
            if (side == shared) {
                sharedFace = face;
            }
        }
        previous->setNextAroundEdge(keptUse);
    }
    goneFace->getFirstCell()->removeFace(goneFace);
    goneFace->getSecondCell()->removeFace(goneFace);
    goneUse->setDeleted(true);
    goneUse->getLoop()->setDeleted(true);
    goneFace->setDeleted(true);
    closed->setDeleted(true);
    return InsertionOutcome::Inserted;
}

}  // namespace GeometryTier
}  // namespace Q
