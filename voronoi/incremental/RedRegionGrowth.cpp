// Growth of the red region from its seed: a neighbour of a red vertex joins it when the ball intrudes
// into its tangent sphere and joining keeps the region removable as a whole (each new red edge closes
// exactly one face); inner loops of faces are bridged to the region and edges that the ball cuts twice
// get a vertex, so that every part of the conflict region is reached.
#include "voronoi/incremental/BallInsertion.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "foundation/SphereTangentTo4Spheres.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/topology/VLoopCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

namespace {

// Results of the topological test of a red candidate.
const int JOINS_RED = 0;
const int STAYS_BLUE = 1;
const int DEFERRED = 2;

}  // namespace

bool BallInsertion::growRedRegion(Vertex* seed)
{
    m_markedVertices.push_back(seed);
    std::vector<Vertex*>& queue = m_lists.queue;
    queue.assign(1, seed);
    std::size_t head = 0;
    std::size_t stallCount = 0;
    // Without progress the queue drains within its length; each red vertex is progress once.
    const std::size_t vertexCount = m_diagram.getEntityStore().countVertices() + 2;
    const std::size_t maximumSteps = vertexCount * vertexCount;
    for (std::size_t step = 0;; ++step) {
        if (step > maximumSteps) {
            return fail("the red region does not stop growing");
        }
        if (queue.size() == head || queue.size() - head <= stallCount) {
            markQueuedNeighboursBlue(queue, head);
            // A part of the conflict region that only the inside of a face joins to the red region is
            // bridged to it, and the growth goes on from there.
            Vertex* bridged = nullptr;
            if (!bridgeToUnreachedConflict(bridged)) {
                return false;
            }
            if (bridged == nullptr) {
                break;
            }
            queue.assign(1, bridged);
            head = 0;
            stallCount = 0;
            continue;
        }
        Vertex* v = queue[head++];
        if (v->expandedInInsertion != m_insertionNumber) {
            v->expandedInInsertion = m_insertionNumber;
            const std::size_t bridges = m_bridgeEdges.size();
            if (!bridgeInnerLoops(v)) {
                return false;
            }
            // The faces around v in which inner loops were looked for are those to search for edges cut
            // twice, unless a bridge divided one.
            if (!splitCutEdgesAroundVertex(v, m_bridgeEdges.size() == bridges)) {
                return false;
            }
        }
        bool progress = false;
        bool deferred = false;
        examineNeighbours(v, queue, progress, deferred);
        if (progress) {
            stallCount = 0;
        }
        if (deferred) {
            ++stallCount;
            queue.push_back(v);
        }
    }
    classifyFacesOfEdges();
    return true;
}

void BallInsertion::markQueuedNeighboursBlue(const std::vector<Vertex*>& queue, std::size_t head)
{
    for (std::size_t i = head; i < queue.size(); ++i) {
        Vertex* v = queue[i];
        for (PEdge* edge : v->getEdgeList()) {
            Vertex* w = otherEnd(asEdge(edge), v);
            if (asEdge(edge)->classification != TOI_VoronoiDiagram3D::UNCLASSIFIED || w == nullptr ||
                w->mark != TOI_VoronoiDiagram3D::UNVISITED) {
                continue;
            }
            w->mark = TOI_VoronoiDiagram3D::BLUE;
            m_markedVertices.push_back(w);
            classifyEdgesAtVertex(w);
        }
    }
}

bool BallInsertion::bridgeToUnreachedConflict(Vertex*& bridged)
{
    bridged = nullptr;
    for (Vertex* w : m_markedVertices) {
        if (w->mark != TOI_VoronoiDiagram3D::BLUE) {
            continue;
        }
        for (PEdge* towardsUnreached : w->getEdgeList()) {
            Vertex* x = otherEnd(asEdge(towardsUnreached), w);
            if (x == nullptr || x->mark != TOI_VoronoiDiagram3D::UNVISITED ||
                !isInConflict(x)) {
                continue;
            }
            // The face that has the corner red vertex - w - x.
            for (PEdge* towardsRed : w->getEdgeList()) {
                Vertex* r = otherEnd(asEdge(towardsRed), w);
                if (r == nullptr || r->mark != TOI_VoronoiDiagram3D::RED) {
                    continue;
                }
                std::vector<Face*> faces;
                facesAroundEdge(towardsRed, faces);
                for (Face* face : faces) {
                    if (partialEdgeInFace(towardsUnreached, face) == nullptr) {
                        continue;
                    }
                    bridged = r;
                    return addBridge(face, r, x, "a part of the conflict region could not be bridged across a face");
                }
            }
            return fail("the conflict region is not connected through edges");
        }
    }
    return bridgeAcrossFaceToConflict(bridged);
}

