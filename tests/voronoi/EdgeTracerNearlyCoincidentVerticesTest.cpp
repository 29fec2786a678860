// Sites of six balls on one sphere, in three pairs across its centre, as the perturbation of the centres
// leaves them: the tangent spheres of the site's two ways of splitting lie far closer together than the
// perturbation (1e-11 rather than 1e-7), and the balls, not the closeness of the spheres, must decide
// which of them are vertices.
#include "support/DiagramAgainstReferences.h"
#include "support/EmptyTangentSpheres.h"
#include "support/TracedVoronoiVertices.h"
#include "support/TracerPerturbationForTesting.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <map>
#include <string>
#include <vector>

using Q::CoreTier::BallSetVoronoiDiagramCore;
using Q::GeometryTier::gateTieTolerance;
namespace TracerState = Q::GeometryTier::TracerState;

namespace {

const double latticeRadius = 1.7;
// A traced vertex is tangent to its four balls and no other ball reaches into it by more than this: far
// below how far the spheres of the other split lie from it and how deep a ball reaches into them.
const double strictTolerance = 1e-12;
// The spheres of the split the balls rule out lie within the tie tolerance of candidate spheres (1e-10)
// of the vertices, and balls reach into them by less than this.
const double shallowOverlap = 1e-9;

struct SiteCase {
    const char* name;
    std::vector<std::array<double, 3>> centres;
};

// The balls within 4 of the site's centre, taken from the lattices of the lattice tests (equal radii 1.7)
// after the perturbation of their seed, and moved to put the centre at the origin.
const SiteCase sites[] = {
    {"six-membered ring of the diamond lattice (constant 6)",
     {{-0.74999910700301164, -3.7499994735678648, 0.75000025752921395},
      {-0.74999976690335757, -0.74999945486966535, -2.2499991877289585},
      {-2.2499999397556483, 0.75000032621417922, -0.74999925630595854},
      {-2.2499992414722101, -2.2499992080240325, 2.2500008863644521},
      {-3.7499991016321941, -0.74999963561218497, 0.75000046109762764},
      {-0.74999919704912266, 2.2500002558370156, 0.75000069134819469},
      {-0.74999918356925477, -0.74999990882484191, 3.7500007402638822},
      {0.75000097689364509, 0.75000089787246971, -3.7499990297617192},
      {2.2500007996999685, 2.2500008050619069, -2.2499995348172614},
      {0.75000057552699317, -2.2499995591093755, -0.7499997596343686},
      {3.750000043970994, 0.75000014112133329, -0.74999962267079567},
      {0.75000078351942356, 0.7500008132367757, 2.2500004289370885},
      {2.2500007158237132, -0.74999936511677845, 0.75000026824601207},
      {0.75000007501422594, 3.7500000977367414, -0.74999972593334796}}},
    {"tetrahedral hole of the fcc lattice (constant 4) with its octahedral neighbours",
     {{-2.999999784766425, -0.99999998233342069, -0.99999986947922537},
      {-2.9999998485933705, 1.0000008565916332, 1.0000000902646669},
      {-0.99999942792720375, -2.9999991401705923, -0.99999912837576943},
      {1.0000009908221763, -2.9999997969596564, 1.0000005205026845},
      {-0.9999991552140628, -0.99999979464786648, -2.999999808405839},
      {1.0000007864219036, 1.0000009169803512, -2.9999992550013346},
      {1.000000026343173, -0.9999995209884851, -0.99999996388216061},
      {-0.99999973641045159, 1.000000524729586, -0.99999943713417494},
      {-0.99999976875963625, -0.99999942152235022, 1.0000008626724792},
      {1.0000008871292501, 1.0000005808211334, 1.000000072409108},
      {1.0000009294126038, -0.99999923129954027, 3.0000002134333954},
      {-0.9999996997589129, 1.000000741619008, 3.0000001744699212},
      {1.000000728095543, 3.0000007571438552, -0.99999999206708523},
      {-0.99999984978661871, 3.0000001899662365, 1.0000008580546904},
      {3.0000002289640193, 1.0000005007744051, -0.99999914046863836},
      {3.0000004692144415, -0.99999949116791242, 1.0000003160473199}}},
};

std::vector<Sphere> ballsOf(const SiteCase& site)
{
    std::vector<Sphere> balls;
    for (const std::array<double, 3>& c : site.centres)
        balls.push_back(Sphere(c[0], c[1], c[2], latticeRadius));
    return balls;
}

// The tangent spheres of four balls that lie within the tie tolerance of a traced vertex and that some ball
// reaches into, though only just: the vertices of the split the balls rule out.
int countSpheresOfTheOtherSplit(const std::vector<Sphere>& balls, const std::vector<TracedVertex>& traced)
{
    int count = 0;
    for (const auto& [quadruple, sphere] : findEmptyTangentSpheres(balls, shallowOverlap)) {
        if (largestOverlap(balls, quadruple, sphere) <= strictTolerance)
            continue;
        bool near = false;
        for (const TracedVertex& vertex : traced)
            near = near || vertex.sphere.centre.distance(sphere.centre) <= gateTieTolerance;
        count += near ? 1 : 0;
    }
    return count;
}

} // namespace

// Without a perturbation of their own (the balls are placed as it left them), each site builds in its
// first attempt into a valid diagram whose vertices are exactly the tangent spheres that no ball reaches
// into, with no tolerance beyond rounding (spheres of radius up to 10; larger ones of the balls on the
// outside are nearly flat, and their vertices lie at infinity). Taken as one vertex split by the local tetrahedralization, or
// with a ball that reaches into a sphere by less than 1e-10 left unseen there, a site came out as two
// splits that do not fit together, and every attempt gave up.
TEST(EdgeTracerNearlyCoincidentVertices, SitesSplitAsTheirBallsRule)
{
    PerturbationGuard unperturbed(1u, 0.0);
    for (const SiteCase& site : sites) {
        SCOPED_TRACE(site.name);
        const std::vector<Sphere> balls = ballsOf(site);
        EXPECT_EQ(1, tracingAttempts(balls));
        BallSetVoronoiDiagramCore core;
        ASSERT_EQ(TracerState::ok, constructDiagram(balls, core));
        const Q::CoreTier::TopologyCheck check = Q::CoreTier::validate(core);
        EXPECT_TRUE(check.valid) << check.firstFault;

        const std::vector<TracedVertex> traced = finiteVertices(core);
        std::multimap<BallQuadruple, Sphere> empty = findEmptyTangentSpheres(balls, strictTolerance);
        for (auto it = empty.begin(); it != empty.end();)
            it = it->second.radius > comparedVertexRadius ? empty.erase(it) : std::next(it);
        int comparedVertices = 0;
        for (const TracedVertex& vertex : traced) {
            if (vertex.sphere.radius > comparedVertexRadius)
                continue;
            ++comparedVertices;
            const std::string tag = "vertex " + std::to_string(vertex.balls[0]) + " " + std::to_string(vertex.balls[1]) +
                                    " " + std::to_string(vertex.balls[2]) + " " + std::to_string(vertex.balls[3]);
            EXPECT_LT(tangencyResidual(balls, vertex.balls, vertex.sphere), strictTolerance) << tag;
            EXPECT_LT(largestOverlap(balls, vertex.balls, vertex.sphere), strictTolerance) << tag;
            EXPECT_EQ(1u, empty.count(vertex.balls)) << tag;
        }
        EXPECT_EQ(static_cast<int>(empty.size()), comparedVertices);
        EXPECT_GE(countSpheresOfTheOtherSplit(balls, traced), 1);
    }
}
