// The first steps of the topology update of an insertion: a vertex of the new cell on every edge from
// a red to a blue vertex, then every face crossed by the new cell split along new edges between them.
#include "voronoi/incremental/BallInsertion.h"

#include <algorithm>

#include "foundation/SphereTangentTo4Spheres.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VLoopCore.h"
#include "voronoi/topology/VPartialEdgeCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

// Splits each CUT edge at a new vertex, marks the halves KEPT and INSIDE, and places the vertex on
// a sphere tangent to the edge's three balls and the new ball. cutMixedFaces relies on the isCut
// marks and the classes of the halves, so it has to come after this.
bool BallInsertion::newVerticesOnMixedEdges()
{
    // The edges are copied out first, since m_classifiedEdges grows by the second halves at the
    // end.
    std::vector<Edge*>& mixed = m_lists.mixedEdges;
    mixed.clear();
    for (Edge* e : m_classifiedEdges) {
        if (e->classification == TOI_VoronoiDiagram3D::CUT) {
            mixed.push_back(e);
        }
    }
    std::vector<Edge*>& secondHalves = m_lists.secondHalves;
    secondHalves.clear();
    for (Edge* e : mixed) {
        Vertex* s = asVertex(e->getStartVertex());
        Vertex* t = asVertex(e->getEndVertex());
        Vertex* v = asVertex(m_diagram.createVertex(0));
        v->isCut = true;
        m_newVertices.push_back(v);
        VEdgeCore* splitFirst = nullptr;
        VEdgeCore* splitSecond = nullptr;
        m_diagram.splitEdge(e, v, splitFirst, splitSecond);
        Edge* first = asEdge(splitFirst);
        Edge* second = asEdge(splitSecond);
        // An edge with a BLUE start keeps its first half and loses the second; with a RED start it
        // is the other way round.
        const bool startKept = s->mark == TOI_VoronoiDiagram3D::BLUE;
        first->classification = startKept ? TOI_VoronoiDiagram3D::KEPT : TOI_VoronoiDiagram3D::INSIDE;
        second->classification = startKept ? TOI_VoronoiDiagram3D::INSIDE : TOI_VoronoiDiagram3D::KEPT;
        // Stored before a sphere is sought, so that after a failure the list of classified edges
        // still includes the half just made.
        secondHalves.push_back(second);
        // A bridge is not a curve of tangent spheres, so there is nothing to solve for: its vertex
        // gets no sphere here and is marked new, and both halves count as bridges from now on.
        if (e->isBridge) {
            v->isNew = true;
            second->isBridge = true;
            m_splitVertices.push_back(v);
            m_bridgeEdges.push_back(second);
            continue;
        }
        Sphere sphere;
        if (!chooseNewVertexSphere(first, second, s, t, sphere)) {
            m_classifiedEdges.insert(m_classifiedEdges.end(), secondHalves.begin(), secondHalves.end());
            return false;
        }
        v->setTangentSphere(sphere);
    }
    m_classifiedEdges.insert(m_classifiedEdges.end(), secondHalves.begin(), secondHalves.end());
    return true;
}

// True if the new ball reaches clearly into the sphere at one end and stays clearly off the sphere
// at the other.
bool BallInsertion::endsClearlyOnBothSides(const Vertex* s, const Vertex* t) const
{
    // A gap near zero at either end could come with a second crossing near it that the solve merged
    // with the first or lost to rounding.
    const auto relativeGap = [this](const Vertex* v) {
        const Sphere& sphere = v->getTangentSphere();
        const double gap = gapToBall(sphere);
        // The quotient lies between -1 and 1 whatever the scale. For a sphere of radius 3 and a
        // ball of radius 1, a gap of 4 gives 4 / 8 = 0.5 and a gap of -1 gives -1 / 5 = -0.2.
        return gap / (std::fabs(sphere.radius) + m_ball.radius + std::fabs(gap));
    };
    const double gapAtS = relativeGap(s);
    const double gapAtT = relativeGap(t);
    return (gapAtS < -CLEAR_GAP && gapAtT > CLEAR_GAP) || (gapAtS > CLEAR_GAP && gapAtT < -CLEAR_GAP);
}

