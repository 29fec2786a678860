// The ends of the diagram at infinity that tracing from vertices did not meet. An end is a plane
// touching three balls with no ball beyond it: the edge of the three balls runs out to infinity
// towards it. From such an end the edge is followed inwards; the first ball it meets gives a vertex
// of a part of the diagram that no traced edge leads to, and when it meets none the edge runs from
// infinity to infinity. The ends known so far are kept by their balls.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "foundation/LargestCoordinate.h"
#include "foundation/SphereSortingDescending.h"
#include "foundation/SphereTangentTo4Spheres.h"
#include "voronoi/edgetracing/EmptyTangentSearch.h"
#include "voronoi/edgetracing/EndPlane.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"
#include "voronoi/edgetracing/TangentCircles2D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <utility>

namespace Q {
namespace GeometryTier {

namespace {

template <std::size_t N>
std::array<int, N> sortedIndices(std::array<BallGenerator*, N> balls)
{
    std::array<int, N> indices;
    for (std::size_t i = 0; i < N; ++i)
        indices[i] = balls[i]->index;
    std::sort(indices.begin(), indices.end());
    return indices;
}

// The node at the position of the list (counted from its first node), reached from the nearer end so
// that the records appended since a count was taken are found without a walk over the older ones; null
// when the list is no longer than the position.
template <class T>
zq_dListNode<T>* nodeAtPosition(const zq_dList<T>& list, std::size_t position)
{
    const std::size_t size = static_cast<std::size_t>(list.size);
    if (position >= size)
        return nullptr;
    zq_dListNode<T>* node = list.first;
    if (position <= size / 2) {
        for (std::size_t i = 0; i < position; ++i)
            node = node->next;
    } else {
        node = list.last;
        for (std::size_t i = size - 1; i > position; --i)
            node = node->prev;
    }
    return node;
}

// True when the ball reaches beyond the end plane of the three balls by more than the exact
// tolerance. An end taken within the wider tolerance of balls on one plane is then no end: the ball
// is nearer than the three far out along the edge, whose first vertex coming from there lies on the
// edge that runs out on the other side.
bool reachesBeyondEndPlane(BallGenerator* const three[3], const BallGenerator* ball)
{
    zq_Point3D normal;
    double offset;
    return endPlane(three, normal, offset) &&
           dotProduct(normal, ball->ball.centre) + offset + ball->ball.radius > endSupportTolerances[0];
}

// Where the edge of three equal balls meets a fourth ball of their radius, worked out cheaply to rule out
// balls whose sphere cannot matter before the sphere itself is solved for. The edge is the line through
// the centre of the circle of the three centres along their normal v, and the sphere centred at key t
// along it, grown by the radius, passes through the three centres and through the fourth centre where
// t = (|d|^2 - rho^2) / (2 h), d the fourth centre from the circle's centre, h its height along v and
// rho the circle's radius. The estimate is taken within a margin far wider than the rounding of either
// way of working it out; a triangle of centres that is not well shaped, or a height lost in rounding,
// gives no estimate.
class EqualBallKeyEstimate {
public:
    EqualBallKeyEstimate(BallGenerator* const three[3], const zq_Point3D& unitNormal) : v(unitNormal)
    {
        const double radius = three[0]->ball.radius;
        if (three[1]->ball.radius != radius || three[2]->ball.radius != radius)
            return;
        const zq_Point3D& a = three[0]->ball.centre;
        const zq_Point3D u = three[1]->ball.centre - a;
        const zq_Point3D w = three[2]->ball.centre - a;
        const zq_Point3D n = crossProduct(u, w);
        const double nn = dotProduct(n, n);
        const double uu = dotProduct(u, u);
        const double ww = dotProduct(w, w);
        const zq_Point3D bc = three[2]->ball.centre - three[1]->ball.centre;
        const double longest = std::max(uu, std::max(ww, dotProduct(bc, bc)));
        // Every angle of the triangle has a sine of at least wellShapedSine.
        if (!(nn >= wellShapedSine * wellShapedSine * longest * longest))
            return;
        centre = a + (uu * crossProduct(w, n) + ww * crossProduct(n, u)) / (2.0 * nn);
        radiusSquared = dotProduct(centre - a, centre - a);
        centreKey = dotProduct(v, centre);
        scale = 1.0 + largestCoordinate(centre) + std::sqrt(longest);
        ballRadius = radius;
        for (int i = 0; i < 3; ++i) {
            threeCentres[i] = &three[i]->ball.centre;
            threeSpan = std::max(threeSpan, three[i]->ball.centre.distance(three[(i + 1) % 3]->ball.centre));
        }
        usable = isFinite(centre) && std::isfinite(radiusSquared);
    }

