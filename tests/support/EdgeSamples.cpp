// Ordered samples of a Voronoi edge by the radius of its tangent spheres (or, for a circle, by
// angle), and fourth balls that cut arcs out of it.
#include "support/EdgeSamples.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "foundation/SpheresOfRadiusTangentTo3Spheres.h"

using Q::GeometryTier::EdgeFrame;

const std::vector<BallTriple> EDGE_FRAME_TRIPLES = {
    {"straight, unit balls", {Sphere(0, 0, 0, 1), Sphere(2, 0, 0, 1), Sphere(1, 2, 0, 1)}, EdgeFrame::STRAIGHT},
    {"straight, tilted", {Sphere(1, 2, 3, 1.4), Sphere(3, 1, 2, 1.4), Sphere(2, 4, 1, 1.4)}, EdgeFrame::STRAIGHT},
    {"one-sided, overlapping (rho < 0)",
     {Sphere(0, 0, 0, 1.7), Sphere(1.5, 0, 0, 1.5), Sphere(0.7, 1.3, 0, 1.6)},
     EdgeFrame::ONE_SIDED},
    {"one-sided, apart (rho > 0)", {Sphere(0, 0, 0, 1), Sphere(4, 0, 0, 1.5), Sphere(1, 3.5, 0, 0.5)}, EdgeFrame::ONE_SIDED},
    {"one-sided, tilted", {Sphere(0.3, -1, 2, 1.8), Sphere(2.1, 0.4, 1.2, 1.5), Sphere(0.1, 1.2, 3.1, 1.2)},
     EdgeFrame::ONE_SIDED},
    {"circle, collinear centres", {Sphere(0, 0, 0, 1), Sphere(3, 0, 0, 0.2), Sphere(6, 0, 0, 1)}, EdgeFrame::CIRCLE},
    {"ellipse, overlapping", {Sphere(0, 0, 0, 2.23), Sphere(3.49, 0, 0, 2.16), Sphere(1.68, 0.48, 0, 0.65)},
     EdgeFrame::ELLIPSE},
    {"ellipse, apart", {Sphere(0, 0, 0, 2.01), Sphere(3.78, 0, 0, 1.3), Sphere(2.71, 0.32, 0, 0.51)}, EdgeFrame::ELLIPSE},
    {"ellipse, turned", {Sphere(1, 2, 3, 2.01), Sphere(1, 5.78, 3, 1.3), Sphere(1, 4.71, 3.32, 0.51)}, EdgeFrame::ELLIPSE},
};

namespace {

const double PI = 4 * std::atan(1.0);
// Radii tried for the fourth balls, beyond the tangent sphere's own radius when that is negative:
// the first for which the two balls cut off exactly the arc is used.
const double FOURTH_BALL_RADII[] = {0.1, 0.3, 1, 3, 10, 30};
// Samples closer than this to a vertex are not judged.
const double NEAR_VERTEX = 0.05;
// An arc qualifies only when this many of its own samples are judged (and found free).
const int MIN_JUDGED_INSIDE = 3;

double spread(const Sphere balls[3])
{
    return std::max({balls[0].centre.distance(balls[1].centre), balls[0].centre.distance(balls[2].centre),
                     balls[1].centre.distance(balls[2].centre)});
}

// The two spheres of radius R, the one below the centres' plane first; false unless two.
bool mirrorPair(const EdgeFrame& frame, double R, EdgeSample pair[2])
{
    Sphere out[2];
    if (computeSpheresOfRadiusTangentTo3Spheres(R, frame.balls, out) != 2)
        return false;
    const zq_Point3D n = frame.centrePlane.getNormal();
    const bool swap = dotProduct(n, out[0].centre) > dotProduct(n, out[1].centre);
    pair[0] = {out[swap ? 1 : 0].centre, R};
    pair[1] = {out[swap ? 0 : 1].centre, R};
    return true;
}

// Angles, from the direction in which the edge goes on behind the vertex, at which the fourth ball
// touches the vertex's tangent sphere. Beyond a right angle the ball leans forward: whether it
// then still ends the edge behind the vertex depends on the three balls, not on that lean alone.
const double LEANS[] = {0, 1.2, 1.5, 1.7, 1.9};

// A ball touching the vertex's tangent sphere in a direction leaning from "behind" by `lean`,
// turned towards the centres' plane normal.
Sphere fourthBall(const EdgeFrame& frame, const EdgeSample& vertex, const zq_Point3D& behind, double lean, double size)
{
    zq_Point3D g = frame.tangentDirectionAt(vertex.point);
    if (dotProduct(g, behind - vertex.point) < 0)
        g = -1.0 * g;
    zq_Point3D side;
    for (const zq_Point3D& candidate : {frame.centrePlane.getNormal(), frame.edgePlane.getNormal()}) {
        side = candidate - dotProduct(candidate, g) * g;
        if (side.magnitude() > 0.1)
            break;
    }
    side = side.getUnitVector();
    const zq_Point3D contact = std::cos(lean) * g + std::sin(lean) * side;
    const double radius = size + std::max(0.0, -vertex.radius);
    return Sphere(vertex.point + (vertex.radius + radius) * contact, radius);
}

} // namespace

double arcEndTolerance(const Sphere balls[3]) { return 1e-6 * std::max(1.0, spread(balls)); }

