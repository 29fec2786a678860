// The enclosure of a part of a one-sided or straight Voronoi edge: every tangent sphere sampled on the
// part lies inside it, on random ball triples and parts of every length; and no enclosure where the
// edge is not a branch along the forward direction.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "support/EdgeSamples.h"
#include "voronoi/edgegeometry/EdgeFrame.h"
#include "voronoi/edgetracing/EdgeArcEnclosure.h"

using Q::GeometryTier::EdgeFrame;
using Q::GeometryTier::EdgeArcEnclosure;

namespace {

// The normal follows the order of the balls: exchanging two of them turns it round. Centres on one
// line make the cross product zero, so no direction comes out of it.
zq_Point3D forwardOf(const Sphere balls[3])
{
    return crossProduct(balls[1].centre - balls[0].centre, balls[2].centre - balls[0].centre).getUnitVector();
}

// How far the sphere reaches beyond the enclosure (negative inside).
double protrusion(const Sphere& enclosure, const EdgeSample& s)
{
    // The point of the sample's sphere farthest from the enclosure's centre lies at the distance
    // between centres plus the sample's radius. With an enclosure of radius 5, a sphere of radius
    // 1 at distance 3 gives -1; zero means it touches from within.
    return s.point.distance(enclosure.centre) + s.radius - enclosure.radius;
}

} // namespace

TEST(EdgeArcEnclosure, HoldsEveryTangentSphereOfThePartBetweenItsEnds)
{
    std::mt19937 engine(17);
    std::uniform_real_distribution<double> coordinate(0.0, 6.0);
    std::uniform_real_distribution<double> radius(0.5, 2.5);
    int edges = 0;
    int enclosures = 0;
    for (int trial = 0; trial < 300; ++trial) {
        Sphere balls[3];
        // Points equidistant from three equal balls form a straight line, which independent random
        // radii would practically never give; trials 0, 5, 10 and so on supply that case.
        const bool equalRadii = trial % 5 == 0;
        const double shared = radius(engine);
        for (Sphere& ball : balls)
            ball = Sphere(coordinate(engine), coordinate(engine), coordinate(engine), equalRadii ? shared : radius(engine));
        const EdgeFrame frame(balls[0], balls[1], balls[2]);
        if (frame.type != EdgeFrame::ONE_SIDED && frame.type != EdgeFrame::STRAIGHT)
            continue;
        ++edges;
        const zq_Point3D forward = forwardOf(balls);
        std::vector<EdgeSample> samples = sampleEdgeInOrder(frame, 60);
        // Ordering by height along forward makes a larger index mean farther ahead, so each part
        // below runs from its start towards its end.
        std::sort(samples.begin(), samples.end(), [&forward](const EdgeSample& a, const EdgeSample& b) {
            return dotProduct(forward, a.point) < dotProduct(forward, b.point);
        });
        const Sphere* three[3] = {&balls[0], &balls[1], &balls[2]};
        // The strides keep the number of pairs down while mixing lengths: from sample 0 the parts
        // end at samples 1, 6, 11 and so on.
        for (std::size_t from = 0; from < samples.size(); from += 7) {
            for (std::size_t to = from + 1; to < samples.size(); to += 5) {
                Sphere enclosure;
                const Sphere start(samples[from].point, samples[from].radius);
                const Sphere end(samples[to].point, samples[to].radius);
                // A refusal is accepted here; the count of enclosures checked at the end keeps the
                // test from passing on refusals alone.
                if (!EdgeArcEnclosure(three, forward, start).enclose(end, enclosure))
                    continue;
                ++enclosures;
                // Both ends are included, and the bound has no tolerance, so the enclosure itself
                // must absorb the rounding.
                for (std::size_t k = from; k <= to; ++k)
                    ASSERT_LE(protrusion(enclosure, samples[k]), 0.0)
                        << "trial " << trial << ", part " << from << " to " << to << ", sample " << k;
            }
        }
    }
    EXPECT_GT(edges, 100);
    EXPECT_GT(enclosures, 1000);
}

TEST(EdgeArcEnclosure, NoneWhereTheEdgeIsNotABranchAlongForward)
{
    const Sphere onALine[3] = {Sphere(0, 0, 0, 1), Sphere(3, 0, 0, 1.5), Sphere(6, 0, 0, 1)};
    // These centres lie in the plane z = 0 with normal (0, 0, 1). From start to end the height
    // grows by 1.5; exchanged ends give -1.5.
    const Sphere spread[3] = {Sphere(0, 0, 0, 1), Sphere(4, 0, 0, 1.5), Sphere(0, 4, 0, 1)};
    const Sphere from(zq_Point3D(1.5, 1.5, 0.5), 1.0);
    const Sphere to(zq_Point3D(1.5, 1.5, 2.0), 1.5);
    struct Case {
        const char* name;
        const Sphere* balls;
        zq_Point3D forward;
        Sphere from;
        Sphere to;
    };
    const Case cases[] = {
        {"centres on a line", onALine, zq_Point3D(0, 0, 1), from, to},
        {"forward not normal to the centres' plane", spread, zq_Point3D(0, 0.6, 0.8), from, to},
        {"end behind the start", spread, zq_Point3D(0, 0, 1), to, from},
        {"no chord", spread, zq_Point3D(0, 0, 1), from, from},
    };
    for (const Case& c : cases) {
        const Sphere* three[3] = {&c.balls[0], &c.balls[1], &c.balls[2]};
        // The radius 7 is a marker: a refused call must leave it unchanged.
        Sphere enclosure(zq_Point3D(7, 7, 7), 7);
        EXPECT_FALSE(EdgeArcEnclosure(three, c.forward, c.from).enclose(c.to, enclosure)) << c.name;
        EXPECT_EQ(7.0, enclosure.radius) << c.name;
    }
}
