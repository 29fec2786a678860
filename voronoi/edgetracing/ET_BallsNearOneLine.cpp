// Balls near a line that give the tracing nothing to start from: no four of them have an empty tangent
// sphere (no vertex) and no three an empty tangent plane (no end at infinity), as in a slightly bent
// acetylene or a hydrogen held between two iodines. Their diagram has only closed edges: where three
// cells meet along a closed curve, and where two cells meet at infinity. It is built like the diagram of
// balls on one line, from the centres projected onto their line of best fit, and kept only when it is
// the diagram of the balls as they are:
// - no four balls have an empty tangent sphere and no three an empty tangent plane;
// - the triples of the closed edges are exactly the triples with an empty tangent sphere that is no
//   plane over their span and, for three centres on one line, whose points (position, radius) give a
//   circle (otherwise the circle lies at infinity). Without a vertex the spheres of a triple's closed
//   curve are all empty or none is, so one sphere tells;
// - the pairs meeting at infinity are exactly the pairs with an empty direction: one in which both
//   reach equally far and no ball farther. Without an end at infinity one such direction tells.
// Tangent spheres so large that they are planes over the span of their balls lie at infinity, as in the
// tracing; so do ties at infinity within the same width.
// Then every edge of the diagram is one of these, and every face is bounded by them.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "foundation/SphereTangentTo4Spheres.h"
#include "foundation/TangentSpheresInCenterPlane.h"
#include "voronoi/edgetracing/EndPlane.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"
#include "voronoi/edgetracing/PairsMeetingAtInfinity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <set>
#include <vector>