zq_Point3D alongEdge(const EdgeFrame& frame, const zq_Point3D& p, double length)
{
    zq_Point3D t = frame.tangentDirectionAt(p);
    if (dotProduct(crossProduct(p - frame.centrePoint, t), frame.edgePlane.getNormal()) < 0)
        t = -1.0 * t;
    return p + length * t;
}

bool EdgeArcFixture::isFree(const EdgeSample& q) const
{
    for (const Sphere* ball : {&startBall, &endBall})
        if (q.point.distance(ball->centre) - ball->radius < q.radius)
            return false;
    return true;
}

bool EdgeArcFixture::isNearAVertex(const EdgeSample& q) const
{
    return q.point.distance(start.point) < NEAR_VERTEX || q.point.distance(end.point) < NEAR_VERTEX;
}

std::vector<EdgeSample> sampleEdgeInOrder(const EdgeFrame& frame, int perSide)
{
    std::vector<EdgeSample> samples;
    if (frame.tangentSpheres.empty())
        return samples;
    const Sphere& first = frame.tangentSpheres[0];
    if (frame.type == EdgeFrame::CIRCLE) {
        const zq_Point3D a = (first.centre - frame.centrePoint).getUnitVector();
        const zq_Point3D b = crossProduct(frame.edgePlane.getNormal(), a);
        const double r = first.centre.distance(frame.centrePoint);
        for (int k = 0; k < 2 * perSide; ++k) {
            const double angle = PI * k / perSide;
            samples.push_back({frame.centrePoint + r * (std::cos(angle) * a + std::sin(angle) * b), first.radius});
        }
        return samples;
    }
    std::vector<EdgeSample> lower;
    std::vector<EdgeSample> upper;
    if (frame.type == EdgeFrame::ELLIPSE) {
        const double low = frame.tangentSpheres[0].radius, high = frame.tangentSpheres[1].radius;
        for (int k = 1; k < perSide; ++k) {
            const double R = low + (high - low) * (1 - std::cos(PI * k / perSide)) / 2;
            EdgeSample pair[2];
            if (mirrorPair(frame, R, pair)) {
                lower.push_back(pair[0]);
                upper.push_back(pair[1]);
            }
        }
        // Once around: the lower side from the small sphere to the large one, back on the upper.
        samples.push_back({frame.tangentSpheres[0].centre, low});
        samples.insert(samples.end(), lower.begin(), lower.end());
        samples.push_back({frame.tangentSpheres[1].centre, high});
        samples.insert(samples.end(), upper.rbegin(), upper.rend());
        return samples;
    }
    const double span = 3 * spread(frame.balls);
    for (int k = 1; k <= perSide; ++k) {
        const double s = double(k) / perSide;
        EdgeSample pair[2];
        if (mirrorPair(frame, first.radius + span * s * s, pair)) {
            lower.push_back(pair[0]);
            upper.push_back(pair[1]);
        }
    }
    samples.insert(samples.end(), lower.rbegin(), lower.rend());
    samples.push_back({first.centre, first.radius});
    samples.insert(samples.end(), upper.begin(), upper.end());
    return samples;
}

std::vector<EdgeArcFixture> makeEdgeArcFixtures(const EdgeFrame& frame, const std::vector<EdgeSample>& samples)
{
    std::vector<EdgeArcFixture> fixtures;
    const int n = int(samples.size());
    const bool closed = frame.type == EdgeFrame::CIRCLE || frame.type == EdgeFrame::ELLIPSE;
    struct Candidate {
        const char* name;
        int start, end, step;
    };
    std::vector<Candidate> candidates = {{"forward", n / 5, 3 * n / 5, 1},
                                         {"backward", 4 * n / 5, 2 * n / 5, -1},
                                         {"short forward", n / 2 - 3, n / 2 + 4, 1},
                                         {"short backward", n / 3 + 5, n / 3 - 2, -1}};
    if (closed) {
        candidates.push_back({"across the seam", 3 * n / 4, n / 4, 1});
        candidates.push_back({"across the seam backward", n / 6, 5 * n / 6, -1});
    }
    for (const Candidate& c : candidates)
      for (double lean : LEANS)
      for (double size : FOURTH_BALL_RADII) {
        EdgeArcFixture arc;
        arc.name = std::string(c.name) + ", lean " + std::to_string(lean) + ", size " + std::to_string(size);
        arc.start = samples[c.start];
        arc.end = samples[c.end];
        arc.startBall = fourthBall(frame, arc.start, samples[(c.start - c.step + n) % n].point, lean, size);
        arc.endBall = fourthBall(frame, arc.end, samples[(c.end + c.step + n) % n].point, lean, size);
        // Precondition: walking from start to end frees every sample, every other one is blocked.
        const int length = closed ? (((c.end - c.start) * c.step) % n + n) % n : (c.end - c.start) * c.step;
        bool exact = true;
        int judgedInside = 0;
        for (int i = 0; i < n && exact; ++i) {
            if (arc.isNearAVertex(samples[i]))
                continue;
            const int offset = closed ? (((i - c.start) * c.step) % n + n) % n : (i - c.start) * c.step;
            const bool inside = offset >= 0 && offset <= length;
            judgedInside += inside;
            exact = arc.isFree(samples[i]) == inside;
        }
        if (exact && judgedInside >= MIN_JUDGED_INSIDE) {
            fixtures.push_back(arc);
            break;
        }
      }
    EXPECT_GE(fixtures.size(), 2u) << "too few arcs qualify";
    return fixtures;
}
