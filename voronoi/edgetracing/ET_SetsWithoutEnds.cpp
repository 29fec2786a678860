// Ball sets whose diagram has no end at infinity: no three balls touch a plane with no ball beyond it,
// so the balls on the outside meet each other there along whole circles (small balls standing out of
// a large one, a small ball held between two large ones). The guide diagram around the virtual balls
// then meets no vertex of four real balls, as no edge of three real balls runs out to it, and there is
// no end to trace inwards from.
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"

#include "foundation/SphereTangentTo4Spheres.h"
#include "voronoi/edgetracing/EndPlane.h"
#include "voronoi/edgetracing/FlatTangentSphere.h"

namespace Q {
namespace GeometryTier {

namespace {

// The search solves for the tangent spheres of every four balls (some 600,000 quadruples at this many,
// about a tenth of a second); larger sets are not searched.
const std::size_t withoutEndsBallLimit = 64;

} // namespace

bool ET_VoronoiDiagram3D::traceSetWithoutEnds()
{
    if (faces.size != 0 || edges.size != 0 || vertices.size != 0)
        return false;
    const std::vector<BallGenerator*> real = realBalls();
    if (real.size() > withoutEndsBallLimit || hasEmptyTangentPlaneOfThree(real))
        return false;
    const std::size_t n = real.size();
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j)
            for (std::size_t k = j + 1; k < n; ++k)
                for (std::size_t l = k + 1; l < n; ++l) {
                    BallGenerator* four[4] = {real[i], real[j], real[k], real[l]};
                    Sphere spheres[2];
                    const int count = computeSphereTangentTo4Spheres(four[0]->ball, four[1]->ball, four[2]->ball,
                                                                     four[3]->ball, spheres);
                    for (int s = 0; s < count; ++s) {
                        const Sphere& sphere = spheres[s];
                        if (!isFinite(sphere) || isFlatTangentSphere(sphere, {four[0], four[1], four[2], four[3]}) ||
                            !isEmptySphere(sphere, four))
                            continue;
                        VIDIC vidic(101);
                        zq_dList<Gate> queue;
                        startTracingAtVertexOfFour(four[0], four[1], four[2], four[3], sphere, vidic, queue);
                        if (state == TracerState::ok)
                            traceEdges(nullptr, vidic, queue);
                        return true;
                    }
                }
    return true;
}

} // namespace GeometryTier
} // namespace Q