    // The key of the fourth ball's sphere on the edge and the margin it is known within, and what its size
    // tells of its flatness; false when the ball's radius differs or the estimate cannot be made.
    bool estimate(const BallGenerator* k, double& key, double& margin, FlatnessBySize& flatness) const
    {
        if (!usable || k->ball.radius != ballRadius)
            return false;
        const zq_Point3D d = k->ball.centre - centre;
        const double h = dotProduct(v, d);
        const double dd = dotProduct(d, d);
        const double heightRounding = estimateRounding * (scale + largestCoordinate(k->ball.centre));
        if (!(std::fabs(h) > unknownHeightFactor * heightRounding))
            return false;
        const double t = (dd - radiusSquared) / (2.0 * h);
        const double numeratorRounding = 2.0 * heightRounding * (std::sqrt(dd) + std::sqrt(radiusSquared)) +
                                         estimateRounding * (dd + radiusSquared);
        key = centreKey + t;
        margin = std::fabs(t) * keyErrorPerHeightError * heightRounding / std::fabs(h) +
                 numeratorRounding / std::fabs(h) + estimateRounding * (std::fabs(key) + scale);
        // The sphere's radius moves with its key by at most as much.
        const double radius = std::sqrt(t * t + radiusSquared) - ballRadius;
        double span = threeSpan;
        for (const zq_Point3D* c : threeCentres)
            span = std::max(span, c->distance(k->ball.centre));
        const double radiusMargin = margin + estimateRounding * radius;
        flatness = flatnessBySize(radius - radiusMargin, radius + radiusMargin, span);
        return std::isfinite(key) && std::isfinite(margin);
    }

    bool isUsable() const { return usable; }
    const zq_Point3D& circleCentre() const { return centre; }

    // The balls within this distance of the circle's centre are the ones whose spheres are the first
    // met and the farthest flat one, where a sheet or a lattice has them.
    double nearReach() const { return 2.0 * std::sqrt(radiusSquared) + 2.0 * ballRadius; }

    // True when the ball would be passed over as estimated: its sphere comes below the key given, or
    // surely lies short of the start, or is flat and short of the crossing.
    bool passesOver(const BallGenerator* k, double below, double startKey, double crossingKey) const
    {
        double key;
        double margin;
        FlatnessBySize flatness;
        return estimate(k, key, margin, flatness) &&
               (key + margin < below || key - margin >= startKey ||
                (flatness == FlatnessBySize::flat && key - margin >= crossingKey));
    }