namespace Q {
namespace GeometryTier {

namespace {

// The checks solve for the tangent spheres of every four of the balls (some 600,000 quadruples at this
// many, about a tenth of a second); larger sets are not built this way.
const std::size_t nearLineBallLimit = 64;
// Steps of the power iteration for the direction of the line of best fit.
const int lineFitIterations = 100;
// A ball reaches into a tangent sphere when it overlaps it by more than this times (1 + the sphere's
// radius): the rounding of the centres of large spheres.
const double emptinessTolerance = 1e-10;

typedef std::array<int, 3> Triple;
typedef std::array<int, 2> Pair;

// The direction of the line of best fit through the centres (largest spread about their mean), started
// from the direction of the two centres farthest apart from the first one.
bool lineOfBestFit(const std::vector<BallGenerator*>& real, zq_Point3D& mean, zq_Point3D& direction)
{
    mean = zq_Point3D(0.0, 0.0, 0.0);
    for (const BallGenerator* ball : real)
        mean = mean + ball->ball.centre;
    mean = mean / static_cast<double>(real.size());
    double spread[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};
    double farthest = 0.0;
    for (const BallGenerator* ball : real) {
        const zq_Point3D d = ball->ball.centre - mean;
        const double v[3] = {d.x, d.y, d.z};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                spread[i][j] += v[i] * v[j];
        const zq_Point3D along = ball->ball.centre - real.front()->ball.centre;
        if (along.magnitude() > farthest) {
            farthest = along.magnitude();
            direction = along / farthest;
        }
    }
    if (!(farthest > 0.0))
        return false;
    for (int step = 0; step < lineFitIterations; ++step) {
        const zq_Point3D next(spread[0][0] * direction.x + spread[0][1] * direction.y + spread[0][2] * direction.z,
                              spread[1][0] * direction.x + spread[1][1] * direction.y + spread[1][2] * direction.z,
                              spread[2][0] * direction.x + spread[2][1] * direction.y + spread[2][2] * direction.z);
        const double length = next.magnitude();
        if (!(length > 0.0) || !std::isfinite(length))
            return false;
        direction = next / length;
    }
    return true;
}

// True when no ball but the given ones reaches into the sphere.
bool isEmptyOf(const Sphere& sphere, const std::vector<BallGenerator*>& real, std::initializer_list<int> own)
{
    const double tolerance = emptinessTolerance * (1.0 + std::fabs(sphere.radius));
    for (std::size_t k = 0; k < real.size(); ++k) {
        if (std::find(own.begin(), own.end(), static_cast<int>(k)) != own.end())
            continue;
        const Sphere& ball = real[k]->ball;
        if (ball.radius + sphere.radius - ball.centre.distance(sphere.centre) > tolerance)
            return false;
    }
    return true;
}

typedef std::initializer_list<const BallGenerator*> BallGroup;

// The line through the two centres of the group that lie farthest apart (origin, unit direction) and
// their distance; false when the centres coincide.
bool lineOfFarthestCentres(BallGroup group, zq_Point3D& origin, zq_Point3D& direction, double& span)
{
    span = 0.0;
    for (const BallGenerator* a : group)
        for (const BallGenerator* b : group)
            if (a->ball.centre.distance(b->ball.centre) > span) {
                span = a->ball.centre.distance(b->ball.centre);
                origin = a->ball.centre;
                direction = b->ball.centre - a->ball.centre;
            }
    if (!(span > 0.0))
        return false;
    direction = direction / span;
    return true;
}

// True when every centre lies within collinearTolerance of the line.
bool liesOnLine(BallGroup group, const zq_Point3D& origin, const zq_Point3D& direction)
{
    for (const BallGenerator* ball : group) {
        const zq_Point3D offset = ball->ball.centre - origin;
        if ((offset - dotProduct(offset, direction) * direction).magnitude() > collinearTolerance)
            return false;
    }
    return true;
}

// Balls on one line have no vertex.
bool liesOnOneLine(BallGroup group)
{
    zq_Point3D origin, direction;
    double span;
    return !lineOfFarthestCentres(group, origin, direction, span) || liesOnLine(group, origin, direction);
}

bool hasEmptyTangentSphereOfFour(const std::vector<BallGenerator*>& real)
{
    const int n = static_cast<int>(real.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k)
                for (int l = k + 1; l < n; ++l) {
                    if (liesOnOneLine({real[i], real[j], real[k], real[l]}))
                        continue;
                    Sphere spheres[2];
                    const int count = computeSphereTangentTo4Spheres(real[i]->ball, real[j]->ball, real[k]->ball,
                                                                     real[l]->ball, spheres);
                    for (int s = 0; s < count; ++s)
                        if (!isFlatTangentSphere(spheres[s], {real[i], real[j], real[k], real[l]}) &&
                            isEmptyOf(spheres[s], real, {i, j, k, l}))
                            return true;
                }
    return false;
}

// True when the three centres lie on one line (within collinearTolerance) and their points (position,
// radius) give no circle at a finite distance, as in the diagram of balls on one line: the sphere the
// solver finds for them is the rounding of a circle at infinity.
bool isCircleAtInfinityOnLine(BallGroup three)
{
    zq_Point3D origin, direction;
    double span;
    if (!lineOfFarthestCentres(three, origin, direction, span))
        return true;
    if (!liesOnLine(three, origin, direction))
        return false;
    std::vector<BallOnLine> line;
    for (const BallGenerator* ball : three)
        line.push_back({dotProduct(ball->ball.centre - origin, direction), ball->ball.radius, nullptr});
    std::sort(line.begin(), line.end(), [](const BallOnLine& p, const BallOnLine& q) { return p.t < q.t; });
    double rho;
    return !radiusOfCircleOfThree(line[0], line[1], line[2], rho) || isFlatCircle(rho, span);
}

std::set<Triple> triplesWithEmptyTangentSphere(const std::vector<BallGenerator*>& real)
{
    std::set<Triple> found;
    const int n = static_cast<int>(real.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                if (isCircleAtInfinityOnLine({real[i], real[j], real[k]}))
                    continue;
                Sphere spheres[2];
                const int count =
                    computeTangentSpheresInCenterPlane(real[i]->ball, real[j]->ball, real[k]->ball, spheres);
                for (int s = 0; s < count; ++s)
                    if (!isFlatTangentSphere(spheres[s], {real[i], real[j], real[k]}) &&
                        isEmptyOf(spheres[s], real, {i, j, k}))
                        found.insert({i, j, k});
            }
    return found;
}

// The positions in real of the real balls of the cells around the edge, in increasing order.
std::vector<int> ballsAround(const VDEdge& edge, const std::vector<int>& position)
{
    std::set<int> around;
    const VDPartialEdge* partialEdge = edge.partialEdge;
    for (int i = 0; i < 3 && partialEdge != nullptr; ++i, partialEdge = partialEdge->radialNext) {
        if (partialEdge->loop == nullptr || partialEdge->loop->face == nullptr)
            return {};
        for (const VDCell* cell : {partialEdge->loop->face->firstCell, partialEdge->loop->face->secondCell})
            if (cell != nullptr && cell->ball != nullptr && cell->ball->index >= 0 &&
                static_cast<std::size_t>(cell->ball->index) < position.size())
                around.insert(position[cell->ball->index]);
    }
    return std::vector<int>(around.begin(), around.end());
}

} // namespace

bool ET_VoronoiDiagram3D::buildDiagramOfBallsNearOneLine()
{
    if (faces.size != 0 || edges.size != 0 || vertices.size != 0)
        return false;
    const std::vector<BallGenerator*> real = realBalls();
    zq_Point3D mean, direction;
    if (real.size() < 2 || real.size() > nearLineBallLimit || !lineOfBestFit(real, mean, direction))
        return false;
    std::vector<BallOnLine> line;
    for (BallGenerator* ball : real)
        line.push_back({dotProduct(ball->ball.centre - mean, direction), ball->ball.radius, ball});
    if (!orderAlongLine(line))
        return false;

    buildClosedEdgesAlongLine(line);
    if (state == TracerState::ok && isDiagramOfBallsNearOneLine(real))
        return true;
    state = TracerState::ok;
    removeTracedTopology();
    return false;
}

bool ET_VoronoiDiagram3D::isDiagramOfBallsNearOneLine(const std::vector<BallGenerator*>& real)
{
    std::vector<int> position;
    for (std::size_t k = 0; k < real.size(); ++k) {
        const int index = real[k]->index;
        if (static_cast<std::size_t>(index) >= position.size())
            position.resize(index + 1, -1);
        position[index] = static_cast<int>(k);
    }
    std::set<Triple> closedEdges;
    std::set<Pair> pairsAtInfinity;
    zq_dListNode<VDEdge>* edgeNode = edges.first;
    for (int i = 0; i < edges.size; ++i, edgeNode = edgeNode->next) {
        const std::vector<int> around = ballsAround(edgeNode->entity, position);
        if (edgeNode->entity.atInfinity == 0 && around.size() == 3)
            closedEdges.insert({around[0], around[1], around[2]});
        else if (edgeNode->entity.atInfinity == 1 && around.size() == 2)
            pairsAtInfinity.insert({around[0], around[1]});
        else
            return false;
    }
    if (hasEmptyTangentSphereOfFour(real) || hasEmptyTangentPlaneOfThree(real) ||
        triplesWithEmptyTangentSphere(real) != closedEdges)
        return false;
    std::set<Pair> meeting, undecided;
    findPairsMeetingAtInfinity(real, meeting, undecided);
    for (const Pair& pair : pairsAtInfinity)
        if (meeting.count(pair) == 0 && undecided.count(pair) == 0)
            return false;
    return std::includes(pairsAtInfinity.begin(), pairsAtInfinity.end(), meeting.begin(), meeting.end());
}

} // namespace GeometryTier
} // namespace Q
