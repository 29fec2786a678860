// Faces cut by the new cell along the arcs of one conic. The new edges across a face of balls a and b are
// arcs of the conic of spheres tangent to a, b and the new ball; each cut vertex is where that conic crosses
// an edge of the face, and from it the conic runs into the face on one side. Along the conic the vertices
// alternate between entering the face and leaving it, and each arc inside the face joins a vertex where the
// conic enters to the next one along it. Where the conic crosses a loop of the face in an interleaved way
// (one part in conflict bounded by several arcs), these pairs are not neighbours along the loop. Bridges
// carry no geometry and may stand across the arcs, so the bridges of such a face are taken out before it
// is cut: the parts they divide it into merge, and the loops they joined part again.
#include "voronoi/incremental/BallInsertion.h"

#include <algorithm>
#include <cmath>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/edgegeometry/EdgeRunningDirection.h"
#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/topology/VCellCore.h"
#include "voronoi/topology/VLoopCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

namespace {

const double TWO_PI = 6.283185307179586;
// Two cut vertices closer than this angle about the conic's centre point have no order.
const double ANGLE_ORDER_TOLERANCE = 1e-9;

// The counter-clockwise angle about the edge plane's normal from `from` to p, seen from the frame's
// centre point, in [0, 2 pi), from its sine and cosine together.
double angleAlongConic(const EdgeFrame& frame, const zq_Point3D& from, const zq_Point3D& p)
{
    const zq_Point3D u = frame.edgePlane.projectPoint(from) - frame.centrePoint;
    const zq_Point3D v = frame.edgePlane.projectPoint(p) - frame.centrePoint;
    const double angle = std::atan2(dotProduct(crossProduct(u, v), frame.edgePlane.getNormal()), dotProduct(u, v));
    return angle < 0 ? angle + TWO_PI : angle;
}

struct CutVertexOnConic {
    BallInsertion::Vertex* vertex;
    double angle;
    // The conic runs into the face counter-clockwise from the vertex.
    bool entersForward;
};

// The cut vertices on the loops of f, each once, in the order of the face's boundary walk.
void cutVerticesOfFace(const Face* f, std::vector<Vertex*>& out)
{
    out.clear();
    forEachBoundaryVertex(f, [&out](Vertex* v) {
        if (v->isCut) {
            appendOnce(out, v);
        }
    });
}

bool holdsBridge(const Face* f)
{
    bool found = false;
    f->visitLoopsInQueryOrder([&found](PLoop* loop) {
        visitLoop(loop, [&found](PPartialEdge* x) { found = found || asEdge(x->getEdge())->isBridge; });
    });
    return found;
}

// The class of a part of a cut face from the edges on its outer loop that are not new: in conflict when
// one of them is, kept otherwise; false when it has edges of both.
bool classOfPart(const Face* part, int& classification)
{
    bool inside = false;
    bool kept = false;
    visitLoop(part->getOuterLoop(), [&inside, &kept](PPartialEdge* x) {
        const Edge* edge = asEdge(x->getEdge());
        if (edge->isNewEdge) {
            return;
        }
        if (edge->classification == TOI_VoronoiDiagram3D::INSIDE) {
            inside = true;
        } else if (edge->classification == TOI_VoronoiDiagram3D::KEPT) {
            kept = true;
        }
    });
    classification = inside ? TOI_VoronoiDiagram3D::INSIDE : TOI_VoronoiDiagram3D::KEPT;
    return !(inside && kept);
}

bool holdsKeptEdge(const PLoop* loop)
{
    bool kept = false;
    visitLoop(loop, [&kept](PPartialEdge* x) {
        kept = kept || asEdge(x->getEdge())->classification != TOI_VoronoiDiagram3D::INSIDE;
    });
    return kept;
}

bool leadsIntoConflict(PEdge* edge)
{
    return edge != nullptr && asEdge(edge)->classification == TOI_VoronoiDiagram3D::INSIDE;
}

// Whether an edge from a to b (on two loops of f) puts the part of each loop in conflict on one side: the
// loop arriving at a goes on from b, and the one arriving at b goes on from a, so those runs must agree.
bool joinsLoopsTheRightWay(const Face* f, Vertex* a, Vertex* b)
{
    PEdge* in[2] = {nullptr, nullptr};
    PEdge* out[2] = {nullptr, nullptr};
    if (f->PFace::getEdgesAtVertex(a, in[0], out[0]) < 2 || f->PFace::getEdgesAtVertex(b, in[1], out[1]) < 2) {
        return false;
    }
    return leadsIntoConflict(in[0]) == leadsIntoConflict(out[1]) &&
           leadsIntoConflict(in[1]) == leadsIntoConflict(out[0]);
}

// A closed edge split in two by this insertion and crossed once on each half has its two crossings
// told apart by their spheres alone (both have the same four balls). When an arc would join the loop of
// such an edge to another loop the wrong way round, the spheres were given to the halves the wrong way
// round: they are exchanged. False when the loop of the pair's vertex off the outer loop is not such an
// edge.
bool exchangeCrossingsOfSplitClosedEdge(const Face* f, const std::pair<Vertex*, Vertex*>& pair)
{
    const PLoop* loop = f->findLoopOfVertex(pair.first);
    if (loop == f->getOuterLoop()) {
        loop = f->findLoopOfVertex(pair.second);
    }
    std::vector<Vertex*> crossings;
    std::vector<Vertex*> ends;
    bool onlyThose = true;
    forEachLoopVertex(loop, [&crossings, &ends, &onlyThose](Vertex* v) {
        if (v->isCut) {
            crossings.push_back(v);
        } else if (v->isNew) {
            ends.push_back(v);
        } else {
            onlyThose = false;
        }
    });
    if (!onlyThose || crossings.size() != 2 || ends.size() != 2 || ends[0] == ends[1]) {
        return false;
    }
    const Sphere first = crossings[0]->getTangentSphere();
    crossings[0]->setTangentSphere(crossings[1]->getTangentSphere());
    crossings[1]->setTangentSphere(first);
    return true;
}

}  // namespace

