// Small ball sets that give the tracing nothing to start from: the guide diagram around the virtual
// balls meets no vertex of four real balls and no end of the outermost balls leads inwards. Either the
// set has no end at infinity at all (no three balls touch a plane with no ball beyond it: the balls on
// the outside meet each other there along whole circles, as small balls standing out of a large one or
// a small ball held between two large ones), so that no edge of three real balls runs out to the guide
// diagram, or its ends lie away from the outermost balls (where small balls standing out of a large one
// come close together). All triples are searched for an end, then all quadruples for a vertex.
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
    if (real.size() > smallSetBallLimit)
        return false;
    std::array<int, 4> four;
    Sphere sphere;
    if (!findEmptyTangentSphereOfFour(real, -1, four, sphere))
        return true;
    VIDIC vidic(101);
    zq_dList<Gate> queue;
    startTracingAtVertexOfFour(real[four[0]], real[four[1]], real[four[2]], real[four[3]], sphere, vidic, queue);
    if (state == TracerState::ok)
        traceEdges(nullptr, vidic, queue);
    return true;
}

} // namespace GeometryTier
} // namespace Q