// Picks, among the at most two spheres tangent to the edge's three balls and the new ball, the one
// for the vertex between s and t. These are the ends of the edge before the split, passed
// separately because each half has lost one of them. The choice depends on whether an end is far,
// whether both are old, or whether one or both were split off in this insertion.
bool BallInsertion::chooseNewVertexSphere(Edge* first, Edge* second, Vertex* s, Vertex* t, Sphere& sphere)
{
    BallGeneratorCore* balls[3];
    if (ballGeneratorsOfEdge(first, balls) != 3) {
        return fail("a cut edge does not have three balls");
    }
    Sphere tangent[2];
    const int count = computeSphereTangentTo4SpheresUnsorted(balls[0]->getBall(), balls[1]->getBall(),
                                                             balls[2]->getBall(), m_ball, tangent);
    if (count == 0) {
        return fail("no tangent sphere for a vertex of the new cell");
    }
    const bool farEnd = isFarVertex(s) || isFarVertex(t);
    // With a far or a new end, a single solution is taken without a test of its place. Beyond this
    // point such an edge has two solutions, so the branches for these ends may read both entries
    // of tangent.
    if (count == 1 && (farEnd || s->isNew || t->isNew)) {
        sphere = tangent[0];
        return true;
    }
    if (farEnd) {
        // The far end stands for infinity: of the two crossings, the one farther along the edge from the
        // red end, whatever the far vertex's placeholder position.
        const Vertex* red = s->mark == TOI_VoronoiDiagram3D::RED ? s : t;
        const Vertex* far = red == s ? t : s;
        const zq_Point3D& from = red->getTangentSphere().centre;
        const zq_Point3D direction = far->getTangentSphere().centre - from;
        // The larger projection on the direction wins. With the red end at the origin, a direction
        // of (10, 0, 0) and crossings at x = 1 and x = 3, the products are 10 and 30, and the
        // second is taken.
        const double along0 = dotProduct(tangent[0].centre - from, direction);
        const double along1 = dotProduct(tangent[1].centre - from, direction);
        sphere = along1 > along0 ? tangent[1] : tangent[0];
        return true;
    }
    if (!s->isNew && !t->isNew) {
        if (count == 1 && endsClearlyOnBothSides(s, t)) {
            // The ball's gap to the spheres along the edge changes sign between its ends, so the edge
            // holds an odd number of crossings: the only sphere is on it.
            sphere = tangent[0];
            return true;
        }
        EdgeFrame frame;
        if (!frame.setFromEdge(*first)) {
            return fail("the frame of a cut edge cannot be oriented");
        }
        // The ball crosses an edge between a vertex in conflict and one that is not: a crossing that
        // lies off the edge would make a vertex of the new cell that is no vertex of the diagram.
        const zq_Point3D& start = s->getTangentSphere().centre;
        const zq_Point3D& end = t->getTangentSphere().centre;
        // The first solution wins if both lie on the arc. The second is looked at only for a count
        // of 2, as the entry is not filled otherwise.
        if (frame.isOnArc(start, end, tangent[0].centre)) {
            sphere = tangent[0];
        } else if (count == 2 && frame.isOnArc(start, end, tangent[1].centre)) {
            sphere = tangent[1];
        } else {
            return fail("the ball crosses an edge between a vertex in conflict and a kept one off the edge");
        }
        return true;
    }
    EdgeFrame frame(balls[0]->getBall(), balls[1]->getBall(), balls[2]->getBall());
    if (frame.type == EdgeFrame::NO_TANGENT_SPHERE || frame.tangentSpheres.empty()) {
        return fail("a cut edge has no frame");
    }
    if (s->isNew != t->isNew) {
        // One end is a vertex split off in this insertion between the two crossings: of them, the one
        // met first along the edge from its old end. Measured along the oriented edge, as an arc
        // longer than half a turn puts the farther crossing at the smaller unoriented angle.
        const bool oldIsStart = !s->isNew;
        const Vertex* old = oldIsStart ? s : t;
        const zq_Point3D& u = old->getTangentSphere().centre;
        // The half that touches the old end is the one that still knows the cell opposite to that
        // end. That cell's ball is the fourth one tangent at the old vertex, and it settles in
        // which direction the frame runs.
        const Edge* half = oldIsStart ? first : second;
        const VCellCore* fourthCell = oldIsStart ? half->getOppositeCellAtStart() : half->getOppositeCellAtEnd();
        const BallGeneratorCore* fourth =
            fourthCell != nullptr ? dynamic_cast<const BallGeneratorCore*>(fourthCell->getGenerator()) : nullptr;
        if (fourth != nullptr && frame.orientAtVertex(u, fourth->getBall(), oldIsStart)) {
            double along[2];
            // Both angles are measured in the direction of the edge, from the old vertex if it is
            // the start and towards it if it is the end, so the smaller is nearer to it. For
            // crossings at 200 and 250 degrees the first is chosen, although the shorter ways
            // round, 160 and 110, would suggest the second.
            for (int i = 0; i < 2; ++i)
                along[i] = oldIsStart ? frame.angleFromTo(u, tangent[i].centre) : frame.angleFromTo(tangent[i].centre, u);
            sphere = along[1] < along[0] ? tangent[1] : tangent[0];
            return true;
        }
        // Without an orientation the unoriented distance has to decide; a tie goes to the second
        // solution.
        sphere = frame.angularDistance(u, tangent[1].centre) <= frame.angularDistance(u, tangent[0].centre)
                     ? tangent[1]
                     : tangent[0];
        return true;
    }
    // Both ends new (a closed edge split in two): the two vertices of the new cell on it take the two
    // crossings, one each, told apart by which side of the frame's first tangent sphere is in conflict.
    const Sphere& reference = frame.tangentSpheres[0];
    // The two crossings divide the closed curve into two arcs, one in conflict and one not. This
    // tells whether the reference lies on the arc that runs from the first crossing to the second.
    const bool referenceBetween =
        frame.angleFromTo(tangent[0].centre, tangent[1].centre) > frame.angleFromTo(tangent[0].centre, reference.centre);
    const bool referenceInConflict = reference.overlaps(m_ball);
    const bool firstInside = first->classification == TOI_VoronoiDiagram3D::INSIDE;
    // Suppose the reference is between the crossings and in conflict: the arc from crossing 0 to
    // crossing 1 is then red. A first half that is INSIDE runs forwards out of that arc and ends
    // at crossing 1; a first half that is KEPT runs into it and ends at crossing 0. The two edges
    // of the split curve differ in this, so they get different crossings.
    sphere = referenceBetween == (referenceInConflict == firstInside) ? tangent[1] : tangent[0];
    return true;
}