    // True when every ball of the group would change nothing in the same way. With d a centre from the
    // circle's centre and h its height along v, t = (|d|^2 - rho^2) / 2h is at least (low - rho^2) / 2
    // max|h| in size over the group: the spheres of the balls below come under the given key, and those
    // of the balls above lie short of the start, or are flat and short of the crossing. Beyond |d|^2 =
    // 2 rho^2 + 1 the estimate's margin is below a tenth of t (the height term below 4 in 100, the rest
    // smaller still); a ball too low for an estimate has its sphere farther out still, on either side,
    // or none.
    bool passesOver(const BallGroups::Group& group, double below, double startKey, double crossingKey) const
    {
        if (!usable || group.smallestRadius != ballRadius || group.largestRadius != ballRadius)
            return false;
        double low;
        double high;
        group.squaredDistanceRange(centre, low, high);
        double heightLow;
        double heightHigh;
        group.heightRange(v, centre, heightLow, heightHigh);
        const double size = largestCoordinate(group.middle) + group.halfDiagonal();
        const double heightRounding = estimateRounding * (scale + size);
        heightLow -= heightRounding;
        heightHigh += heightRounding;
        const double distanceRounding = heightRounding * (1.0 + 2.0 * std::sqrt(high));
        low -= distanceRounding;
        high += distanceRounding;
        if (!(low >= 2.0 * radiusSquared + 1.0) || !(heightRounding < largestHeightRounding))
            return false;
        const double largestHeight = std::max(-heightLow, heightHigh);
        if (!(largestHeight > 0.0))
            return false;
        const double leastT = (low - radiusSquared) / (2.0 * largestHeight);
        const double slack = groupSlack * (std::fabs(centreKey) + scale);
        const double unknownHeight = unknownHeightFactor * heightRounding;
        const bool belowPassesOver = heightLow > unknownHeight || centreKey - groupMarginFactor * leastT + slack < below;
        if (!belowPassesOver)
            return false;
        if (heightHigh < -unknownHeight)
            return true;
        const double leastKey = centreKey + groupMarginFactor * leastT - slack;
        if (leastKey >= startKey)
            return true;
        const double span = std::max(threeSpan, std::sqrt(radiusSquared) + std::sqrt(high));
        return leastKey >= crossingKey &&
               span * span < 2.0 * (groupMarginFactor * leastT - ballRadius - slack) * flatSagitta;
    }

private:
    // Sines of the triangle's angles below this leave the circle's centre to rounding.
    static constexpr double wellShapedSine = 1e-3;
    // Rounding of the circle's centre and of the heights, per unit of the coordinates' size: a thousand
    // times that of the products it comes from.
    static constexpr double estimateRounding = 1e-12;
    // Heights below this many times their rounding give no estimate.
    static constexpr double unknownHeightFactor = 100.0;
    // Above that, the relative error of the key is below this many times the relative error of the height.
    static constexpr double keyErrorPerHeightError = 4.0;
    // A group's keys are taken within this part of t (the margins come to less than a twentieth of it)
    // and this part of the keys' size, and only where the heights are rounded by less than this.
    static constexpr double groupMarginFactor = 0.9;
    static constexpr double groupSlack = 1e-9;
    static constexpr double largestHeightRounding = 1e-4;

