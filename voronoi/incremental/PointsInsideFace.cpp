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

// The unit axis from the first ball of the face to the second; false when a cell has no ball or one
// ball holds the other (no surface between them).
bool axisOfFace(const VFaceCore& face, zq_Point3D& axis)
{
    const BallGeneratorCore* a = ballOfCell(face.getFirstCell());
    const BallGeneratorCore* b = ballOfCell(face.getSecondCell());
    if (a == nullptr || b == nullptr) {
        return false;
    }
    axis = b->getBall().centre - a->getBall().centre;
    if (axis.magnitude() <= std::fabs(a->getBall().radius - b->getBall().radius)) {
        return false;
    }
    axis.normalize();
    return true;
}

struct Outline {
    std::vector<double> us;
    std::vector<double> vs;
};

// The number of outlines that wind around (u, v).
int countWindingAround(const std::vector<Outline>& outlines, double u, double v)
{
    int around = 0;
    for (const Outline& o : outlines) {
        around += windsAround(o.us, o.vs, u, v) ? 1 : 0;
    }
    return around;
}

// A point just off the outline, inside an odd number of the outlines (on the side of the faces), and the
// outlines around it; false when no segment of the outline gives one side inside and the other not.
bool outlinesAroundFaceSide(const std::vector<Outline>& outlines, std::size_t k, std::vector<bool>& around)
{
    const Outline& o = outlines[k];
    const std::size_t n = o.us.size();
    std::vector<std::pair<double, std::size_t>> segments;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const double length = std::hypot(o.us[j] - o.us[i], o.vs[j] - o.vs[i]);
        if (length > 0.0) {
            segments.push_back({length, i});
        }
    }
    // The longest segments first: a point off one of them is least likely to fall across another loop.
    std::sort(segments.begin(), segments.end(),
              [](const std::pair<double, std::size_t>& a, const std::pair<double, std::size_t>& b) {
                  return a.first > b.first || (a.first == b.first && a.second < b.second);
              });
    const std::size_t tried = std::min<std::size_t>(segments.size(), 8);
    for (std::size_t s = 0; s < tried; ++s) {
        const std::size_t i = segments[s].second;
        const std::size_t j = (i + 1) % n;
        const double du = o.us[j] - o.us[i];
        const double dv = o.vs[j] - o.vs[i];
        const double offset = 1e-4;  // of the segment's length, across it
        const double mu = 0.5 * (o.us[i] + o.us[j]);
        const double mv = 0.5 * (o.vs[i] + o.vs[j]);
        const double sides[2][2] = {{mu - offset * dv, mv + offset * du}, {mu + offset * dv, mv - offset * du}};
        const bool odd[2] = {countWindingAround(outlines, sides[0][0], sides[0][1]) % 2 == 1,
                             countWindingAround(outlines, sides[1][0], sides[1][1]) % 2 == 1};
        if (odd[0] == odd[1]) {
            continue;
        }
        const double* side = odd[0] ? sides[0] : sides[1];
        around.clear();
        for (const Outline& other : outlines) {
            around.push_back(windsAround(other.us, other.vs, side[0], side[1]));
        }
        return true;
    }
    return false;
}

}  // namespace

int countPointsInsideFace(const VFaceCore& face, const std::vector<zq_Point3D>& points)
{
    zq_Point3D axis;
    if (!axisOfFace(face, axis)) {
        return -1;
    }
    const AxisView view(axis);
    std::vector<Outline> outlines;
    bool whole = true;
    face.visitLoopsInQueryOrder([&](PLoop* loop) {
        outlines.emplace_back();
        whole = whole && loopOutline(loop, view, outlines.back().us, outlines.back().vs);
    });
    if (!whole || outlines.empty()) {
        return -1;
    }
    int inside = 0;
    for (const zq_Point3D& p : points) {
        double u = 0.0;
        double v = 0.0;
        view.project(p, u, v);
        inside += countWindingAround(outlines, u, v) % 2;
    }
    return inside;
}

bool loopsAroundSidesOfLoops(const std::vector<const VFaceCore*>& faces, std::vector<const PLoop*>& loops,
                             std::vector<std::vector<bool>>& around)
{
    loops.clear();
    around.clear();
    zq_Point3D axis;
    if (faces.empty() || !axisOfFace(*faces.front(), axis)) {
        return false;
    }
    const AxisView view(axis);
    std::vector<Outline> outlines;
    bool whole = true;
    for (const VFaceCore* face : faces) {
        face->visitLoopsInQueryOrder([&](PLoop* loop) {
            loops.push_back(loop);
            outlines.emplace_back();
            whole = whole && loopOutline(loop, view, outlines.back().us, outlines.back().vs);
        });
    }
    if (!whole) {
        return false;
    }
    around.resize(loops.size());
    for (std::size_t k = 0; k < loops.size(); ++k) {
        if (!outlinesAroundFaceSide(outlines, k, around[k])) {
            around[k].clear();
        }
    }
    return true;
}

}  // namespace GeometryTier
}  // namespace Q