bool BallInsertion::addBridge(Face* face, Vertex* from, Vertex* to, const char* failure)
{
    VEdgeCore* bridge = nullptr;
    VFaceCore* face1 = nullptr;
    VFaceCore* face2 = nullptr;
    if (!m_diagram.connectVerticesInFace(face, from, to, bridge, face1, face2)) {
        return fail(failure);
    }
    asEdge(bridge)->isBridge = true;
    m_bridgeEdges.push_back(asEdge(bridge));
    return true;
}

bool BallInsertion::bridgeAcrossFaceToConflict(Vertex*& bridged)
{
    // A face around several red vertices is walked once: the search changes nothing until it finds.
    const int search = m_diagram.beginFaceSearch();
    std::vector<Face*>& faces = m_lists.facesAroundVertex;
    for (Vertex* r : m_markedVertices) {
        if (r->mark != TOI_VoronoiDiagram3D::RED) {
            continue;
        }
        facesAroundVertex(r, faces);
        for (Face* face : faces) {
            if (face->walkedInSearch == search) {
                continue;
            }
            face->walkedInSearch = search;
            Vertex* x = nullptr;
            forEachBoundaryVertex(face, [this, &x](Vertex* candidate) {
                if (x == nullptr && candidate->mark == TOI_VoronoiDiagram3D::UNVISITED && isInConflict(candidate)) {
                    x = candidate;
                }
            });
            if (x != nullptr) {
                bridged = r;
                return addBridge(face, r, x, "a part of the conflict region could not be bridged across a face");
            }
        }
    }
    return true;
}

void BallInsertion::examineNeighbours(Vertex* v, std::vector<Vertex*>& queue, bool& progress, bool& deferred)
{
    for (PEdge* edge : v->getEdgeList()) {
        Edge* e = asEdge(edge);
        Vertex* w = otherEnd(e, v);
        if (e->classification != TOI_VoronoiDiagram3D::UNCLASSIFIED || w == nullptr || w == v ||
            w->mark != TOI_VoronoiDiagram3D::UNVISITED) {
            continue;
        }
        bool red = false;
        if (isInConflict(w)) {
            const int decision = testRedTopology(w, e);
            if (decision == DEFERRED) {
                deferred = true;
                continue;
            }
            red = decision == JOINS_RED;
        }
        w->mark = red ? TOI_VoronoiDiagram3D::RED : TOI_VoronoiDiagram3D::BLUE;
        m_markedVertices.push_back(w);
        if (red) {
            progress = true;
            queue.push_back(w);
        }
        classifyEdgesAtVertex(w);
    }
}

int BallInsertion::testRedTopology(Vertex* w, Edge* towardsRed)
{
    std::vector<Edge*>& tentative = m_lists.tentativeEdges;
    tentative.assign(1, towardsRed);
    towardsRed->classification = TOI_VoronoiDiagram3D::INSIDE;
    std::vector<Edge*>& remaining = m_lists.remainingEdges;
    remaining.clear();
    for (PEdge* edge : w->getEdgeList()) {
        if (edge != towardsRed) {
            remaining.push_back(asEdge(edge));
        }
    }
    int result = JOINS_RED;
    while (!remaining.empty()) {
        bool progress = false;
        bool deferral = false;
        bool closesSeveral = false;
        for (std::vector<Edge*>::iterator it = remaining.begin(); it != remaining.end() && !closesSeveral;) {
            Edge* e = *it;
            const Vertex* x = otherEnd(e, w);
            const int mark = x != nullptr && x != w ? x->mark : TOI_VoronoiDiagram3D::UNVISITED;
            if (mark == TOI_VoronoiDiagram3D::RED) {
                const int closed = countFacesClosedByEdge(e);
                if (closed == JOINS_RED) {
                    e->classification = TOI_VoronoiDiagram3D::INSIDE;
                    tentative.push_back(e);
                    it = remaining.erase(it);
                    progress = true;
                } else if (closed == STAYS_BLUE) {
                    closesSeveral = true;
                } else {
                    deferral = true;
                    ++it;
                }
            } else if (mark == TOI_VoronoiDiagram3D::BLUE) {
                e->classification = TOI_VoronoiDiagram3D::CUT;
                tentative.push_back(e);
                it = remaining.erase(it);
            } else {
                it = remaining.erase(it);
            }
        }
        if (closesSeveral) {
            result = STAYS_BLUE;
            break;
        }
        if (!progress) {
            result = deferral ? DEFERRED : JOINS_RED;
            break;
        }
    }
    for (Edge* e : tentative) {
        e->classification = TOI_VoronoiDiagram3D::UNCLASSIFIED;
    }
    return result;
}

