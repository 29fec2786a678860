// Whether the ends at infinity close up around every pair of balls, and the search for the ends that
// do not: around every new end the neighbouring ends are found by turning its plane about two of its
// balls until it touches a further ball, as one wraps a hull, and traced from inwards.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "foundation/LargestCoordinate.h"
#include "voronoi/edgetracing/EndPlane.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

namespace Q {
namespace GeometryTier {

namespace {

// Turning angles below this are the plane one starts from.
const double turningTolerance = 1e-12;
const double twoPi = 6.283185307179586;

// The turning angle of a plane worked out from balls x, y and d is rounded by about 1e-16 of the
// coordinates' size over the shortest side and the sine of the sharpest angle of the triangle of
// centres: below 1e-7 of a radian when that sine is at least wellShapedSine and that side at least
// shortestSideFraction of the size. Angles known otherwise are taken to within turningAngleMargin.
const double halfTurn = 3.141592653589793;
const double wellShapedSine = 1e-3;
const double shortestSideFraction = 1e-6;
const double turningAngleMargin = 1e-6;
// Heights of a ball over a plane are taken within this part of the coordinates' size.
const double heightRoundingFraction = 1e-9;
// Rounding of a turning angle per unit of the coordinates' size over the shortest side and the smallest
// sine of the triangle: a hundred times that of the products it comes from.
const double angleEstimateRounding = 1e-14;

bool isWellShaped(BallGenerator* const three[3])
{
    const zq_Point3D sides[3] = {three[1]->ball.centre - three[0]->ball.centre,
                                 three[2]->ball.centre - three[1]->ball.centre,
                                 three[0]->ball.centre - three[2]->ball.centre};
    const zq_Point3D normal = crossProduct(sides[0], sides[1]);
    const double doubleAreaSquared = dotProduct(normal, normal);
    double scale = 1.0;
    for (int i = 0; i < 3; ++i) {
        const zq_Point3D& c = three[i]->ball.centre;
        scale = std::max(scale, largestCoordinate(c));
    }
    for (int i = 0; i < 3; ++i) {
        const double a = dotProduct(sides[i], sides[i]);
        const double b = dotProduct(sides[(i + 1) % 3], sides[(i + 1) % 3]);
        if (!(a >= shortestSideFraction * shortestSideFraction * scale * scale) ||
            !(doubleAreaSquared >= wellShapedSine * wellShapedSine * a * b))
            return false;
    }
    return true;
}

// Three equal balls touch one plane on each side of their centres, the two turned over: the plane of
// the reversed order has the opposite normal, and its turning angle is the first one's and a half turn
// (the two worked out apart agree to within 1e-13 on lattices and sheets).
bool isReversedPlaneTurnedOver(BallGenerator* const three[3])
{
    return three[0]->ball.radius == three[1]->ball.radius && three[1]->ball.radius == three[2]->ball.radius &&
           isWellShaped(three);
}

// The planes touching balls x and y turn about their axis: at the angle phi from the plane with normal n
// touching both, ball d (centre c, radius r) stands out of the plane by h(phi) = n(phi) . (c - cx) + r - rx,
// and n(phi) moves by at most phi. The plane touches d where h is 0, so at no angle within
// |h(0)| / |c - cx| of the start.
// True when no plane touching x, y and d lies within the angle bound of the plane with the given normal
// touching x and y, however the angle is rounded (a bound that is no number or not below a half turn
// passes every ball).
bool cannotStopTurnBefore(BallGenerator* x, BallGenerator* y, BallGenerator* d, const zq_Point3D& normal,
                          double angleBound)
{
    if (!(angleBound < halfTurn))
        return false;
    const zq_Point3D fromX = d->ball.centre - x->ball.centre;
    const double height = dotProduct(normal, fromX) + d->ball.radius - x->ball.radius;
    const double scale = 1.0 + largestCoordinate(d->ball.centre);
    if (!(std::fabs(height) > (angleBound + turningAngleMargin) * fromX.magnitude() + heightRoundingFraction * scale))
        return false;
    BallGenerator* const three[3] = {x, y, d};
    return isWellShaped(three);
}

// The turning angles of the planes touching x, y and d in both orders when the three balls are equal and
// well shaped: the plane of equal balls lies along the plane of their centres, so its normal is the
// normal of the centres, found without the tangent plane; the reversed order's plane is turned over by a
// half turn. Both are known within the returned margin, a hundred times the rounding of either way of
// working them out; false when the balls are not equal or not well shaped.
bool estimateTurningAngles(BallGenerator* x, BallGenerator* y, BallGenerator* d, const zq_Point3D& e1,
                           const zq_Point3D& e2, double sense, double angles[2], double& margin)
{
    if (x->ball.radius != y->ball.radius || y->ball.radius != d->ball.radius)
        return false;
    const zq_Point3D sides[3] = {y->ball.centre - x->ball.centre, d->ball.centre - y->ball.centre,
                                 x->ball.centre - d->ball.centre};
    const zq_Point3D normal = crossProduct(sides[0], -1.0 * sides[2]);
    const double doubleArea = normal.magnitude();
    double shortest = DBL_MAX;
    double longest = 0.0;
    for (const zq_Point3D& side : sides) {
        shortest = std::min(shortest, side.magnitude());
        longest = std::max(longest, side.magnitude());
    }
    double scale = 1.0;
    for (const BallGenerator* ball : {x, y, d})
        scale = std::max(scale, largestCoordinate(ball->ball.centre));
    // The smallest sine of the triangle's angles is at least twice its area over the two longest sides.
    const double smallestSine = doubleArea / (longest * longest);
    if (!(smallestSine >= wellShapedSine) || !(shortest >= shortestSideFraction * scale))
        return false;
    angles[0] = std::atan2(sense * dotProduct(normal, e2), dotProduct(normal, e1));
    if (angles[0] < 0.0)
        angles[0] += twoPi;
    angles[1] = angles[0] < halfTurn ? angles[0] + halfTurn : angles[0] - halfTurn;
    margin = angleEstimateRounding * scale / (shortest * smallestSine);
    return std::isfinite(angles[0]) && std::isfinite(margin);
}

// True when the estimated angle, within its margin, is surely neither within the turning tolerance of
// the start (or of a full turn) nor below the bound.
bool isSurelyNotBelow(double angle, double margin, double bound)
{
    return angle - margin > turningTolerance && angle + margin < twoPi && angle - margin > bound;
}

// The frame the planes touching x and y turn in: the unit axis from x to y, e1 the start plane's normal
// made square to it, e2 = axis x e1, and the sense in which the turn moves the plane away from z.
struct TurnFrame {
    zq_Point3D axis;
    double axisLength = 0.0;
    zq_Point3D e1;
    zq_Point3D e2;
    double sense = 1.0;
};

bool turnFrameOf(const BallGenerator* x, const BallGenerator* y, const BallGenerator* z, const zq_Point3D& normal,
                 TurnFrame& frame)
{
    frame.axis = y->ball.centre - x->ball.centre;
    frame.axisLength = frame.axis.magnitude();
    if (!(frame.axisLength > 0.0))
        return false;
    frame.axis = frame.axis / frame.axisLength;
    frame.e1 = normal - dotProduct(normal, frame.axis) * frame.axis;
    const double e1Length = frame.e1.magnitude();
    if (!(e1Length > 0.0))
        return false;
    frame.e1 = frame.e1 / e1Length;
    frame.e2 = crossProduct(frame.axis, frame.e1);
    // Turning towards +e2 moves the plane at z by the sign of e2 . (z - x): away from z means inwards.
    frame.sense = dotProduct(frame.e2, z->ball.centre - x->ball.centre) > 0.0 ? -1.0 : 1.0;
    return true;
}

// Whether the estimate of a ball d's turning angles (estimateTurningAngles) is surely made and surely
// passes d over for every bound up to the one given, found without the angles themselves. With u and w
// the heights of d's centre along e1 and e2 from x, the estimated angle is atan2(sense u, -w), and
// modulo a half turn it is the angle theta in [0, pi] of q = (-w, sense u) turned into the upper half
// plane. Both orders are passed over when theta lies in (bound + margin, pi - margin): |q| sin(theta -
// bound) and q's height give that by products alone. The triangle's shape is checked and its margin
// taken twice as strictly as the estimate does, so that the rounding of either way of working them out
// cannot turn the answer. What does not change from ball to ball is worked out once.
class SureTurnPast {
public:
    SureTurnPast(const BallGenerator* x, const BallGenerator* y, const TurnFrame& frame, double bound)
        : cx(x->ball.centre), cy(y->ball.centre), e1(frame.sense * frame.e1), e2(frame.e2), radius(x->ball.radius),
          equalPair(y->ball.radius == x->ball.radius), axisSquared(frame.axisLength * frame.axisLength),
          cosBound(std::cos(bound)), sinBound(std::sin(bound))
    {
        pairScale = std::max(1.0, std::max(largestCoordinate(cx), largestCoordinate(cy)));
    }

