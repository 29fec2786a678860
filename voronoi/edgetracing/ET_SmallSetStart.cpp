// Small ball sets that give the tracing nothing to start from: the guide diagram around the virtual
// balls meets no vertex of four real balls and no end of the outermost balls leads inwards. Either the
// set has no end at infinity at all (no three balls touch a plane with no ball beyond it: the balls on
// the outside meet each other there along whole circles, as small balls standing out of a large one or
// a small ball held between two large ones), so that no edge of three real balls runs out to the guide
// diagram, or its ends lie away from the outermost balls (where small balls standing out of a large one
// come close together). All triples are searched for an end, then all quadruples for a vertex (in a
// larger set, the fours of each ball with the nearest of the balls after it).
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "voronoi/edgetracing/EmptyTangentSearch.h"
#include "voronoi/edgetracing/EndPlane.h"

#include <array>

namespace Q {
namespace GeometryTier {

bool ET_VoronoiDiagram3D::traceSmallSetFromAnyStart()
{
    if (faces.size != 0 || edges.size != 0 || vertices.size != 0)
        return false;
    if (!hasAtMostRealBalls(tripleSearchBallLimit))
        return false;
    const std::vector<BallGenerator*> real = realBalls();
    BallGenerator* end[3];
    if (findEmptyTangentPlaneOfThree(real, end)) {
        if (!endsCollected)
            collectTracedEnds();
        std::vector<EndKey> wrapQueue;
        const bool made = traceInwardFromEnd(end, wrapQueue);
        wrapAroundEnds(wrapQueue);
        return made;
    }
    BallGenerator* four[4];
    Sphere sphere;
    if (!findVertexOfSet(real, four, sphere))
        return true;
    VIDIC vidic(101);
    zq_dList<Gate> queue;
    startTracingAtVertexOfFour(four[0], four[1], four[2], four[3], sphere, vidic, queue);
    if (state == TracerState::ok)
        traceEdges(nullptr, vidic, queue);
    return true;
}

bool ET_VoronoiDiagram3D::findVertexOfSet(const std::vector<BallGenerator*>& real, BallGenerator* four[4],
                                          Sphere& sphere)
{
    if (real.size() <= smallSetBallLimit) {
        std::array<int, 4> positions;
        if (!findEmptyTangentSphereOfFour(real, -1, positions, sphere))
            return false;
        for (int i = 0; i < 4; ++i)
            four[i] = real[positions[i]];
        return true;
    }
    // A ball standing out of its sole neighbour has no vertex. Each four is searched from its first ball
    // in list order, among the nearest of the balls after it.
    std::vector<BallGenerator*> candidates;
    for (BallGenerator* ball : real)
        if (findSoleNeighbour(ball) == nullptr)
            candidates.push_back(ball);
    const auto isEmpty = [this](const Sphere& s, BallGenerator* const balls[4]) { return isEmptySphere(s, balls); };
    for (std::size_t i = 0; i + 3 < candidates.size(); ++i) {
        const std::vector<BallGenerator*> after(candidates.begin() + i + 1, candidates.end());
        if (findEmptyTangentSphereAmongNearest(candidates[i], nearestByGap(candidates[i], after, nearestBallRounds[2]),
                                               isEmpty, four, sphere))
            return true;
    }
    return false;
}

} // namespace GeometryTier
} // namespace Q
