// Points inside a face, by the winding of its loops seen along the line of its two balls' centres.
#include "voronoi/incremental/PointsInsideFace.h"

#include <algorithm>
#include <cmath>

#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/topology/VCellCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

namespace {

// Coordinates in the plane across the axis (any two unit vectors orthogonal to it and to each other).
struct AxisView {
    zq_Point3D first;
    zq_Point3D second;

    explicit AxisView(const zq_Point3D& axis)
    {
        const zq_Point3D helper = std::fabs(axis.x) < 0.6 ? zq_Point3D(1, 0, 0) : zq_Point3D(0, 1, 0);
        first = crossProduct(axis, helper);
        first.normalize();
        second = crossProduct(axis, first);
        second.normalize();
    }
    void project(const zq_Point3D& p, double& u, double& v) const
    {
        u = dotProduct(p, first);
        v = dotProduct(p, second);
    }
};

// The points of the edge from its start to its end (a closed edge once round).
void sampleEdge(const Edge* edge, std::vector<zq_Point3D>& out)
{
    std::vector<Sphere> samples;
    EdgeFrame frame;
    const bool oriented = frame.setFromEdge(*edge);
    if (edge->isClosed()) {
        frame.sampleClosedEdge(samples);
    } else {
        const zq_Point3D& start = asVertex(edge->getStartVertex())->getTangentSphere().centre;
        const zq_Point3D& end = asVertex(edge->getEndVertex())->getTangentSphere().centre;
        if (oriented && !touchesFarVertex(edge)) {
            frame.sampleEdge(start, end, samples);
        }
        if (samples.empty()) {
            out.push_back(start);
            out.push_back(end);
            return;
        }
    }
    for (const Sphere& s : samples) {
        out.push_back(s.centre);
    }
}

// The boundary of the loop in loop order, seen along the axis.
bool loopOutline(const PLoop* loop, const AxisView& view, std::vector<double>& us, std::vector<double>& vs)
{
    us.clear();
    vs.clear();
    std::vector<zq_Point3D> points;
    return visitLoop(loop, [&](PPartialEdge* x) {
        points.clear();
        sampleEdge(asEdge(x->getEdge()), points);
        if (!x->getOrientation()) {
            std::reverse(points.begin(), points.end());
        }
        for (const zq_Point3D& p : points) {
            double u = 0.0;
            double v = 0.0;
            view.project(p, u, v);
            us.push_back(u);
            vs.push_back(v);
        }
    });
}

// Whether the closed polygon winds around (u, v) (a winding number other than 0).
bool windsAround(const std::vector<double>& us, const std::vector<double>& vs, double u, double v)
{
    const double pi = std::acos(-1.0);
    double turned = 0.0;
    const std::size_t n = us.size();
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const double a = std::atan2(vs[i] - v, us[i] - u);
        const double b = std::atan2(vs[j] - v, us[j] - u);
        double step = b - a;
        if (step > pi) {
            step -= 2.0 * pi;
        } else if (step < -pi) {
            step += 2.0 * pi;
        }
        turned += step;
    }
    return std::fabs(turned) > pi;
}

int countPointsInsideLoops(const VFaceCore& face, bool outerLoopOnly, const std::vector<zq_Point3D>& points)
{
    const BallGeneratorCore* a = ballOfCell(face.getFirstCell());
    const BallGeneratorCore* b = ballOfCell(face.getSecondCell());
    if (a == nullptr || b == nullptr) {
        return -1;
    }
    zq_Point3D axis = b->getBall().centre - a->getBall().centre;
    if (axis.magnitude() <= std::fabs(a->getBall().radius - b->getBall().radius)) {
        return -1;  // one ball holds the other: no surface between them
    }
    axis.normalize();
    const AxisView view(axis);
    std::vector<std::vector<double>> us;
    std::vector<std::vector<double>> vs;
    bool whole = true;
    face.visitLoopsInQueryOrder([&](PLoop* loop) {
        if (outerLoopOnly && loop != face.getOuterLoop()) {
            return;
        }
        us.emplace_back();
        vs.emplace_back();
        whole = whole && loopOutline(loop, view, us.back(), vs.back());
    });
    if (!whole || us.empty()) {
        return -1;
    }
    int inside = 0;
    for (const zq_Point3D& p : points) {
        double u = 0.0;
        double v = 0.0;
        view.project(p, u, v);
        int around = 0;
        for (std::size_t k = 0; k < us.size(); ++k) {
            around += windsAround(us[k], vs[k], u, v) ? 1 : 0;
        }
        inside += around % 2;
    }
    return inside;
}

}  // namespace

int countPointsInsideFace(const VFaceCore& face, const std::vector<zq_Point3D>& points)
{
    return countPointsInsideLoops(face, false, points);
}

int countPointsInsideOuterLoop(const VFaceCore& face, const std::vector<zq_Point3D>& points)
{
    return countPointsInsideLoops(face, true, points);
}

}  // namespace GeometryTier
}  // namespace Q
