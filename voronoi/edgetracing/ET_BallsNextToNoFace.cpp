// Balls without faces that lie next to no face of the diagram so far, as along a bent row beside the
// part that tracing reached. Their cells are found over all balls of the (small) set:
// - a cell with no vertex and no end at infinity, as at a tip of the row or of a small ball held between
//   two others (a lens in their face), is bounded by closed edges alone: one for each three balls, one of
//   them this ball, with an empty circle of tangent spheres, and one at infinity for each pair of balls,
//   one of them this ball, meeting there along a whole circle. The balls without faces that share such
//   an edge are built with it, as nothing else would give them the rest of their cells;
// - a cell with a vertex belongs to a part of the diagram that no traced edge leads to: it is traced from
//   that vertex, which in a larger set is searched among the ball's nearest balls.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "voronoi/edgetracing/EmptyTangentSearch.h"
#include "voronoi/edgetracing/EndPlane.h"
#include "voronoi/edgetracing/PairsMeetingAtInfinity.h"

#include <algorithm>
#include <array>
#include <set>
#include <vector>

namespace Q {
namespace GeometryTier {

bool ET_VoronoiDiagram3D::hasEndAtInfinity(const std::vector<BallGenerator*>& real, BallGenerator* ball) const
{
    for (BallGenerator* a : real)
        for (BallGenerator* b : real) {
            if (a == ball || b == ball || a == b)
                continue;
            BallGenerator* three[3] = {ball, a, b};
            zq_Point3D normal;
            double offset;
            if (endPlane(three, normal, offset) && isEmptyHalfSpace(normal, offset, endSupportTolerances[0]))
                return true;
        }
    return false;
}

bool ET_VoronoiDiagram3D::buildVertexFreeCells(BallGenerator* ball)
{
    if (!hasAtMostRealBalls(smallSetBallLimit))
        return false;
    const std::vector<BallGenerator*> real = realBalls();
    const auto found = std::find(real.begin(), real.end(), ball);
    if (found == real.end())
        return false;
    std::set<std::array<int, 2>> meeting, undecided;
    findPairsMeetingAtInfinity(real, meeting, undecided);

    // The ball and the balls without faces it shares an edge with, in turn: the edges of all of them are
    // found before any is made, so that a ball with a vertex or an end leaves everything as it was.
    std::vector<int> members = {static_cast<int>(found - real.begin())};
    std::set<std::array<int, 3>> circles;
    std::set<std::array<int, 2>> pairsAtInfinity;
    auto join = [&](int position) {
        BallGenerator* other = real[position];
        if (other->cell->faces.size == 0 && !hasSoleNeighbour(other) &&
            std::find(members.begin(), members.end(), position) == members.end())
            members.push_back(position);
    };
    for (std::size_t next = 0; next < members.size(); ++next) {
        const int member = members[next];
        if (hasEndAtInfinity(real, real[member]) || hasEmptyTangentSphereOfFour(real, member))
            return false;
        // A pair whose reach other balls match, all on the line of its centres, meets at infinity when
        // none of them lies between its two; matched by a ball off that line, it is left to other steps.
        for (const std::array<int, 2>& pair : undecided) {
            if (pair[0] != member && pair[1] != member)
                continue;
            const int meets = meetsAlongLineOfCentres(real, pair[0], pair[1]);
            if (meets < 0)
                return false;
            if (meets == 1 && !areSoleNeighbours(real[pair[0]], real[pair[1]])) {
                pairsAtInfinity.insert(pair);
                join(pair[0]);
                join(pair[1]);
            }
        }
        for (const std::array<int, 3>& triple : triplesWithEmptyTangentCircle(real, member)) {
            circles.insert(triple);
            for (const int position : triple)
                join(position);
        }
        for (const std::array<int, 2>& pair : meeting)
            if ((pair[0] == member || pair[1] == member) && !areSoleNeighbours(real[pair[0]], real[pair[1]])) {
                pairsAtInfinity.insert(pair);
                join(pair[0]);
                join(pair[1]);
            }
    }

    if (circles.empty() && pairsAtInfinity.empty())
        return false;
    for (const std::array<int, 2>& pair : pairsAtInfinity) {
        VDCell* const three[3] = {real[pair[0]]->cell, real[pair[1]]->cell, cellAtInfinity()};
        appendClosedEdge(three, true);
    }
    for (const std::array<int, 3>& triple : circles) {
        VDCell* const three[3] = {real[triple[0]]->cell, real[triple[1]]->cell, real[triple[2]]->cell};
        appendClosedEdge(three, false);
    }
    return true;
}

bool ET_VoronoiDiagram3D::findVertexOfBallInSet(BallGenerator* ball, BallGenerator* four[4], Sphere& sphere)
{
    if (ballsWithoutVertex.count(ball) != 0)
        return false;
    bool found = false;
    if (!hasAtMostRealBalls(smallSetBallLimit)) {
        const auto isEmpty = [this](const Sphere& s, BallGenerator* const balls[4]) { return isEmptySphere(s, balls); };
        found = findEmptyTangentSphereAmongNearest(ball, nearestBalls(ball, nearestBallRounds[2]), isEmpty, four,
                                                   sphere);
    } else {
        const std::vector<BallGenerator*> real = realBalls();
        const auto position = std::find(real.begin(), real.end(), ball);
        std::array<int, 4> positions;
        found = position != real.end() &&
                findEmptyTangentSphereOfFour(real, static_cast<int>(position - real.begin()), positions, sphere);
        for (int i = 0; i < 4 && found; ++i)
            four[i] = real[positions[i]];
    }
    if (!found)
        ballsWithoutVertex.insert(ball);
    return found;
}

bool ET_VoronoiDiagram3D::traceFromVertexOfBall(BallGenerator* ball)
{
    BallGenerator* four[4];
    Sphere sphere;
    if (!findVertexOfBallInSet(ball, four, sphere))
        return false;
    BallGenerator* others[3];
    std::size_t count = 0;
    for (BallGenerator* member : four)
        if (member != ball && count < 3)
            others[count++] = member;
    if (count != 3)
        return false;
    VIDIC vidic(101);
    zq_dList<Gate> queue;
    startTracingAtVertexOfFour(others[0], ball, others[1], others[2], sphere, vidic, queue);
    if (state == TracerState::ok)
        traceEdges(nullptr, vidic, queue);
    return true;
}

} // namespace GeometryTier
} // namespace Q