namespace {

// INSIDE when every boundary edge of the face is inside, UNCLASSIFIED when none is cut, else CUT.
int classifyFace(const BallInsertion::Face* face)
{
    bool allInside = true;
    bool anyCut = false;
    face->visitLoopsInQueryOrder([&allInside, &anyCut](PLoop* loop) {
        visitLoop(loop, [&allInside, &anyCut](PPartialEdge* x) {
            const int classification = asEdge(x->getEdge())->classification;
            allInside = allInside && classification == TOI_VoronoiDiagram3D::INSIDE;
            anyCut = anyCut || classification == TOI_VoronoiDiagram3D::CUT;
        });
    });
    if (allInside) {
        return TOI_VoronoiDiagram3D::INSIDE;
    }
    return anyCut ? TOI_VoronoiDiagram3D::CUT : TOI_VoronoiDiagram3D::UNCLASSIFIED;
}

}  // namespace

int BallInsertion::countFacesClosedByEdge(Edge* e)
{
    const int saved = e->classification;
    e->classification = TOI_VoronoiDiagram3D::INSIDE;
    std::vector<Face*>& faces = m_lists.facesAroundEdge;
    facesAroundEdge(e, faces);
    std::vector<Face*>& closedFaces = m_lists.closedFaces;
    closedFaces.clear();
    for (Face* face : faces) {
        if (classifyFace(face) == TOI_VoronoiDiagram3D::INSIDE) {
            closedFaces.push_back(face);
        }
    }
    // Faces closed at once are removed whole only when they are the last faces of a cell that the ball
    // leaves without a vertex.
    const bool lastFacesOfCell = closedFaces.size() > 1 && closesWholeCell(closedFaces);
    e->classification = saved;
    if (closedFaces.size() == 1 || lastFacesOfCell) {
        return JOINS_RED;
    }
    return closedFaces.empty() ? DEFERRED : STAYS_BLUE;
}

bool BallInsertion::closesWholeCell(const std::vector<Face*>& closedFaces) const
{
    const Face* first = closedFaces.front();
    for (PCell* candidate : {first->getFirstCell(), first->getSecondCell()}) {
        const Cell* cell = asCell(candidate);
        if (cell == nullptr || cell->getGenerator() == nullptr) {
            continue;
        }
        bool whole = true;
        for (const Face* face : closedFaces) {
            whole = whole && (face->getFirstCell() == cell || face->getSecondCell() == cell);
        }
        for (const PFace* face : cell->getFaceList()) {
            whole = whole && classifyFace(static_cast<const Face*>(face)) == TOI_VoronoiDiagram3D::INSIDE;
        }
        if (whole) {
            return true;
        }
    }
    return false;
}

void BallInsertion::classifyEdgesAtVertex(Vertex* w)
{
    if (w->mark == TOI_VoronoiDiagram3D::UNVISITED) {
        return;
    }
    for (PEdge* edge : w->getEdgeList()) {
        Edge* e = asEdge(edge);
        const Vertex* x = otherEnd(e, w);
        if (e->classification != TOI_VoronoiDiagram3D::UNCLASSIFIED || x == nullptr ||
            x->mark == TOI_VoronoiDiagram3D::UNVISITED) {
            continue;
        }
        if (x->mark == w->mark) {
            e->classification = w->mark == TOI_VoronoiDiagram3D::RED ? TOI_VoronoiDiagram3D::INSIDE
                                                                      : TOI_VoronoiDiagram3D::KEPT;
        } else {
            e->classification = TOI_VoronoiDiagram3D::CUT;
        }
        m_classifiedEdges.push_back(e);
    }
}

