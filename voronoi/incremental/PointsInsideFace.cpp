// Points inside a face, by the winding of its loops seen along the line of its two balls' centres.
#include "voronoi/incremental/PointsInsideFace.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/AxisView.h"
#include "voronoi/cores/BallGeneratorCore.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/incremental/IncrementalTopology.h"
#include "voronoi/topology/VCellCore.h"

namespace Q {
namespace GeometryTier {

using namespace CoreTier;
using namespace IncrementalTopology;

namespace {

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
bool loopOutline(const PLoop* loop, const AxisView& view, AxisOutline& outline)
{
    outline.clear();
    std::vector<zq_Point3D> points;
    return visitLoop(loop, [&](PPartialEdge* x) {
        points.clear();
        sampleEdge(asEdge(x->getEdge()), points);
        if (!x->getOrientation()) {
            std::reverse(points.begin(), points.end());
        }
        for (const zq_Point3D& p : points) {
            outline.push_back(view.project(p));
        }
    });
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

// The number of outlines that wind around the point.
int countWindingAround(const std::vector<AxisOutline>& outlines, const std::array<double, 2>& point)
{
    int around = 0;
    for (const AxisOutline& o : outlines) {
        around += windsAround(o, point) ? 1 : 0;
    }
    return around;
}

// A point just off the outline, inside an odd number of the outlines (on the side of the faces), and the
// outlines around it; false when no segment of the outline gives one side inside and the other not.
bool outlinesAroundFaceSide(const std::vector<AxisOutline>& outlines, std::size_t k, std::vector<bool>& around)
{
    const AxisOutline& o = outlines[k];
    const std::size_t n = o.size();
    std::vector<std::pair<double, std::size_t>> segments;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = (i + 1) % n;
        const double length = std::hypot(o[j][0] - o[i][0], o[j][1] - o[i][1]);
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
        const double du = o[j][0] - o[i][0];
        const double dv = o[j][1] - o[i][1];
        const double offset = 1e-4;  // of the segment's length, across it
        const double mu = 0.5 * (o[i][0] + o[j][0]);
        const double mv = 0.5 * (o[i][1] + o[j][1]);
        const std::array<double, 2> sides[2] = {{mu - offset * dv, mv + offset * du},
                                                {mu + offset * dv, mv - offset * du}};
        const bool odd[2] = {countWindingAround(outlines, sides[0]) % 2 == 1,
                             countWindingAround(outlines, sides[1]) % 2 == 1};
        if (odd[0] == odd[1]) {
            continue;
        }
        const std::array<double, 2>& side = odd[0] ? sides[0] : sides[1];
        around.clear();
        for (const AxisOutline& other : outlines) {
            around.push_back(windsAround(other, side));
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
    std::vector<AxisOutline> outlines;
    bool whole = true;
    face.visitLoopsInQueryOrder([&](PLoop* loop) {
        outlines.emplace_back();
        whole = whole && loopOutline(loop, view, outlines.back());
    });
    if (!whole || outlines.empty()) {
        return -1;
    }
    int inside = 0;
    for (const zq_Point3D& p : points) {
        inside += countWindingAround(outlines, view.project(p)) % 2;
    }
    return inside;
}

bool loopsAroundSidesOfLoops(const std::vector<const VFaceCore*>& faces, std::vector<PLoop*>& loops,
                             std::vector<std::vector<bool>>& around)
{
    loops.clear();
    around.clear();
    zq_Point3D axis;
    if (faces.empty() || !axisOfFace(*faces.front(), axis)) {
        return false;
    }
    const AxisView view(axis);
    std::vector<AxisOutline> outlines;
    bool whole = true;
    for (const VFaceCore* face : faces) {
        face->visitLoopsInQueryOrder([&](PLoop* loop) {
            loops.push_back(loop);
            outlines.emplace_back();
            whole = whole && loopOutline(loop, view, outlines.back());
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