    zq_Point3D v;
    zq_Point3D centre;
    double radiusSquared = 0.0;
    double centreKey = 0.0;
    double scale = 1.0;
    double ballRadius = 0.0;
    const zq_Point3D* threeCentres[3] = {nullptr, nullptr, nullptr};
    double threeSpan = 0.0;
    bool usable = false;
};

// Spheres passed over for coming below the first met near the three lie this many tie tolerances below
// it, so that none of them could have been tied to it.
const double passedOverTieTolerances = 4.0;

} // namespace

ET_VoronoiDiagram3D::EndKey ET_VoronoiDiagram3D::endKeyOf(BallGenerator* const three[3])
{
    int indices[3] = {three[0]->index, three[1]->index, three[2]->index};
    // Each swap of the sort turns the orientation normal round.
    bool flipped = false;
    for (int pass = 0; pass < 2; ++pass)
        for (int i = 0; i + 1 < 3 - pass; ++i)
            if (indices[i] > indices[i + 1]) {
                std::swap(indices[i], indices[i + 1]);
                flipped = !flipped;
            }
    return EndKey{{indices[0], indices[1], indices[2], flipped ? 0 : 1}};
}

bool ET_VoronoiDiagram3D::ballsAndPlaneOfEnd(const EndKey& key, BallGenerator* three[3], zq_Point3D& normal,
                                             double& offset) const
{
    three[0] = ballOfIndex(key[0]);
    three[1] = ballOfIndex(key[1]);
    three[2] = ballOfIndex(key[2]);
    if (three[0] == nullptr || three[1] == nullptr || three[2] == nullptr)
        return false;
    if (key[3] == 0)
        std::swap(three[1], three[2]);
    return endPlane(three, normal, offset);
}

void ET_VoronoiDiagram3D::collectTracedEnds()
{
    collectKnownEnds();
    endsCollected = true;
    endsSearchedBalls.clear();
    tracedTriples.clear();
    tracedQuadruples.clear();
    rememberTracedSince(0, 0);
}

void ET_VoronoiDiagram3D::collectKnownEnds()
{
    knownEnds.clear();
    ballsByIndex.clear();
    zq_dListNode<BallGenerator>* ballNode = balls.first;
    for (int i = 0; i < balls.size; ++i, ballNode = ballNode->next) {
        const int index = ballNode->entity.index;
        if (index < 0)
            continue;
        if (static_cast<std::size_t>(index) >= ballsByIndex.size())
            ballsByIndex.resize(index + 1, nullptr);
        ballsByIndex[index] = &ballNode->entity;
    }
    for (const VDEdge* edge : unboundedEdges)
        rememberEndsOf(edge);
}

void ET_VoronoiDiagram3D::rememberTracedSince(std::size_t firstEdge, std::size_t firstVertex)
{
    zq_dListNode<VDEdge>* edgeNode = nodeAtPosition(edges, firstEdge);
    for (std::size_t i = firstEdge; i < static_cast<std::size_t>(edges.size); ++i, edgeNode = edgeNode->next) {
        BallGenerator* three[3];
        if (edgeNode->entity.atInfinity == 0 && ringBallsOf(&edgeNode->entity, three))
            tracedTriples.insert(sortedIndices<3>({three[0], three[1], three[2]}));
    }
    zq_dListNode<VDVertex>* vertexNode = nodeAtPosition(vertices, firstVertex);
    for (std::size_t i = firstVertex; i < static_cast<std::size_t>(vertices.size); ++i, vertexNode = vertexNode->next) {
        const VDVertex& vertex = vertexNode->entity;
        if (vertex.atInfinity == 1)
            continue;
        std::set<int> around;
        for (const VDEdge* edge : vertex.edges) {
            BallGenerator* three[3];
            if (edge != nullptr && ringBallsOf(edge, three))
                for (BallGenerator* ball : three)
                    around.insert(ball->index);
        }
        if (around.size() == 4)
            tracedQuadruples.insert({*around.begin(), *std::next(around.begin()), *std::next(around.begin(), 2),
                                     *around.rbegin()});
    }
}

// The balls of the edge in the order of its ring of partial edges: the edge's end lies on the positive
// side of their orientation normal, its start on the negative side.
bool ET_VoronoiDiagram3D::ringBallsOf(const VDEdge* edge, BallGenerator* three[3]) const
{
    const VDPartialEdge* partialEdge = edge->partialEdge;
    for (int i = 0; i < 3; ++i) {
        if (partialEdge == nullptr || partialEdge->loop == nullptr || partialEdge->loop->face == nullptr)
            return false;
        const VDFace* face = partialEdge->loop->face;
        const VDCell* cell = partialEdge->orientation == 1 ? face->firstCell : face->secondCell;
        if (cell == nullptr || cell->ball == nullptr || cell->ball->index < 0)
            return false;
        three[i] = cell->ball;
        partialEdge = partialEdge->radialNext;
    }
    return partialEdge == edge->partialEdge;
}

void ET_VoronoiDiagram3D::rememberEndsOf(const VDEdge* edge)
{
    const bool startAtInfinity = edge->start != nullptr && edge->start->atInfinity == 1;
    const bool endAtInfinity = edge->end != nullptr && edge->end->atInfinity == 1;
    if (edge->atInfinity != 0 || (!startAtInfinity && !endAtInfinity))
        return;
    BallGenerator* three[3];
    if (!ringBallsOf(edge, three))
        return;
    if (endAtInfinity)
        knownEnds.insert(endKeyOf(three));
    if (startAtInfinity) {
        BallGenerator* reversed[3] = {three[2], three[1], three[0]};
        knownEnds.insert(endKeyOf(reversed));
    }
}

bool ET_VoronoiDiagram3D::isEmptyHalfSpace(const zq_Point3D& normal, double offset, double tolerance) const
{
    // A group whose box, with the rounding of its bounds, stays behind the plane holds no ball beyond it.
    const zq_Point3D origin(0.0, 0.0, 0.0);
    const auto mayReachBeyond = [&](const BallGroups::Group& group) {
        double low;
        double high;
        group.heightRange(normal, origin, low, high);
        return high + offset + group.largestRadius + group.boundsRounding(origin) > tolerance;
    };
    const auto reachesBeyond = [&](const BallGenerator* ball) {
        return dotProduct(normal, ball->ball.centre) + offset + ball->ball.radius > tolerance;
    };
    return !ballGroups.search(mayReachBeyond, reachesBeyond);
}

bool ET_VoronoiDiagram3D::traceFromEndsAtInfinity(BallGenerator* ball)
{
    if (ball == nullptr)
        return false;
    if (!endsCollected)
        collectTracedEnds();
    // Every end of the ball is tried; the balls of the edges made from infinity to infinity are searched
    // in turn, as their neighbours' edges may lack vertices as well.
    std::vector<BallGenerator*> searched = {ball};
    std::vector<EndKey> wrapQueue;
    bool made = false;
    for (std::size_t next = 0; next < searched.size() && state == TracerState::ok; ++next) {
        BallGenerator* u = searched[next];
        if (!endsSearchedBalls.insert(u->index).second)
            continue;
        const std::vector<BallGenerator*> partners = nearestBalls(u, endPartnerCount);
        bool madeForBall = false;
        for (int pass = 0; pass < 2 && !madeForBall; ++pass) {
            for (std::size_t i = 0; i < partners.size() && state == TracerState::ok; ++i)
                for (std::size_t j = i + 1; j < partners.size() && state == TracerState::ok; ++j)
                    for (int side = 0; side < 2; ++side) {
                        BallGenerator* three[3] = {u, partners[i], partners[j]};
                        if (side == 1)
                            std::swap(three[1], three[2]);
                        zq_Point3D normal;
                        double offset;
                        if (knownEnds.count(endKeyOf(three)) != 0 || !endPlane(three, normal, offset) ||
                            !isEmptyHalfSpace(normal, offset, endSupportTolerances[pass]))
                            continue;
                        const std::size_t edgesBefore = static_cast<std::size_t>(edges.size);
                        const std::size_t verticesBefore = static_cast<std::size_t>(vertices.size);
                        if (!traceInwardFromEnd(three, wrapQueue))
                            continue;
                        made = true;
                        madeForBall = true;
                        if (static_cast<std::size_t>(vertices.size) == verticesBefore + 2 &&
                            static_cast<std::size_t>(edges.size) == edgesBefore + 1)
                            searched.insert(searched.end(), {partners[i], partners[j]});
                    }
        }
    }
    wrapAroundEnds(wrapQueue);
    return made;
}

std::vector<BallGenerator*> ET_VoronoiDiagram3D::nearestBalls(BallGenerator* ball, std::size_t count) const
{
    return nearestByGap(ball, realBalls(), count);
}

bool ET_VoronoiDiagram3D::traceInwardFromEnd(BallGenerator* const three[3], std::vector<EndKey>& newEnds,
                                              const Sphere* flatVertex)
{
    zq_Point3D v = orientationNormal(three);
    const double length = v.magnitude();
    if (!(length > 0.0))
        return false;
    v = v / length;

    // The edge crosses the plane of the three centres where its sphere is tangent to them there.
    Sphere crossing[2];
    const bool crosses =
        computeTangentSphereOf3Balls(three[0]->ball, three[1]->ball, three[2]->ball, crossing[0], crossing[1]) != 0;
    const double crossingKey = crosses ? dotProduct(v, crossing[0].centre) : -DBL_MAX;

    // The first ball the edge meets coming from the end: the tangent sphere farthest along v (short of
    // the flat vertex it comes from). Flat spheres on this side of the crossing lie at infinity with the
    // end and are passed over; one beyond the crossing that comes before every other sphere is a vertex
    // at infinity on the far side, where the edge runs out again.
    const double startKey = flatVertex != nullptr ? dotProduct(v, flatVertex->centre) : DBL_MAX;
    struct Met {
        BallGenerator* first = nullptr;
        Sphere firstSphere;
        double firstKey = -DBL_MAX;
        double farFlatKey = -DBL_MAX;
        FlatVertexMet farFlat;
        bool tied = false;
    };
    const Sphere* sortedThree[3] = {&three[0]->ball, &three[1]->ball, &three[2]->ball};
    sortThreeSpherePointersDescending(sortedThree);
    const EqualBallKeyEstimate estimate(three, v);
    const auto meet = [&](BallGenerator* k, Met& met) {
        if (k->index < 0 || k == three[0] || k == three[1] || k == three[2])
            return;
        // A ball of the three's radius whose sphere surely lies short of the start, or that surely would
        // not matter, as a flat one outside the span from the farthest flat sphere to the crossing and as
        // one that is not flat below the first sphere met (and not tied to it), changes nothing.
        double estimatedKey;
        double margin;
        FlatnessBySize flatness;
        if (estimate.estimate(k, estimatedKey, margin, flatness)) {
            const bool outsideFlatSpan =
                estimatedKey - margin >= crossingKey || estimatedKey + margin <= met.farFlatKey;
            const bool belowFirst = met.first != nullptr && estimatedKey + margin + gateTieTolerance <= met.firstKey;
            const bool changesNothing = flatness == FlatnessBySize::flat      ? outsideFlatSpan
                                        : flatness == FlatnessBySize::notFlat ? belowFirst
                                                                              : outsideFlatSpan && belowFirst;
            if (estimatedKey - margin >= startKey || changesNothing)
                return;
        }
        Sphere spheres[2];
        const int m = computeSphereTangentTo4SpheresWithSortedThree(sortedThree, k->ball, spheres);
        for (int s = 0; s < m; ++s) {
            if (!isFinite(spheres[s].centre))
                continue;
            const double key = dotProduct(v, spheres[s].centre);
            if (!(key < startKey))
                continue;
            // A sphere that, flat or not, would change nothing is not judged: as a flat one it would
            // not be the farthest flat one short of the crossing, and it comes after the first sphere
            // without being tied to it.
            const bool mattersIfFlat = key < crossingKey && key > met.farFlatKey;
            const bool tiedToFirst =
                met.first != nullptr && spheres[s].centre.distance(met.firstSphere.centre) <= gateTieTolerance;
            const bool mattersIfNotFlat = met.first == nullptr || key > met.firstKey || tiedToFirst;
            if (!mattersIfFlat && !mattersIfNotFlat)
                continue;
            if (isFlatTangentSphere(spheres[s], {three[0], three[1], three[2], k})) {
                if (mattersIfFlat) {
                    met.farFlatKey = key;
                    met.farFlat.closingBalls = {k};
                    met.farFlat.sphere = spheres[s];
                }
                continue;
            }
            if (tiedToFirst) {
                met.tied = true;
            } else if (key > met.firstKey) {
                met.first = k;
                met.firstSphere = spheres[s];
                met.firstKey = key;
                met.tied = false;
            }
        }
    };
    Met met;
    if (estimate.isUsable()) {
        // The balls near the three give a first sphere and a farthest flat one; a ball whose spheres
        // surely come well below both changes nothing (neither is it tied to the first, nor can it be
        // the farthest flat one), and groups of such balls are passed over. The others are met in the
        // order of the ball list, as all would be.
        Met nearMet;
        const double nearReach = estimate.nearReach();
        const auto mayBeNear = [&](const BallGroups::Group& group) {
            double low;
            double high;
            group.squaredDistanceRange(estimate.circleCentre(), low, high);
            return low <= nearReach * nearReach;
        };
        for (BallGenerator* k : ballGroups.collect(mayBeNear, [](const BallGenerator*) { return true; }))
            meet(k, nearMet);
        const double below =
            std::max(nearMet.farFlatKey, nearMet.firstKey) - passedOverTieTolerances * gateTieTolerance;
        const auto mayMatter = [&](const BallGroups::Group& group) {
            return !estimate.passesOver(group, below, startKey, crossingKey);
        };
        const auto mayMatterAlone = [&](const BallGenerator* k) {
            return !estimate.passesOver(k, below, startKey, crossingKey);
        };
        for (BallGenerator* k : ballGroups.collect(mayMatter, mayMatterAlone))
            meet(k, met);
    } else {
        zq_dListNode<BallGenerator>* node = balls.first;
        for (int i = 0; i < balls.size; ++i, node = node->next)
            meet(&node->entity, met);
    }
    if (met.farFlatKey > met.firstKey)
        met.first = nullptr;

    const std::size_t edgesBefore = static_cast<std::size_t>(edges.size);
    const std::size_t verticesBefore = static_cast<std::size_t>(vertices.size);
    if (met.first == nullptr) {
        // No ball touches a sphere of the edge away from infinity: the edge is whole when no ball
        // reaches into its spheres either (a ball can, when its touching spheres are flat).
        BallGenerator* crossingBalls[4] = {three[0], three[1], three[2], three[2]};
        if (!crosses || !isEmptySphere(crossing[0], crossingBalls) ||
            !tracedTriples.insert(sortedIndices<3>({three[0], three[1], three[2]})).second)
            return false;
        VDVertex* start = createVertex(true, Sphere(zq_Point3D(DBL_MAX, DBL_MAX, DBL_MAX), 0.0));
        VDVertex* end = createVertex(true, Sphere(zq_Point3D(DBL_MAX, DBL_MAX, DBL_MAX), 0.0));
        const bool equalRadii = three[0]->ball.radius == three[1]->ball.radius &&
                                three[1]->ball.radius == three[2]->ball.radius;
        VDEdge* edge = appendEdge(start, end, equalRadii ? EdgeType::straight : EdgeType::parabolic);
        placePartialEdges(edge, three, nullptr);
        // The edge runs out at a flat vertex on the far side: an edge coming in to that vertex later
        // makes it finite through this edge, as for a flat vertex met while tracing from a vertex,
        // instead of tracing this edge again from it.
        if (met.farFlatKey > -DBL_MAX) {
            met.farFlat.edgeBalls = {three[0], three[1], three[2]};
            met.farFlat.start = end;
            rememberFlatVertex(std::move(met.farFlat));
        }
    } else {
        BallGenerator* four[4] = {three[0], three[1], three[2], met.first};
        if (met.tied || (flatVertex == nullptr && reachesBeyondEndPlane(three, met.first)) ||
            !isEmptySphere(met.firstSphere, four) || tracedQuadruples.count(sortedIndices<4>({four[0], four[1], four[2], four[3]})) != 0)
            return false;
        // The edge arrives from the end with the balls in reverse order; the vertex's gates follow
        // from that arriving edge as at the initial vertex.
        VIDIC vidic(11);
        zq_dList<Gate> queue;
        if (startTracingAtVertex(three[2], three[1], three[0], met.first, met.firstSphere, vidic, queue))
            traceEdges(nullptr, vidic, queue);
    }
    if (state != TracerState::ok)
        return true;
    rememberTracedSince(edgesBefore, verticesBefore);
    zq_dListNode<VDEdge>* edgeNode = nodeAtPosition(edges, edgesBefore);
    for (std::size_t i = edgesBefore; i < static_cast<std::size_t>(edges.size); ++i, edgeNode = edgeNode->next) {
        std::set<EndKey> added;
        BallGenerator* ring[3];
        const VDEdge* edge = &edgeNode->entity;
        if (!ringBallsOf(edge, ring))
            continue;
        if (edge->end != nullptr && edge->end->atInfinity == 1)
            added.insert(endKeyOf(ring));
        if (edge->start != nullptr && edge->start->atInfinity == 1) {
            BallGenerator* reversed[3] = {ring[2], ring[1], ring[0]};
            added.insert(endKeyOf(reversed));
        }
        for (const EndKey& key : added)
            if (knownEnds.insert(key).second)
                newEnds.push_back(key);
    }
    return true;
}

void ET_VoronoiDiagram3D::traceEdgesOfFlatVertices()
{
    if (flatVerticesMet.empty())
        return;
    collectTracedEnds();
    std::vector<EndKey> wrapQueue;
    // The tracing from one flat vertex can meet further ones, which join the list (at most one entry per
    // traced edge); the walk is bounded all the same.
    const std::size_t limit = 4 * static_cast<std::size_t>(vertexLimit) + flatVerticesMet.size();
    for (std::size_t next = 0; next < flatVerticesMet.size() && next < limit && state == TracerState::ok; ++next) {
        const FlatVertexMet met = flatVerticesMet[next];
        for (BallGenerator* closing : met.closingBalls)
            for (int i = 0; i < 3 && state == TracerState::ok; ++i) {
                BallGenerator* three[3] = {met.edgeBalls[i], met.edgeBalls[(i + 1) % 3], closing};
                if (tracedTriples.count(sortedIndices<3>({three[0], three[1], three[2]})) != 0)
                    continue;
                // The end of the three balls lies towards the flat vertex.
                if (dotProduct(orientationNormal(three), met.sphere.centre - three[0]->ball.centre) < 0.0)
                    std::swap(three[1], three[2]);
                traceInwardFromEnd(three, wrapQueue, &met.sphere);
            }
    }
    wrapAroundEnds(wrapQueue);
}

BallGenerator* ET_VoronoiDiagram3D::ballOfIndex(int index) const
{
    return index >= 0 && static_cast<std::size_t>(index) < ballsByIndex.size() ? ballsByIndex[index] : nullptr;
}

} // namespace GeometryTier
} // namespace Q