bool BallInsertion::pairCutVerticesAlongConic(const Face* f, const std::vector<Vertex*>& cutVertices,
                                              std::vector<std::pair<Vertex*, Vertex*>>& pairs) const
{
    pairs.clear();
    const BallGeneratorCore* a = ballOfCell(f->getFirstCell());
    const BallGeneratorCore* b = ballOfCell(f->getSecondCell());
    if (a == nullptr || b == nullptr || cutVertices.empty() || cutVertices.size() % 2 != 0) {
        return false;
    }
    const EdgeFrame frame(a->getBall(), b->getBall(), m_ball);
    if (frame.type == EdgeFrame::NO_TANGENT_SPHERE) {
        return false;
    }
    // Angles from a point the conic never passes when it does not close: the reflection of its vertex
    // through the centre point lies in the direction in which it opens.
    const bool closed = frame.type == EdgeFrame::CIRCLE || frame.type == EdgeFrame::ELLIPSE;
    const zq_Point3D& apex = frame.tangentSpheres.front().centre;
    const zq_Point3D origin = closed ? apex : 2.0 * frame.centrePoint - apex;

    std::vector<CutVertexOnConic> along;
    for (Vertex* v : cutVertices) {
        PEdge* in = nullptr;
        PEdge* out = nullptr;
        BallGeneratorCore* balls[3];
        if (f->PFace::getEdgesAtVertex(v, in, out) < 1 || in == nullptr ||
            ballGeneratorsOfEdge(asEdge(in), balls) != 3) {
            return false;
        }
        const BallGeneratorCore* third = nullptr;
        for (const BallGeneratorCore* ball : balls) {
            if (ball != a && ball != b) {
                third = ball;
            }
        }
        // Into the face, the ball of the edge's third cell falls behind a and b.
        const zq_Point3D& centre = v->getTangentSphere().centre;
        zq_Point3D into;
        if (third == nullptr || !computeEdgeRunningDirection(frame.balls, centre, third->getBall(), true, into)) {
            return false;
        }
        const double turn = dotProduct(crossProduct(frame.edgePlane.projectPoint(centre) - frame.centrePoint, into),
                                       frame.edgePlane.getNormal());
        if (!std::isfinite(turn) || turn == 0.0) {
            return false;
        }
        along.push_back({v, angleAlongConic(frame, origin, centre), turn > 0});
    }
    std::sort(along.begin(), along.end(),
              [](const CutVertexOnConic& x, const CutVertexOnConic& y) { return x.angle < y.angle; });
    for (std::size_t i = 0; i + 1 < along.size(); ++i) {
        if (!(along[i + 1].angle - along[i].angle > ANGLE_ORDER_TOLERANCE)) {
            return false;
        }
    }
    // A conic that does not close enters the face first; a closed one may start inside it.
    const std::size_t shift = !closed || along.front().entersForward ? 0 : 1;
    const std::size_t count = along.size();
    for (std::size_t i = 0; i < count; i += 2) {
        const CutVertexOnConic& entering = along[(i + shift) % count];
        const CutVertexOnConic& leaving = along[(i + shift + 1) % count];
        if (!entering.entersForward || leaving.entersForward) {
            pairs.clear();
            return false;
        }
        pairs.emplace_back(entering.vertex, leaving.vertex);
    }
    return true;
}