// Splits every CUT face along new edges so that each part is either INSIDE or KEPT. Faces that
// need the conic go to cutFaceAlongConic; the others are cut by the number of cut vertices met on
// their boundary. It needs the vertices and half-edge classes from newVerticesOnMixedEdges.
bool BallInsertion::cutMixedFaces()
{
    // The faces are listed beforehand because classifyHalves appends to m_classifiedFaces during
    // the cuts.
    std::vector<Face*>& cutFaces = m_lists.cutFaces;
    cutFaces.clear();
    for (Face* f : m_classifiedFaces) {
        if (f->classification == TOI_VoronoiDiagram3D::CUT) {
            cutFaces.push_back(f);
        }
    }
    // A face whose cut vertices the conic does not join along one loop is first put together from the
    // parts that bridges divide it into, before any face is cut.
    std::vector<Face*> alongConic;
    for (Face* f : cutFaces) {
        if (!f->isDeleted() && needsCutAlongConic(f)) {
            if (!mergePartsAcrossBridges(f)) {
                return false;
            }
            alongConic.push_back(f);
        }
    }
    if (!alongConic.empty()) {
        // Merging can delete faces that are still listed. They leave the classified faces here,
        // while cutFaces keeps them and both loops over it test isDeleted.
        m_classifiedFaces.erase(std::remove_if(m_classifiedFaces.begin(), m_classifiedFaces.end(),
                                               [](const Face* f) { return f->isDeleted(); }),
                                m_classifiedFaces.end());
    }
    std::vector<Vertex*>& collected = m_lists.cutVertices;
    for (Face* f : cutFaces) {
        if (f->isDeleted()) {
            continue;
        }
        if (std::find(alongConic.begin(), alongConic.end(), f) != alongConic.end()) {
            if (!cutFaceAlongConic(f)) {
                return false;
            }
            continue;
        }
        collected.clear();
        // isTemporary serves as a "seen" mark during the walk. A cut vertex the boundary passes
        // twice is collected twice, so a face with only that cut vertex also yields two entries,
        // both the same vertex, with metTwice set.
        bool metTwice = false;
        forEachBoundaryVertex(f, [&collected, &metTwice](Vertex* v) {
            if (v->isTemporary) {
                metTwice = true;
            }
            if (v->isCut) {
                collected.push_back(v);
                v->isTemporary = true;
            }
        });
        // The marks must be gone before the next face, which may share these vertices and would
        // take them for met twice.
        for (Vertex* v : collected) {
            v->isTemporary = false;
        }
        const bool cut = collected.size() == 2 ? cutFaceWithTwoCutVertices(f, collected[0], collected[1], metTwice)
                                               : cutFaceWithManyCutVertices(f, collected);
        if (!cut) {
            return false;
        }
    }
    return true;
}

