// A Voronoi edge sampled as a chain of spheres tangent to its three balls, at evenly spaced
// parameters of the rational quadratic curves that draw its arcs.
#include "voronoi/edgegeometry/EdgeFrame.h"

#include <algorithm>

namespace Q {
namespace GeometryTier {

namespace {

// Intervals of the curve parameter per sampled arc: 21 samples. An arc split in two gets half of
// them on each part.
const int SAMPLE_INTERVALS = 20;

Sphere sampleAt(const EdgeFrame& frame, const zq_Point3D& p) { return Sphere(p, frame.balls[0].distanceToPoint(p)); }

// Samples at t = i / intervals for i = first, ..., last (downwards when last < first).
void appendSamples(const EdgeFrame& frame, const zq_RBzCurve3D& curve, int intervals, int first, int last,
                   std::vector<Sphere>& out)
{
    const int step = last < first ? -1 : 1;
    for (int i = first;; i += step) {
        out.push_back(sampleAt(frame, curve.evaluateRationalPoint(double(i) / intervals)));
        if (i == last)
            break;
    }
}

bool allFinite(std::vector<Sphere>::const_iterator begin, std::vector<Sphere>::const_iterator end)
{
    return std::all_of(begin, end, [](const Sphere& s) { return isFinite(s); });
}

} // namespace

void EdgeFrame::sampleEdge(const zq_Point3D& p0, const zq_Point3D& p2, std::vector<Sphere>& out) const
{
    if (!isFinite(p0) || !isFinite(p2))
        return;
    if (p0 == p2) {
        out.push_back(sampleAt(*this, p0));
        return;
    }
    const std::size_t start = out.size();
    zq_RBzCurve3D curve(2);
    if (conicArc(p0, p2, curve)) {
        appendSamples(*this, curve, SAMPLE_INTERVALS, 0, SAMPLE_INTERVALS, out);
    } else {
        // Parallel end tangents (only an arc with a middle point has them): the two halves, each
        // drawn on its own.
        zq_Point3D m;
        arcMiddlePoint(p0, p2, m);
        const int half = SAMPLE_INTERVALS / 2;
        conicArc(p0, m, curve);
        appendSamples(*this, curve, half, 0, half, out);
        conicArc(m, p2, curve);
        appendSamples(*this, curve, half, 1, half, out);
    }
    if (!allFinite(out.begin() + start, out.end())) {
        out.resize(start);
        zq_RBzCurve3D chord(2);
        chord.controlPoints = {p0, (p0 + p2) / 2, p2};
        appendSamples(*this, chord, SAMPLE_INTERVALS, 0, SAMPLE_INTERVALS, out);
    }
}

void EdgeFrame::sampleClosedEdge(std::vector<Sphere>& out) const
{
    zq_RBzCurve3D curve(2);
    if (!closedEdgeArc(curve))
        return;
    const std::size_t start = out.size();
    appendSamples(*this, curve, SAMPLE_INTERVALS, 0, SAMPLE_INTERVALS, out);
    // A negative middle weight draws the rest of the same conic between the same ends.
    curve.weights[1] = -curve.weights[1];
    appendSamples(*this, curve, SAMPLE_INTERVALS, SAMPLE_INTERVALS, 0, out);
    if (!allFinite(out.begin() + start, out.end()))
        out.resize(start);
}

} // namespace GeometryTier
} // namespace Q
