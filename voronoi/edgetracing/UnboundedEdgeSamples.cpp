// Points of an unbounded edge: the edge's open conic is walked as one line through its apex by the
// radius of its tangent spheres, in steps that double out towards the end at infinity.
#include "voronoi/edgetracing/UnboundedEdgeSamples.h"

#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/edgetracing/EdgeClipping.h"
#include "voronoi/edgetracing/VDVertex.h"

#include <algorithm>
#include <cmath>

namespace Q {
namespace GeometryTier {

namespace {

// An open conic seen as one line through its apex (the tangent sphere in the centres' plane): a point
// at parameter s has the tangent radius of the apex plus |s| and lies on the positive side of the
// centres' plane for s > 0, on the negative side for s < 0.
class OpenConicLine {
public:
    explicit OpenConicLine(const Sphere ringBalls[3]) : frame(ringBalls[0], ringBalls[1], ringBalls[2])
    {
        open = (frame.type == EdgeFrame::STRAIGHT || frame.type == EdgeFrame::ONE_SIDED) &&
               !frame.tangentSpheres.empty();
        if (open)
            apex = frame.tangentSpheres.front();
    }

    bool isOpen() const { return open; }
    double parameterOf(const VDVertex& vertex) const
    {
        const double beyondApex = std::max(vertex.sphere.radius - apex.radius, 0.0);
        return sideOfCentrePlane(vertex.sphere.centre) < 0.0 ? -beyondApex : beyondApex;
    }
    // The tangent spheres of one radius come ordered by their side of the centres' plane: the
    // negative side's first.
    bool pointAt(double s, zq_Point3D& point) const
    {
        if (s == 0.0) {
            point = apex.centre;
            return true;
        }
        std::vector<Sphere> found;
        frame.pointsAtRadius(found, apex.radius + std::fabs(s));
        if (found.empty())
            return false;
        const zq_Point3D& centre = s < 0.0 ? found.front().centre : found.back().centre;
        if (!isFinite(centre) || (sideOfCentrePlane(centre) < 0.0) != (s < 0.0))
            return false;
        point = centre;
        return true;
    }

private:
    double sideOfCentrePlane(const zq_Point3D& p) const
    {
        return dotProduct(frame.centrePlane.getNormal(), p) - frame.centrePlane.d;
    }

    EdgeFrame frame;
    Sphere apex;
    bool open = false;
};

// The points beyond the parameter `from`, going out in the direction of `sign` in steps that double,
// up to the first one far enough; false when none is within the steps allowed.
bool sampleOutwards(const OpenConicLine& line, double from, double sign,
                    const std::function<bool(const zq_Point3D&)>& farEnough, std::vector<zq_Point3D>& out)
{
    // Doubling from the first step reaches beyond any box of finite coordinates long before the limit.
    const int stepLimit = 200;
    const double firstStep = 0.1;
    double step = firstStep;
    for (int k = 0; k < stepLimit; ++k, step *= 2.0) {
        zq_Point3D point;
        if (!line.pointAt(from + sign * step, point))
            return false;
        out.push_back(point);
        if (farEnough(point))
            return true;
    }
    return false;
}

} // namespace

bool sampleEdgeOutToInfinity(const VDEdge& edge, const std::function<bool(const zq_Point3D&)>& farEnough,
                             std::vector<zq_Point3D>& out)
{
    if (edge.atInfinity != 0 || edge.start == nullptr || edge.end == nullptr)
        return false;
    const bool startAtInfinity = edge.start->atInfinity == 1;
    const bool endAtInfinity = edge.end->atInfinity == 1;
    Sphere balls[3];
    if ((!startAtInfinity && !endAtInfinity) || !ballsAroundEdge(edge, balls))
        return false;
    // Clipping puts an end at infinity on the positive side of the plane of the ring's balls, and the
    // start's on the positive side of the plane of the balls reversed: the edge runs from negative
    // parameters to positive ones.
    const OpenConicLine line(balls);
    if (!line.isOpen())
        return false;
    const double low = startAtInfinity ? std::min(0.0, endAtInfinity ? 0.0 : line.parameterOf(*edge.end))
                                       : line.parameterOf(*edge.start);
    const double high = endAtInfinity ? std::max(0.0, startAtInfinity ? 0.0 : line.parameterOf(*edge.start))
                                      : line.parameterOf(*edge.end);
    if (!(low <= high))
        return false;
    std::vector<zq_Point3D> points;
    if (startAtInfinity) {
        if (!sampleOutwards(line, low, -1.0, farEnough, points))
            return false;
        std::reverse(points.begin(), points.end());
    }
    const int middleSteps = 20;
    for (int k = 0; k <= middleSteps; ++k) {
        const double s = low + (high - low) * k / middleSteps;
        zq_Point3D point;
        if (!line.pointAt(k == middleSteps ? high : s, point))
            return false;
        points.push_back(point);
        if (low == high)
            break;
    }
    if (endAtInfinity && !sampleOutwards(line, high, 1.0, farEnough, points))
        return false;
    if (!startAtInfinity)
        points.front() = edge.start->sphere.centre;
    if (!endAtInfinity)
        points.back() = edge.end->sphere.centre;
    out.insert(out.end(), points.begin(), points.end());
    return true;
}

} // namespace GeometryTier
} // namespace Q
