// The fallback box of the edge tracer: two virtual balls enclosing the real balls from below and
// above, centred on the balls in all three coordinates.
#include "voronoi/edgetracing/FallbackBox.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// Half-widths of the box in x and y, half-height in z, and the virtual balls' radius, in units of
// the balls' largest extent.
const double boxHalfWidth = 10.0;
const double boxHalfHeight = 20.0;
const double virtualBallRadius = 10.0;

bool isFiniteOrderedBox(const zq_Point3D& low, const zq_Point3D& high)
{
    const double lows[3] = {low.x, low.y, low.z}, highs[3] = {high.x, high.y, high.z};
    for (int axis = 0; axis < 3; ++axis)
        if (!std::isfinite(lows[axis]) || !std::isfinite(highs[axis]) || !std::isfinite(highs[axis] - lows[axis]) ||
            lows[axis] > highs[axis])
            return false;
    return true;
}

VDCell* addVirtualBall(zq_dList<BallGenerator>& balls, zq_dList<VDCell>& cells, const zq_Point3D& centre,
                       double radius, int index)
{
    BallGenerator* ball = balls.addHead(BallGenerator(Sphere(centre, radius), index, nullptr, -1));
    VDCell* cell = cells.addHead(VDCell(index, ball));
    ball->cell = cell;
    return cell;
}

} // namespace

VDFace* buildFallbackBox(zq_dList<BallGenerator>& balls, zq_dList<VDCell>& cells, zq_dList<VDFace>& faces,
                         zq_dList<VDLoop>& loops, zq_Point3D& boundingMin, zq_Point3D& boundingMax)
{
    if (!isFiniteOrderedBox(boundingMin, boundingMax))
        return nullptr;
    zq_Point3D extent = boundingMax - boundingMin;
    double g = std::max(extent.x, std::max(extent.y, extent.z));
    if (!(g > 0.0))
        g = 1.0;
    zq_Point3D middle = 0.5 * (boundingMin + boundingMax);
    zq_Point3D half(boxHalfWidth * g, boxHalfWidth * g, boxHalfHeight * g);
    boundingMin = middle - half;
    boundingMax = middle + half;

    zq_Point3D offset(0.0, 0.0, boxHalfHeight * g);
    VDCell* lower = addVirtualBall(balls, cells, middle - offset, virtualBallRadius * g, fallbackLowerBallIndex);
    VDCell* upper = addVirtualBall(balls, cells, middle + offset, virtualBallRadius * g, fallbackUpperBallIndex);

    VDFace* face = faces.add(VDFace(faces.size, upper, lower));
    upper->faces.add(face);
    lower->faces.add(face);
    VDLoop* loop = loops.add(VDLoop(loops.size, face, true));
    face->loops.add(loop);
    return face;
}

} // namespace GeometryTier
} // namespace Q
