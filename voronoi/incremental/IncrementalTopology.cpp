// Small walks over the incremental builder's topology.
#include "voronoi/incremental/IncrementalTopology.h"

#include <cfloat>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/topology/PEdge.h"
#include "voronoi/topology/PFace.h"
#include "voronoi/topology/VCellCore.h"

namespace Q {
namespace GeometryTier {
namespace IncrementalTopology {

using namespace CoreTier;

// The >= test accepts both DBL_MAX itself and a true infinity as the far radius; a null vertex
// counts as not far.
bool isFarVertex(const VVertexCore* v) { return v != nullptr && v->getTangentSphere().radius >= DBL_MAX; }

bool touchesFarVertex(const Edge* e)
{
    return isFarVertex(asVertex(e->getStartVertex())) || isFarVertex(asVertex(e->getEndVertex()));
}

const BallGeneratorCore* ballOfCell(const PCell* cell)
{
    // The cast to VCellCore is unchecked, so the cell must really be one; the dynamic_cast then
    // turns a missing generator, or one of another class, into null.
    return cell != nullptr ? dynamic_cast<const BallGeneratorCore*>(static_cast<const VCellCore*>(cell)->getGenerator())
                           : nullptr;
}

int ballGeneratorsOfEdge(const PEdge* edge, BallGeneratorCore* balls[3])
{
    int count = 0;
    const WalkEnd end = walkLinks(
        edge->getPartialEdge(), [](PPartialEdge* x) { return x->getNextAroundEdge(); },
        [&count, balls](PPartialEdge* x) {
            PCell* cell = x->getCellOnSide();
            Generator* generator = cell != nullptr ? asCell(cell)->getGenerator() : nullptr;
            if (generator == nullptr) {
                return;
            }
            // balls has room for three, so later ones are counted but not stored.
            if (count < 3) {
                balls[count] = static_cast<BallGeneratorCore*>(generator);
            }
            // The count stops at 4: a ring with six generators returns 4, with the first three in
            // balls.
            count = std::min(count + 1, 4);
        });
    // On a broken ring balls may already be partly written, so callers must go by the count.
    return end == WalkEnd::Closed ? count : 0;
}

int ballGeneratorsOfEdge(const Edge* edge, BallGeneratorCore* balls[3])
{
    Edge::RingBalls& remembered = edge->ringBalls;
    PPartialEdge* own = edge->getPartialEdge();
    // The partial edge and both ends together are the key: when one of them changes, the ring is
    // read again.
    if (own != nullptr && remembered.own == own && remembered.start == edge->getStartVertex() &&
        remembered.end == edge->getEndVertex()) {
        std::copy(remembered.balls, remembered.balls + 3, balls);
        return 3;
    }
    PPartialEdge* second = own != nullptr ? own->getNextAroundEdge() : nullptr;
    PPartialEdge* third = second != nullptr ? second->getNextAroundEdge() : nullptr;
    // Three balls alone do not prove a ring of three: a ring of four with one cell lacking a
    // generator also counts 3. Only three distinct partial edges that close on the first are
    // remembered.
    const bool ringOfThree =
        third != nullptr && third->getNextAroundEdge() == own && own != second && second != third && third != own;
    // The cast picks the PEdge overload, which walks the ring; without it this function would call
    // itself without end.
    const int count = ballGeneratorsOfEdge(static_cast<const PEdge*>(edge), balls);
    if (ringOfThree && count == 3) {
        remembered.own = own;
        remembered.start = edge->getStartVertex();
        remembered.end = edge->getEndVertex();
        std::copy(balls, balls + 3, remembered.balls);
    }
    return count;
}

bool partialEdgesOfLoop(const PLoop* loop, std::vector<PPartialEdge*>& out)
{
    out.clear();
    return visitLoop(loop, [&out](PPartialEdge* x) { out.push_back(x); });
}

bool partialEdgesAroundEdge(const PEdge* edge, std::vector<PPartialEdge*>& out)
{
    out.clear();
    return visitRing(edge, [&out](PPartialEdge* x) { out.push_back(x); });
}

// A face that meets the edge twice, as at a bridge inside one face, is listed twice;
// mergePartsAcrossBridges relies on this when it expects two sides. A broken ring is not reported.
void facesAroundEdge(const PEdge* edge, std::vector<Face*>& out)
{
    out.clear();
    visitRing(edge, [&out](PPartialEdge* x) {
        if (x->getLoop() != nullptr) {
            out.push_back(asFace(x->getLoop()->getFace()));
        }
    });
}

void facesAroundVertex(const Vertex* v, std::vector<Face*>& out)
{
    out.clear();
    for (PEdge* edge : v->getEdgeList()) {
        visitRing(edge, [&out](PPartialEdge* x) {
            if (x->getLoop() != nullptr) {
                appendOnce(out, asFace(x->getLoop()->getFace()));
            }
        });
    }
}

PPartialEdge* partialEdgeInFace(const PEdge* edge, const PFace* face)
{
    PPartialEdge* found = nullptr;
    visitRing(edge, [&found, face](PPartialEdge* x) {
        // The walk goes on after a match, so the null test on found is what keeps the first one
        // when the face holds the edge twice.
        if (found == nullptr && x->getLoop() != nullptr && x->getLoop()->getFace() == face) {
            found = x;
        }
    });
    return found;
}

PPartialEdge* previousAroundEdge(PPartialEdge* x)
{
    PPartialEdge* previous = nullptr;
    // The last member visited before the ring closes is the one before x: for x, p, q it is q, and
    // for a ring of one it is x itself.
    const WalkEnd end = walkLinks(
        x, [](PPartialEdge* y) { return y->getNextAroundEdge(); },
        [&previous](PPartialEdge* y) { previous = y; });
    return end == WalkEnd::Closed ? previous : nullptr;
}

}  // namespace IncrementalTopology
}  // namespace GeometryTier
}  // namespace Q