void BallInsertion::classifyFacesOfEdges()
{
    std::vector<Face*>& faces = m_lists.facesAroundEdge;
    for (Edge* e : m_classifiedEdges) {
        if (e->classification != TOI_VoronoiDiagram3D::INSIDE && e->classification != TOI_VoronoiDiagram3D::CUT) {
            continue;
        }
        facesAroundEdge(e, faces);
        for (Face* face : faces) {
            if (face->classification != TOI_VoronoiDiagram3D::UNCLASSIFIED) {
                continue;
            }
            face->classification = classifyFace(face);
            if (face->classification == TOI_VoronoiDiagram3D::UNCLASSIFIED) {
                if (!keepsOnlyClosedEdgesLeftAlone(face)) {
                    // A loop of removed edges in a face that is neither removed nor cut: only a closed
                    // edge taken whole leaves one, which the insertion builds apart.
                    m_keptFaceHoldsRemovedLoop = true;
                    continue;
                }
                // The face goes, the closed edges it held stay (they move to the lens of its cell).
                face->classification = TOI_VoronoiDiagram3D::INSIDE;
                m_facesHoldingClosedEdgesLeftAlone.push_back(face);
            }
            m_classifiedFaces.push_back(face);
        }
    }
}

bool BallInsertion::bridgeInnerLoops(Vertex* v)
{
    std::vector<Face*>& faces = m_lists.facesAroundVertex;
    facesAroundVertex(v, faces);
    for (Face* face : faces) {
        if (face->getInnerLoopList().empty() || classifyFace(face) == TOI_VoronoiDiagram3D::INSIDE) {
            continue;
        }
        for (VLoopCore* loop : getOtherLoopsOfFace(v, face)) {
            std::list<VVertexCore*> vertices;
            loop->getVertices(vertices);
            Vertex* best = nullptr;
            double bestValue = DBL_MAX;
            for (VVertexCore* candidate : vertices) {
                const double value = conflictValueOfMarkedVertex(asVertex(candidate));
                if (best == nullptr || value < bestValue) {
                    best = asVertex(candidate);
                    bestValue = value;
                }
            }
            if (best == nullptr || !isConflictValue(bestValue)) {
                continue;
            }
            if (!addBridge(face, v, best, "an inner loop could not be bridged to the red region")) {
                return false;
            }
        }
    }
    return true;
}

std::list<VLoopCore*> BallInsertion::getOtherLoopsOfFace(Vertex* v, Face* f) const
{
    std::list<VLoopCore*> others;
    PLoop* own = nullptr;
    for (PEdge* edge : v->getEdgeList()) {
        if (PPartialEdge* x = partialEdgeInFace(edge, f)) {
            own = x->getLoop();
            break;
        }
    }
    if (own == nullptr) {
        return others;
    }
    f->visitLoopsInQueryOrder([&others, own](PLoop* loop) {
        if (loop != own) {
            others.push_back(static_cast<VLoopCore*>(loop));
        }
    });
    if (own != f->getOuterLoop() && !others.empty() && others.back() == f->getOuterLoop()) {
        others.push_front(others.back());
        others.pop_back();
    }
    return others;
}

void BallInsertion::forgetClassification(Edge* e)
{
    if (e->classification != TOI_VoronoiDiagram3D::UNCLASSIFIED) {
        e->classification = TOI_VoronoiDiagram3D::UNCLASSIFIED;
        m_classifiedEdges.erase(std::remove(m_classifiedEdges.begin(), m_classifiedEdges.end(), e),
                                m_classifiedEdges.end());
    }
}