// Makes one new edge in the face: from the vertex to itself if the boundary passes twice through a
// single cut vertex, otherwise between the two different ones. The half that is kept ends up with
// the inner loops.
bool BallInsertion::cutFaceWithTwoCutVertices(Face* f, Vertex* a, Vertex* b, bool metTwice)
{
    Edge* newEdge = nullptr;
    Face* h2 = nullptr;
    if (metTwice) {
        if (a != b || !addLoopEdgeInFace(f, a, newEdge, h2)) {
            return fail("a face that passes twice through a cut vertex could not be cut");
        }
    } else {
        PEdge* in = nullptr;
        PEdge* out = nullptr;
        if (f->PFace::getEdgesAtVertex(a, in, out) < 2 || out == nullptr) {
            return fail("a cut vertex lacks its edges in a cut face");
        }
        // The new edge is started at the cut vertex where the boundary enters the red region.
        // cutFaceWithManyCutVertices uses the same order, so new edges have the same direction
        // relative to the red side in both.
        const bool outInside = asEdge(out)->classification == TOI_VoronoiDiagram3D::INSIDE;
        VEdgeCore* made = nullptr;
        VFaceCore* face1 = nullptr;
        VFaceCore* face2 = nullptr;
        const FaceConnection outcome = outInside
                                           ? m_diagram.connectVerticesInFaceWithOutcome(f, a, b, made, face1, face2)
                                           : m_diagram.connectVerticesInFaceWithOutcome(f, b, a, made, face1, face2);
        if (outcome != FaceConnection::FaceSplit) {
            return fail("a cut face could not be split between its two cut vertices");
        }
        newEdge = asEdge(made);
        h2 = asFace(face2);
    }
    // The mark has to be set before classifyHalves, which uses it to tell the new edge from the
    // old boundary.
    newEdge->isNewEdge = true;
    m_newEdges.push_back(newEdge);
    classifyHalves(newEdge, f, h2);
    // If the face itself is the red half, its inner loops move to the kept half; if the other half
    // is red, they are already in the right place.
    if (f->classification == TOI_VoronoiDiagram3D::INSIDE && !f->getInnerLoopList().empty()) {
        f->moveInnerLoopsTo(h2);
    }
    return true;
}

