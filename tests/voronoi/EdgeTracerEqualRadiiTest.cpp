// With equal radii the Voronoi diagram of balls is that of their centres: its finite vertices are the
// Delaunay tetrahedra and its vertices at infinity the hull triangles, compared with qhull.
#include "support/QhullRun.h"
#include "support/ReferenceTools.h"
#include "support/TracedVoronoiVertices.h"
#include "voronoi/cores/BallSetVoronoiDiagramCore.h"
#include "voronoi/edgetracing/ET_VoronoiDiagram3D.h"
#include "voronoi/topology/VoronoiDiagramValidator.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using namespace Q::CoreTier;
namespace TracerState = Q::GeometryTier::TracerState;

// The comparison is purely combinatorial: both sides are reduced to sets of ball indices, so no
// coordinate tolerance enters it.
TEST(EdgeTracerEqualRadii, VerticesAreTheDelaunayTetrahedraAndTheHullTriangles)
{
    REQUIRE_REFERENCE_TOOL(ReferenceTool::Qhull);
    std::mt19937 engine(5);
    std::uniform_real_distribution<double> coordinate(0.0, 12.0);
    std::vector<Sphere> balls;
    // One radius for all 120 balls is what makes the comparison hold: the distances to two balls
    // then tie exactly where the distances to their centres do.
    for (int i = 0; i < 120; ++i)
        balls.push_back(Sphere(coordinate(engine), coordinate(engine), coordinate(engine), 1.6));

    BallSetVoronoiDiagramCore core;
    ASSERT_EQ(TracerState::ok, constructDiagram(balls, core));
    const TopologyCheck check = validate(core);
    EXPECT_TRUE(check.valid) << check.firstFault;

    // qhull on the centres the diagram was built on.
    const std::vector<Sphere> perturbed = generatorBalls(core);
    std::vector<std::vector<int>> tetrahedra;
    std::vector<std::vector<int>> triangles;
    // Simplices come back as positions in perturbed, and these are compared with the diagram's
    // ball numbers, so that vector must keep the order of the balls.
    ASSERT_TRUE(runQhullSimplices("qdelaunay", perturbed, tetrahedra));
    ASSERT_TRUE(runQhullSimplices("qconvex", perturbed, triangles));

    std::set<BallQuadruple> delaunay;
    for (const std::vector<int>& t : tetrahedra)
        if (t.size() == 4)
            delaunay.insert(sortedQuadruple(t[0], t[1], t[2], t[3]));
    // Unlike the quadruples, triples go in unsorted, and arrays compare element by element, so
    // both sides must list a triangle's balls in the same order.
    std::set<std::array<int, 3>> hull;
    for (const std::vector<int>& t : triangles)
        if (t.size() == 3)
            hull.insert({t[0], t[1], t[2]});

    // Four balls can name a vertex here because four centres off one plane have a single
    // circumsphere; with unequal radii two vertices could share a quadruple and merge in the set.
    const std::set<BallQuadruple> traced = quadruplesOf(finiteVertices(core));
    EXPECT_EQ(delaunay.size(), traced.size());
    EXPECT_EQ(delaunay, traced);
    EXPECT_EQ(hull, triplesAtInfinity(core));
    std::cout << "equal radii: " << traced.size() << " finite vertices, " << delaunay.size()
              << " Delaunay tetrahedra, " << hull.size() << " hull triangles" << std::endl;
}