bool BallInsertion::needsCutAlongConic(Face* f)
{
    std::vector<Vertex*>& collected = m_lists.cutVertices;
    cutVerticesOfFace(f, collected);
    if (collected.size() < 4) {
        return false;
    }
    // The loop pairing: consecutive cut vertices along the loop, from one whose edge along the loop
    // leads into the conflict.
    PLoop* loop = f->getInnerLoopList().empty() ? f->getOuterLoop() : f->findLoopOfVertex(collected.front());
    std::vector<Vertex*> order;
    forEachLoopVertex(loop, [&order](Vertex* v) {
        if (v->isCut) {
            order.push_back(v);
        }
    });
    if (order.size() != collected.size()) {
        return true;
    }
    PEdge* in = nullptr;
    PEdge* out = nullptr;
    if (f->PFace::getEdgesAtVertex(order.front(), in, out) < 2 || out == nullptr) {
        return false;
    }
    if (asEdge(out)->classification != TOI_VoronoiDiagram3D::INSIDE) {
        std::rotate(order.begin(), order.begin() + 1, order.end());
    }
    std::vector<std::pair<Vertex*, Vertex*>> pairs;
    if (!pairCutVerticesAlongConic(f, order, pairs)) {
        return holdsBridge(f);
    }
    return !std::all_of(pairs.begin(), pairs.end(), [&order](const std::pair<Vertex*, Vertex*>& pair) {
        const std::size_t at = std::find(order.begin(), order.end(), pair.first) - order.begin();
        const std::size_t partner = at % 2 == 0 ? at + 1 : at - 1;
        return partner < order.size() && order[partner] == pair.second;
    });
}

bool BallInsertion::mergePartsAcrossBridges(Face* f)
{
    // The bridges on f are taken out latest first, each pass over all of them reaching those that the
    // parts merged in the pass before bring onto f: a bridge between two parts merges them, one that
    // joined two loops of f parts them again (the loop it led into becomes a further loop).
    for (std::size_t pass = 0; pass <= m_bridgeEdges.size(); ++pass) {
        bool removed = false;
        for (auto it = m_bridgeEdges.rbegin(); it != m_bridgeEdges.rend(); ++it) {
            Edge* bridge = *it;
            if (bridge->isDeleted()) {
                continue;
            }
            std::vector<Face*>& sides = m_lists.facesAroundEdge;
            facesAroundEdge(bridge, sides);
            if (sides.size() != 2 || (sides.front() != f && sides.back() != f)) {
                continue;
            }
            Face* other = sides.front() == f ? sides.back() : sides.front();
            if (!mergeFacesAtBridge(f, other, bridge)) {
                return fail("the parts of a cut face could not be merged across a bridge");
            }
            removed = true;
        }
        if (!removed) {
            return true;
        }
    }
    return fail("the parts of a cut face did not come together across its bridges");
}