    bool passesOver(const BallGenerator* d) const
    {
        if (!equalPair || d->ball.radius != radius)
            return false;
        const zq_Point3D p = d->ball.centre - cx;
        const zq_Point3D fromY = d->ball.centre - cy;
        const double u = dotProduct(p, e1);
        const double w = dotProduct(p, e2);
        const double qx = u >= 0.0 ? -w : w;
        const double qy = std::fabs(u);
        const double fromXSquared = dotProduct(p, p);
        const double fromYSquared = dotProduct(fromY, fromY);
        const double longestSquared = std::max(axisSquared, std::max(fromXSquared, fromYSquared));
        const double shortestSquared = std::min(axisSquared, std::min(fromXSquared, fromYSquared));
        const double distanceSquared = u * u + w * w;
        const double scale = std::max(pairScale, largestCoordinate(d->ball.centre));
        const double sureSine = 2.0 * wellShapedSine;
        const double sureSide = 2.0 * shortestSideFraction * scale;
        if (!(axisSquared * distanceSquared >= sureSine * sureSine * longestSquared * longestSquared) ||
            !(shortestSquared >= sureSide * sureSide))
            return false;
        // Twice the estimate's margin, times |q| and times the shortest side and the axis length:
        // 2 angleEstimateRounding scale longest^2.
        const double marginTimesSides = 4.0 * angleEstimateRounding * scale * longestSquared;
        const double sidesSquared = shortestSquared * axisSquared;
        const double sinePastBound = cosBound * qy - sinBound * qx;
        const double cosinePastBound = cosBound * qx + sinBound * qy;
        const bool pastBound = sinePastBound > 0.0 &&
                               (cosinePastBound <= 0.0 ||
                                sinePastBound * sinePastBound * sidesSquared > marginTimesSides * marginTimesSides);
        const bool shortOfHalfTurn = qx >= 0.0 || qy * qy * sidesSquared > marginTimesSides * marginTimesSides;
        return pastBound && shortOfHalfTurn;
    }

private:
    zq_Point3D cx;
    zq_Point3D cy;
    zq_Point3D e1;
    zq_Point3D e2;
    double radius;
    bool equalPair;
    double axisSquared;
    double cosBound;
    double sinBound;
    double pairScale = 1.0;
};

// Whether the two vectors are the same to the last bit (a turn made before is taken again only for the
// very plane it was made for).
bool isSameVector(const zq_Point3D& a, const zq_Point3D& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

// The key of the unordered pair of ball numbers x and y.
long long pairKey(int x, int y)
{
    return static_cast<long long>(std::min(x, y)) * 2147483648LL + std::max(x, y);
}

} // namespace

void ET_VoronoiDiagram3D::completeEndsAtInfinity()
{
    endsCollected = false;
    knownEnds.clear();
    // Fast check: across every pair of balls the traced ends come in matching numbers on both sides
    // (each pair an end turns about is the reversed pair of a neighbouring end).
    std::unordered_map<long long, int> balance;
    for (const VDEdge* edge : unboundedEdges) {
        const bool startAtInfinity = edge->start != nullptr && edge->start->atInfinity == 1;
        const bool endAtInfinity = edge->end != nullptr && edge->end->atInfinity == 1;
        BallGenerator* three[3];
        if (edge->atInfinity != 0 || (!startAtInfinity && !endAtInfinity) || !ringBallsOf(edge, three))
            continue;
        for (int side = 0; side < 2; ++side) {
            if (!(side == 0 ? endAtInfinity : startAtInfinity))
                continue;
            const int order[3] = {three[0]->index, three[1]->index, three[2]->index};
            for (int k = 0; k < 3; ++k) {
                const int x = order[side == 0 ? k : (3 - k) % 3];
                const int y = order[side == 0 ? (k + 1) % 3 : (5 - k) % 3];
                balance[pairKey(x, y)] += x < y ? 1 : -1;
            }
        }
    }
    bool balanced = true;
    for (const auto& entry : balance)
        balanced = balanced && entry.second == 0;
    if (balanced) {
        // An edge from infinity to infinity has one end on each side of its three balls, and its pairs
        // stay matched when both ends are missing: the ends beside them show them.
        collectKnownEnds();
        std::vector<EndKey> queue = endsBesideUntracedEnds();
        if (queue.empty())
            return;
        collectTracedEnds();
        wrapAroundEnds(queue);
        return;
    }

    collectTracedEnds();
    std::vector<EndKey> queue;
    for (const EndKey& key : knownEnds) {
        const int order[3] = {key[0], key[key[3] == 1 ? 1 : 2], key[key[3] == 1 ? 2 : 1]};
        bool matched = true;
        for (int k = 0; k < 3; ++k) {
            const int x = order[k];
            const int y = order[(k + 1) % 3];
            matched = matched && balance[pairKey(x, y)] == 0;
        }
        if (!matched)
            queue.push_back(key);
    }
    wrapAroundEnds(queue);
}

std::vector<ET_VoronoiDiagram3D::EndKey> ET_VoronoiDiagram3D::endsBesideUntracedEnds()
{
    std::vector<EndKey> beside;
    // A ball that tracing has not reached may have its cell anywhere.
    std::vector<BallGenerator*> withoutFaces;
    zq_dListNode<BallGenerator>* ballNode = balls.first;
    for (int i = 0; i < balls.size; ++i, ballNode = ballNode->next)
        if (ballNode->entity.cell->faces.size == 0)
            withoutFaces.push_back(&ballNode->entity);
    std::vector<BallGenerator*> candidates;
    for (const EndKey& key : knownEnds) {
        BallGenerator* three[3];
        zq_Point3D normal;
        double offset;
        if (!ballsAndPlaneOfEnd(key, three, normal, offset))
            continue;
        for (int pivot = 0; pivot < 3; ++pivot) {
            BallGenerator* x = three[pivot];
            BallGenerator* y = three[(pivot + 1) % 3];
            candidates = withoutFaces;
            for (const BallGenerator* ball : {x, y}) {
                const zq_dListNode<VDFace*>* faceNode = ball->cell->faces.first;
                for (int i = 0; i < ball->cell->faces.size; ++i, faceNode = faceNode->next) {
                    const VDFace* face = faceNode->entity;
                    const VDCell* other = face->firstCell == ball->cell ? face->secondCell : face->firstCell;
                    if (other != nullptr && other->ball != nullptr)
                        candidates.push_back(other->ball);
                }
            }
            BallGenerator* neighbour[3];
            if (turnPlaneAboutAmong(x, y, three[(pivot + 2) % 3], normal, candidates, neighbour) &&
                knownEnds.count(endKeyOf(neighbour)) == 0) {
                beside.push_back(key);
                break;
            }
        }
    }
    return beside;
}

void ET_VoronoiDiagram3D::searchEndsTurningAway()
{
    // Each round searches across the pairs found wanting, each pair once; a round that makes nothing
    // ends the search.
    const int maxRounds = 64;
    std::set<std::pair<int, int>> searchedPairs;
    for (int round = 0; round < maxRounds && state == TracerState::ok; ++round) {
        collectKnownEnds();
        const std::vector<std::array<BallGenerator*, 2>> pairs = pairsTurningAway();
        if (pairs.empty())
            return;
        collectTracedEnds();
        std::vector<EndKey> wrapQueue;
        bool made = false;
        for (const std::array<BallGenerator*, 2>& pair : pairs)
            if (state == TracerState::ok && searchedPairs.insert({pair[0]->index, pair[1]->index}).second)
                made = traceFromEndsAcross(pair[0], pair[1], wrapQueue) || made;
        wrapAroundEnds(wrapQueue);
        if (!made)
            return;
    }
}

bool ET_VoronoiDiagram3D::traceFromEndsAcross(BallGenerator* x, BallGenerator* y, std::vector<EndKey>& newEnds)
{
    std::vector<BallGenerator*> partners = nearestBalls(x, endPartnerCount);
    for (BallGenerator* d : nearestBalls(y, endPartnerCount))
        if (std::find(partners.begin(), partners.end(), d) == partners.end())
            partners.push_back(d);
    for (int pass = 0; pass < 2; ++pass) {
        bool made = false;
        for (BallGenerator* d : partners) {
            BallGenerator* three[3] = {y, x, d};
            zq_Point3D normal;
            double offset;
            if (d == x || d == y || state != TracerState::ok || knownEnds.count(endKeyOf(three)) != 0 ||
                !endPlane(three, normal, offset) || !isEmptyHalfSpace(normal, offset, endSupportTolerances[pass]))
                continue;
            made = traceInwardFromEnd(three, newEnds) || made;
        }
        if (made)
            return true;
    }
    return false;
}

// Matching numbers of ends across every pair do not show a part missing inside a flat sheet of balls:
// there an end on one side of the sheet and one on the other side, both of one pair, close the face of
// the pair through infinity as if the pair lay on the rim of the sheet. Across a pair whose only known
// ends face away from the end, the end's plane is turned about the pair; the pairs (as the end orders
// them) where that reaches an end not traced are returned.
std::vector<std::array<BallGenerator*, 2>> ET_VoronoiDiagram3D::pairsTurningAway()
{
    struct End {
        EndKey key;
        BallGenerator* three[3];
        zq_Point3D normal;
    };
    std::vector<End> ends;
    // The normals of the ends that have the pair (x, y) in their orientation order.
    std::map<std::pair<int, int>, std::vector<zq_Point3D>> normalsByPair;
    for (const EndKey& key : knownEnds) {
        End end;
        end.key = key;
        double offset;
        if (!ballsAndPlaneOfEnd(key, end.three, end.normal, offset))
            continue;
        ends.push_back(end);
        for (int k = 0; k < 3; ++k)
            normalsByPair[{end.three[k]->index, end.three[(k + 1) % 3]->index}].push_back(end.normal);
    }
    std::vector<std::array<BallGenerator*, 2>> turned;
    for (const End& end : ends) {
        for (int k = 0; k < 3; ++k) {
            BallGenerator* x = end.three[k];
            BallGenerator* y = end.three[(k + 1) % 3];
            const auto across = normalsByPair.find({y->index, x->index});
            bool facing = false;
            if (across != normalsByPair.end())
                for (const zq_Point3D& normal : across->second)
                    facing = facing || dotProduct(normal, end.normal) >= 0.0;
            BallGenerator* neighbour[3];
            if (!facing && turnPlaneAbout(x, y, end.three[(k + 2) % 3], end.normal, neighbour) &&
                knownEnds.count(endKeyOf(neighbour)) == 0)
                turned.push_back({x, y});
        }
    }
    return turned;
}

void ET_VoronoiDiagram3D::wrapAroundEnds(std::vector<EndKey>& queue)
{
    while (!queue.empty() && state == TracerState::ok) {
        const EndKey key = queue.back();
        queue.pop_back();
        BallGenerator* three[3];
        zq_Point3D normal;
        double offset;
        if (!ballsAndPlaneOfEnd(key, three, normal, offset))
            continue;
        for (int pivot = 0; pivot < 3 && state == TracerState::ok; ++pivot) {
            // Across the pair (three[pivot], three[pivot + 1]) the neighbouring end has the pair reversed.
            BallGenerator* x = three[pivot];
            BallGenerator* y = three[(pivot + 1) % 3];
            BallGenerator* z = three[(pivot + 2) % 3];
            BallGenerator* neighbour[3];
            if (!turnPlaneAbout(x, y, z, normal, neighbour))
                continue;
            const EndKey neighbourKey = endKeyOf(neighbour);
            if (knownEnds.count(neighbourKey) != 0)
                continue;
            zq_Point3D neighbourNormal;
            double neighbourOffset;
            if (!endPlane(neighbour, neighbourNormal, neighbourOffset) ||
                !isEmptyHalfSpace(neighbourNormal, neighbourOffset, endSupportTolerances[0]))
                continue;
            if (!traceInwardFromEnd(neighbour, queue))
                knownEnds.insert(neighbourKey);
        }
    }
}

bool ET_VoronoiDiagram3D::turnPlaneAbout(BallGenerator* x, BallGenerator* y, BallGenerator* z, const zq_Point3D& normal,
                                         BallGenerator* neighbour[3])
{
    const std::array<int, 3> key = {x->index, y->index, z->index};
    auto made = turnsOverAllBalls.find(key);
    if (made == turnsOverAllBalls.end() || !isSameVector(made->second.normal, normal)) {
        // The balls that the bound found among the nearby ones surely passes over are left out; the
        // others are turned over in the order of the ball list, as all would be.
        const double bound = turningAngleAmongNearby(x, y, z, normal);
        TurnFrame frame;
        const bool prefilter = bound < halfTurn && turnFrameOf(x, y, z, normal, frame);
        const SureTurnPast turnPast(x, y, frame, prefilter ? bound : 0.0);
        std::vector<BallGenerator*> candidates;
        const zq_dListNode<BallGenerator>* node = balls.first;
        for (int i = 0; i < balls.size; ++i, node = node->next) {
            BallGenerator* d = const_cast<BallGenerator*>(&node->entity);
            if (d->index >= 0 && !(prefilter && turnPast.passesOver(d)))
                candidates.push_back(d);
        }
        TurnOverAllBalls turn;
        turn.normal = normal;
        turn.found = turnPlaneAboutAmong(x, y, z, normal, candidates, turn.neighbour.data(), bound);
        made = turnsOverAllBalls.insert_or_assign(key, turn).first;
    }
    if (made->second.found)
        std::copy(made->second.neighbour.begin(), made->second.neighbour.end(), neighbour);
    return made->second.found;
}

double ET_VoronoiDiagram3D::turningAngleAmongNearby(BallGenerator* x, BallGenerator* y, BallGenerator* z,
                                                   const zq_Point3D& normal)
{
    if (!bucket.isBuilt())
        return DBL_MAX;
    const double reach = x->ball.centre.distance(y->ball.centre) + x->ball.radius + y->ball.radius;
    Bucket::Batch nearby;
    bucket.collectOverlappingUnmarked(Sphere(x->ball.centre, reach), nearby);
    BallGenerator* neighbour[3];
    double angle = DBL_MAX;
    if (!turnPlaneAboutAmong(x, y, z, normal, nearby, neighbour, DBL_MAX, &angle))
        return DBL_MAX;
    return angle;
}

bool ET_VoronoiDiagram3D::turnPlaneAboutAmong(BallGenerator* x, BallGenerator* y, BallGenerator* z,
                                              const zq_Point3D& normal, const std::vector<BallGenerator*>& candidates,
                                              BallGenerator* neighbour[3], double angleBound, double* angleFound) const
{
    TurnFrame frame;
    if (!turnFrameOf(x, y, z, normal, frame))
        return false;
    const zq_Point3D& e1 = frame.e1;
    const zq_Point3D& e2 = frame.e2;
    const double sense = frame.sense;

    bool found = false;
    double bestAngle = DBL_MAX;
    for (BallGenerator* d : candidates) {
        if (d->index < 0 || d == x || d == y || d == z)
            continue;
        if (cannotStopTurnBefore(x, y, d, normal, std::min(bestAngle, angleBound)))
            continue;
        // A bound given with the candidates is an angle found among some of them: a plane surely turned
        // farther than it, or than the best so far, in both orders is not the one found.
        double estimated[2];
        double margin;
        const double bound = std::min(bestAngle, angleBound);
        if (bound < twoPi && estimateTurningAngles(x, y, d, e1, e2, sense, estimated, margin) &&
            isSurelyNotBelow(estimated[0], margin, bound) && isSurelyNotBelow(estimated[1], margin, bound))
            continue;
        // The angle the reversed order's plane is known to have; negative while it is not known.
        double reversedAngle = -1.0;
        for (int order = 0; order < 2; ++order) {
            if (order == 1 && reversedAngle >= bestAngle + turningAngleMargin &&
                reversedAngle <= twoPi - turningAngleMargin)
                continue;
            BallGenerator* candidate[3] = {order == 0 ? x : y, order == 0 ? y : x, d};
            zq_Point3D n;
            double offset;
            if (!endPlane(candidate, n, offset))
                continue;
            double angle = std::atan2(sense * dotProduct(n, e2), dotProduct(n, e1));
            if (angle < 0.0)
                angle += twoPi;
            if (order == 0 && isReversedPlaneTurnedOver(candidate))
                reversedAngle = angle < halfTurn ? angle + halfTurn : angle - halfTurn;
            if (angle > turningTolerance && angle < bestAngle) {
                bestAngle = angle;
                std::copy(candidate, candidate + 3, neighbour);
                found = true;
            }
        }
    }
    if (angleFound != nullptr)
        *angleFound = bestAngle;
    return found;
}

} // namespace GeometryTier
} // namespace Q
