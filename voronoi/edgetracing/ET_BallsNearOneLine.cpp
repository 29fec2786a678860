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

#include "voronoi/edgetracing/EmptyTangentSearch.h"
#include "voronoi/edgetracing/EndPlane.h"
#include "voronoi/edgetracing/PairsMeetingAtInfinity.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <vector>

namespace Q {
namespace GeometryTier {

namespace {

// Steps of the power iteration for the direction of the line of best fit.
const int lineFitIterations = 100;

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
    if (real.size() < 2 || real.size() > smallSetBallLimit || !lineOfBestFit(real, mean, direction))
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
    const std::vector<int> position = positionsByIndex(real);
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
        triplesWithEmptyTangentCircle(real) != closedEdges)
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