// Cuts off the red runs of one loop one after another. The boundary changes between red and kept
// at each cut vertex, so their number must be even, and each red run lies between two successive
// ones.
bool BallInsertion::cutFaceWithManyCutVertices(Face* f, const std::vector<Vertex*>& collected)
{
    if (collected.size() < 2 || collected.size() % 2 != 0) {
        return fail("a cut face has an odd number of cut vertices");
    }
    PLoop* loop = f->getOuterLoop();
    if (!f->getInnerLoopList().empty()) {
        loop = f->findLoopOfVertex(collected[0]);
    }
    if (loop == nullptr) {
        return fail("a cut face has no loop through its cut vertex");
    }
    std::list<VVertexCore*> loopVertices;
    static_cast<VLoopCore*>(loop)->getVertices(loopVertices);
    std::vector<Vertex*> order;
    for (VVertexCore* vertex : loopVertices) {
        if (asVertex(vertex)->isCut) {
            order.push_back(asVertex(vertex));
        }
    }
    // Pairing by order along the loop works on one loop alone, so cut vertices spread over several
    // loops are refused.
    if (order.size() != collected.size()) {
        return fail("the cut vertices of a face lie on several of its loops");
    }
    PEdge* in = nullptr;
    PEdge* out = nullptr;
    if (f->PFace::getEdgesAtVertex(order[0], in, out) < 2 || out == nullptr) {
        return fail("a cut vertex lacks its edges in a cut face");
    }
    // One step of rotation is enough, since red and kept runs alternate. If the boundary leaves v0
    // of v0, v1, v2, v3 on a kept edge, the order becomes v1, v2, v3, v0 and the new edges join v1
    // to v2 and v3 to v0.
    if (asEdge(out)->classification != TOI_VoronoiDiagram3D::INSIDE) {
        order.push_back(order.front());
        order.erase(order.begin());
    }
    Face* g = f;
    for (std::size_t i = 0; i + 1 < order.size(); i += 2) {
        VEdgeCore* made = nullptr;
        VFaceCore* face1 = nullptr;
        VFaceCore* face2 = nullptr;
        if (m_diagram.connectVerticesInFaceWithOutcome(g, order[i], order[i + 1], made, face1, face2) !=
            FaceConnection::FaceSplit) {
            return fail("a cut face could not be split between two of its cut vertices");
        }
        Edge* newEdge = asEdge(made);
        Face* h1 = asFace(face1);
        Face* h2 = asFace(face2);
        newEdge->isNewEdge = true;
        m_newEdges.push_back(newEdge);
        classifyHalves(newEdge, h1, h2);
        // The next pair lies on the boundary of the kept part, so the loop continues with that
        // part, and the inner loops go with it.
        if (h1->classification == TOI_VoronoiDiagram3D::INSIDE) {
            if (!h1->getInnerLoopList().empty()) {
                h1->moveInnerLoopsTo(h2);
            }
            g = h2;
        } else {
            g = h1;
        }
    }
    return true;
}