bool BallInsertion::splitCutEdgesAroundVertex(Vertex* v, bool facesKnown)
{
    // An edge examined around an earlier red vertex of this insertion gets the same answer again: its
    // ends and the balls around it change only when it is split, and then an end is a new vertex. A face
    // walked around an earlier red vertex is not walked again: the edges it gained since are halves of
    // split edges with a new vertex at one end, which are never cut twice, and bridges.
    std::vector<Face*>& faces = m_lists.facesAroundVertex;
    if (!facesKnown) {
        facesAroundVertex(v, faces);
    }
    std::vector<Edge*>& edges = m_lists.edgesToExamine;
    edges.clear();
    const int insertion = m_insertionNumber;
    for (Face* face : faces) {
        if (face->walkedInInsertion == insertion) {
            continue;
        }
        face->walkedInInsertion = insertion;
        face->visitLoopsInQueryOrder([&edges, insertion](PLoop* loop) {
            visitLoop(loop, [&edges, insertion](PPartialEdge* x) {
                Edge* edge = asEdge(x->getEdge());
                if (edge->examinedInInsertion != insertion) {
                    edge->examinedInInsertion = insertion;
                    edges.push_back(edge);
                }
            });
        });
    }
    for (Edge* e : edges) {
        int count = 0;
        if (e->isBridge || !endsShareConflictStatus(e, count)) {
            continue;
        }
        const bool cutTwice = isEdgeCutTwice(e);
        // A closed edge that the ball does not cross lies in conflict whole or not at all.
        const bool wholeInConflict = !cutTwice && e->isClosed() && isClosedEdgeInConflict(e);
        if (!cutTwice && !wholeInConflict) {
            continue;
        }
        const bool closed = e->isClosed();
        Vertex* s = asVertex(m_diagram.createVertex(0));
        VEdgeCore* first = nullptr;
        VEdgeCore* second = nullptr;
        m_diagram.splitEdge(e, s, first, second);
        // Its ends outside the ball, the middle of the edge is in conflict; its ends inside, the middle
        // is kept.
        const bool middleInConflict = count == 1;
        s->isNew = true;
        s->isRed = middleInConflict;
        m_splitVertices.push_back(s);
        if (closed) {
            Vertex* other = asVertex(first->getEndVertex());
            other->isNew = true;
            other->isRed = wholeInConflict;
            m_splitVertices.push_back(other);
        }
        forgetClassification(asEdge(first));
        if (!middleInConflict) {
            continue;
        }
        std::vector<Face*>& around = m_lists.facesAroundEdge;
        facesAroundEdge(first, around);
        Face* shared = nullptr;
        for (Face* face : around) {
            if (v->isIncidentToFace(face)) {
                shared = face;
                break;
            }
        }
        VEdgeCore* bridge = nullptr;
        VFaceCore* face1 = nullptr;
        VFaceCore* face2 = nullptr;
        const FaceConnection outcome = shared != nullptr ? m_diagram.connectVerticesInFaceWithOutcome(
                                                              shared, s, v, bridge, face1, face2)
                                                        : FaceConnection::Refused;
        if (outcome != FaceConnection::FaceSplit && outcome != FaceConnection::LoopsJoined) {
            return fail("a part of an edge cut twice could not be bridged to the red region");
        }
        asEdge(bridge)->isBridge = true;
        m_bridgeEdges.push_back(asEdge(bridge));
    }
    return true;
}

bool BallInsertion::endsShareConflictStatus(const Edge* e, int& count) const
{
    const Vertex* start = asVertex(e->getStartVertex());
    const Vertex* end = asVertex(e->getEndVertex());
    const bool startInConflict = start != nullptr && isInConflict(start);
    const bool endInConflict = end != nullptr && isInConflict(end);
    if (startInConflict != endInConflict) {
        return false;
    }
    count = startInConflict ? 2 : 1;
    return true;
}

bool BallInsertion::isClosedEdgeInConflict(const Edge* e) const
{
    BallGeneratorCore* balls[3];
    if (ballGeneratorsOfEdge(e, balls) != 3) {
        return false;
    }
    EdgeFrame frame(balls[0]->getBall(), balls[1]->getBall(), balls[2]->getBall());
    if (frame.type != EdgeFrame::CIRCLE && frame.type != EdgeFrame::ELLIPSE) {
        return false;
    }
    // A nearly degenerate contact (the ball touching every sphere of the edge, as balls on one line
    // rounded to single precision do) counts as none, as for the closed curves of a lens.
    const Sphere& sphere = frame.tangentSpheres[0];
    const double gap = gapToBall(sphere);
    return gap < -TRISECTOR_TOLERANCE * std::max(1.0, std::fabs(sphere.radius));
}

bool BallInsertion::isEdgeCutTwice(const Edge* e) const
{
    if (e == nullptr || touchesFarVertex(e)) {
        return false;
    }
    if (!e->isClosed() &&
        (asVertex(e->getStartVertex())->isNew || asVertex(e->getEndVertex())->isNew || e->isBridge)) {
        return false;
    }
    return crossesBallTwice(e);
}

bool BallInsertion::crossesBallTwice(const Edge* e) const
{
    BallGeneratorCore* balls[3];
    if (ballGeneratorsOfEdge(e, balls) != 3) {
        return false;
    }
    Sphere tangent[2];
    const int count = computeSpherePairTangentTo4SpheresUnsorted(balls[0]->getBall(), balls[1]->getBall(),
                                                                 balls[2]->getBall(), m_ball, tangent);
    if (count != 2) {
        return false;
    }
    if (e->isClosed()) {
        return true;
    }
    EdgeFrame frame;
    if (!frame.setFromEdge(*e)) {
        return false;
    }
    const zq_Point3D& start = asVertex(e->getStartVertex())->getTangentSphere().centre;
    const zq_Point3D& end = asVertex(e->getEndVertex())->getTangentSphere().centre;
    return frame.isOnArc(start, end, tangent[0].centre) && frame.isOnArc(start, end, tangent[1].centre);
}

}  // namespace GeometryTier
}  // namespace Q