bool BallInsertion::cutFaceAlongConic(Face* f)
{
    std::vector<Vertex*>& collected = m_lists.cutVertices;
    cutVerticesOfFace(f, collected);
    std::vector<std::pair<Vertex*, Vertex*>> pairs;
    // At most one exchange of the crossings of a closed edge, then the pairs join every loop the right way.
    for (int exchanges = 0;; ++exchanges) {
        if (!pairCutVerticesAlongConic(f, collected, pairs)) {
            return fail("the cut vertices of a face cannot be paired along the new cell's conic");
        }
        const auto wrongWay = std::find_if(pairs.begin(), pairs.end(), [f](const std::pair<Vertex*, Vertex*>& pair) {
            return f->findLoopOfVertex(pair.first) != f->findLoopOfVertex(pair.second) &&
                   !joinsLoopsTheRightWay(f, pair.first, pair.second);
        });
        if (wrongWay == pairs.end()) {
            break;
        }
        if (exchanges > 0 || !exchangeCrossingsOfSplitClosedEdge(f, *wrongWay)) {
            return fail("an arc of the new cell's conic would join two loops of a cut face the wrong way round");
        }
    }
    std::vector<Face*> parts(1, f);
    const auto addEdge = [this, &parts](Face* face, Vertex* first, Vertex* second, FaceConnection expected) {
        VEdgeCore* made = nullptr;
        VFaceCore* face1 = nullptr;
        VFaceCore* face2 = nullptr;
        if (m_diagram.connectVerticesInFaceWithOutcome(face, first, second, made, face1, face2) != expected) {
            return false;
        }
        asEdge(made)->isNewEdge = true;
        m_newEdges.push_back(asEdge(made));
        if (face2 != nullptr) {
            parts.push_back(asFace(face2));
            m_classifiedFaces.push_back(asFace(face2));
        }
        return true;
    };
    // Arcs that join two loops first: they divide nothing, so the face is still whole when they are added.
    std::vector<std::pair<Vertex*, Vertex*>> dividing;
    for (const std::pair<Vertex*, Vertex*>& pair : pairs) {
        if (f->findLoopOfVertex(pair.first) == f->findLoopOfVertex(pair.second)) {
            dividing.push_back(pair);
        } else if (!addEdge(f, pair.first, pair.second, FaceConnection::LoopsJoined)) {
            return fail("two loops of a cut face could not be joined between their cut vertices");
        }
    }
    for (const std::pair<Vertex*, Vertex*>& pair : dividing) {
        const auto part = std::find_if(parts.begin(), parts.end(), [&pair](const Face* candidate) {
            const PLoop* loop = candidate->findLoopOfVertex(pair.first);
            return loop != nullptr && loop == candidate->getOuterLoop() &&
                   candidate->findLoopOfVertex(pair.second) == loop;
        });
        if (part == parts.end() || !addEdge(*part, pair.first, pair.second, FaceConnection::FaceSplit)) {
            return fail("a cut face could not be split between two of its cut vertices");
        }
    }
    Face* kept = nullptr;
    Face* inside = nullptr;
    for (Face* part : parts) {
        if (!classOfPart(part, part->classification)) {
            return fail("a part of a cut face lies both in the conflict and outside it");
        }
        Face*& first = part->classification == TOI_VoronoiDiagram3D::KEPT ? kept : inside;
        first = first != nullptr ? first : part;
    }
    // Further loops with kept edges go to a kept part (and on to the part around them once the new cell is
    // built), those in conflict whole to a part in conflict, removed with it.
    for (Face* part : parts) {
        std::vector<PLoop*> moving;
        for (PLoop* loop : part->getInnerLoopList()) {
            if (holdsKeptEdge(loop) != (part->classification == TOI_VoronoiDiagram3D::KEPT)) {
                moving.push_back(loop);
            }
        }
        for (PLoop* loop : moving) {
            Face* target = holdsKeptEdge(loop) ? kept : inside;
            if (target == nullptr) {
                return fail("a further loop of a cut face has no part to go to");
            }
            part->removeInnerLoop(loop);
            loop->setFace(target);
            target->addInnerLoop(loop);
        }
    }
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