// Closes off the part of the face beyond v with an edge from v to itself. This is for a loop that
// runs along an edge to v and later back along the same edge. The tests come before the first
// object is created, so a false result leaves the topology as it was.
bool BallInsertion::addLoopEdgeInFace(Face* f, Vertex* v, Edge*& newEdge, Face*& second)
{
    const std::list<PEdge*>& edges = v->getEdgeList();
    if (edges.empty()) {
        return false;
    }
    // Prefers an edge that ends at v: the partial edge with orientation true then arrives at v and
    // the one with false leaves it. Swapping them would move the wrong part of the loop.
    PEdge* x = edges.front()->getStartVertex() == v ? edges.back() : edges.front();
    PPartialEdge* own = x->getPartialEdge();
    PPartialEdge* next = own != nullptr ? own->getNextAroundEdge() : nullptr;
    if (own == nullptr || next == nullptr || own->getOrientation() == next->getOrientation()) {
        return false;
    }
    PPartialEdge* arriving = own->getOrientation() ? own : next;
    PPartialEdge* leaving = own->getOrientation() ? next : own;
    PLoop* kept = arriving->getLoop();
    if (kept == nullptr || kept != leaving->getLoop() || kept->getFace() != f) {
        return false;
    }
    std::vector<PPartialEdge*> loop;
    if (!partialEdgesOfLoop(kept, loop)) {
        return false;
    }
    // The run from `leaving` to `arriving` stays; the rest moves to the new face's loop.
    std::vector<PPartialEdge*> rest;
    PPartialEdge* y = arriving->getNextInLoop();
    // The count stops the walk if the links never lead back to `leaving`; a proper ring is done
    // within loop.size() steps.
    for (std::size_t step = 0; y != leaving; ++step, y = y->getNextInLoop()) {
        if (step >= loop.size()) {
            return false;
        }
        rest.push_back(y);
    }
    // Nothing beyond v means there would be no boundary for the new face other than the new edge.
    if (rest.empty()) {
        return false;
    }
    Face* f2 = asFace(m_diagram.createFace(0));
    VLoopCore* l2 = m_diagram.createLoop(0);
    newEdge = asEdge(m_diagram.createEdge(0));
    newEdge->setStartVertex(v);
    newEdge->setEndVertex(v);
    // Added once although v is both start and end, so the edge list of v holds the new edge a
    // single time.
    v->addEdge(newEdge);
    VPartialEdgeCore* p = m_diagram.createPartialEdge(0);
    VPartialEdgeCore* q = m_diagram.createPartialEdge(0);
    p->setEdge(newEdge);
    q->setEdge(newEdge);
    p->setOrientation(true);
    q->setOrientation(false);
    p->setNextAroundEdge(q);
    q->setNextAroundEdge(p);
    newEdge->setPartialEdge(p);

    // The kept loop now goes arriving, p, leaving: it passes along the new edge where it used to
    // continue into the rest.
    p->setLoop(kept);
    linkInLoop(arriving, p);
    linkInLoop(p, leaving);
    kept->setFirstPartialEdge(p);

    // q runs the new edge the other way and joins the end of the rest to its beginning, which
    // makes the rest a ring of its own.
    q->setLoop(l2);
    linkInLoop(q, rest.front());
    linkInLoop(rest.back(), q);
    for (PPartialEdge* z : rest) {
        z->setLoop(l2);
    }
    l2->setFirstPartialEdge(q);
    l2->setFace(f2);
    f2->setOuterLoop(l2);
    // The new face separates the same two cells in the same order, so the directions of the moved
    // partial edges stay valid for it.
    f2->setFirstCell(f->getFirstCell());
    f2->setSecondCell(f->getSecondCell());
    f->getFirstCell()->addFace(f2);
    f->getSecondCell()->addFace(f2);
    second = f2;
    return true;
}

// Finds out which side of a new edge is red by looking at the boundary edge next to it in h1. At
// the new edge's start, h1 has the new edge and an old one, and the old one already has its class
// from the split of the mixed edges. If it is INSIDE, h1 is INSIDE and h2 is KEPT, otherwise the
// reverse.
void BallInsertion::classifyHalves(Edge* edge, Face* h1, Face* h2)
{
    PEdge* first = nullptr;
    PEdge* second = nullptr;
    h1->PFace::getEdgesAtVertex(edge->getStartVertex(), first, second);
    const Edge* beside = first != nullptr && !asEdge(first)->isNewEdge ? asEdge(first) : asEdge(second);
    const bool h1Inside = beside != nullptr && beside->classification == TOI_VoronoiDiagram3D::INSIDE;
    h1->classification = h1Inside ? TOI_VoronoiDiagram3D::INSIDE : TOI_VoronoiDiagram3D::KEPT;
    h2->classification = h1Inside ? TOI_VoronoiDiagram3D::KEPT : TOI_VoronoiDiagram3D::INSIDE;
    // Only the second half is appended, since the first is the face that was cut and is on the
    // list already.
    m_classifiedFaces.push_back(h2);
}

}  // namespace GeometryTier
}  // namespace Q
