// Tests of the edge conics of gates: classification, crossing spheres tangent to the three balls
// in their centres' plane, and points of the conic's plane equidistant from the three balls.
#include "support/BallSetFixtures.h"
#include "voronoi/edgetracing/BallGenerator.h"
#include "voronoi/edgetracing/Gate.h"
#include "voronoi/edgetracing/VDVertex.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace Q::GeometryTier;

namespace {

double powerDistance(const zq_Point3D& p, const Sphere& ball)
{
    return p.distance(ball.centre) - ball.radius;
}

// Three balls tangent to the sphere (vertexCentre, vertexRadius) from outside, in the given
// directions, plus an opposite ball; the gate starts at that sphere.
struct ConicFixture {
    BallGenerator balls[4];
    VDVertex start;
    Gate gate;

    ConicFixture(const zq_Point3D& vertexCentre, double vertexRadius, const zq_Point3D directions[4],
                 const double radii[4])
    {
        for (int i = 0; i < 4; ++i) {
            zq_Point3D d = directions[i].getUnitVector();
            balls[i] = BallGenerator(Sphere(vertexCentre + (vertexRadius + radii[i]) * d, radii[i]), i, nullptr, i);
        }
        start = VDVertex(0, false, Sphere(vertexCentre, vertexRadius));
        gate = Gate(&balls[0], &balls[1], &balls[2], &balls[3], &start);
        gate.computeEdgeConic();
    }
};

// Points X of the conic's plane with equal power distance to balls 0 and 1, found by bisection along
// lines of that plane parallel to the centres' plane; returns how many were checked against ball 2.
int checkConicPlanePoints(const Gate& gate, double reach, double tolerance)
{
    const Sphere& s0 = gate.balls[0]->ball;
    const Sphere& s1 = gate.balls[1]->ball;
    const Sphere& s2 = gate.balls[2]->ball;
    zq_Point3D along = crossProduct(gate.axis, gate.direction).getUnitVector();
    int checked = 0;
    for (int row = -6; row <= 6; ++row) {
        zq_Point3D base = gate.centre + (reach * row / 6.0) * gate.direction;
        auto f = [&](double s) {
            zq_Point3D x = base + s * along;
            return powerDistance(x, s0) - powerDistance(x, s1);
        };
        const int steps = 400;
        for (int i = 0; i < steps; ++i) {
            double lo = -reach + 2 * reach * i / steps, hi = lo + 2 * reach / steps;
            double flo = f(lo), fhi = f(hi);
            if (!(flo * fhi < 0))
                continue;
            for (int it = 0; it < 200 && hi - lo > 1e-13; ++it) {
                double mid = 0.5 * (lo + hi);
                if ((f(mid) < 0) == (flo < 0))
                    lo = mid;
                else
                    hi = mid;
            }
            zq_Point3D x = base + (0.5 * (lo + hi)) * along;
            EXPECT_NEAR(powerDistance(x, s0), powerDistance(x, s2), tolerance) << "row " << row;
            ++checked;
        }
    }
    return checked;
}

void checkCrossingSphere(const Gate& gate, const Sphere& crossing)
{
    double scale = 1.0 + std::fabs(crossing.radius);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(powerDistance(crossing.centre, gate.balls[i]->ball), crossing.radius, 1e-8 * scale);
    EXPECT_NEAR(dotProduct(gate.direction, crossing.centre - gate.balls[0]->ball.centre), 0.0, 1e-8 * scale);
}

} // namespace

TEST(EdgeConic, EqualRadiiGiveAStraightEdgeThroughTheCircumcentre)
{
    const zq_Point3D directions[4] = {{1, 0.2, 0.3}, {-0.5, 1, 0.1}, {-0.4, -0.8, 0.5}, {0, 0, -1}};
    const double radii[4] = {1.2, 1.2, 1.2, 0.7};
    ConicFixture f(zq_Point3D(0.3, -0.2, 0.5), 1.1, directions, radii);
    ASSERT_EQ(f.gate.edgeType, EdgeType::straight);
    checkCrossingSphere(f.gate, f.gate.crossingSpheres[0]);
    const zq_Point3D& p = f.gate.crossingSpheres[0].centre;
    for (double t : {-5.0, -1.0, 0.0, 2.0, 9.0}) {
        zq_Point3D x = p + t * f.gate.direction;
        EXPECT_NEAR(powerDistance(x, f.balls[0].ball), powerDistance(x, f.balls[1].ball), 1e-9);
        EXPECT_NEAR(powerDistance(x, f.balls[0].ball), powerDistance(x, f.balls[2].ball), 1e-9);
    }
    EXPECT_NEAR(dotProduct(f.gate.axis, f.start.sphere.centre - f.gate.centre), 0.0, 1e-9);
}

TEST(EdgeConic, GeneratedGatesHaveConicsThroughTheStartVertexWithEquidistantPoints)
{
    std::mt19937 engine(21);
    std::normal_distribution<double> gauss(0.0, 1.0);
    std::uniform_real_distribution<double> radius(0.5, 2.5);
    int seen[4] = {0, 0, 0, 0};
    for (int trial = 0; trial < 300; ++trial) {
        zq_Point3D directions[4];
        double radii[4];
        for (int i = 0; i < 4; ++i) {
            directions[i] = zq_Point3D(gauss(engine), gauss(engine), gauss(engine));
            radii[i] = radius(engine);
        }
        ConicFixture f(zq_Point3D(gauss(engine), gauss(engine), gauss(engine)), radius(engine), directions, radii);
        const Gate& gate = f.gate;
        ASSERT_GE(gate.edgeType, EdgeType::none);
        ASSERT_LE(gate.edgeType, EdgeType::straight);
        ++seen[gate.edgeType];
        if (gate.edgeType == EdgeType::none)
            continue;
        EXPECT_NEAR(gate.direction.magnitude(), 1.0, 1e-12);
        EXPECT_NEAR(gate.axis.magnitude(), 1.0, 1e-12);
        EXPECT_NEAR(dotProduct(gate.axis, gate.direction), 0.0, 1e-9);
        EXPECT_NEAR(dotProduct(gate.axis, f.start.sphere.centre - gate.centre), 0.0, 1e-7) << trial;
        checkCrossingSphere(gate, gate.crossingSpheres[0]);
        if (gate.edgeType == EdgeType::elliptic) {
            checkCrossingSphere(gate, gate.crossingSpheres[1]);
            EXPECT_NEAR(dotProduct(gate.axis, gate.crossingSpheres[1].centre - gate.centre), 0.0, 1e-7);
            EXPECT_NEAR(gate.startDirection.magnitude(), 1.0, 1e-12);
        }
        if (gate.edgeType == EdgeType::parabolic) {
            EXPECT_NEAR(dotProduct(gate.axis, gate.crossingSpheres[0].centre - gate.centre), 0.0, 1e-7);
            EXPECT_GE(gate.startKey, 0.0);
            EXPECT_LT(gate.startKey, 4.0);
        }
        double reach = 4.0 * (1.0 + f.start.sphere.centre.distance(gate.centre) + std::fabs(f.start.sphere.radius));
        EXPECT_GT(checkConicPlanePoints(gate, reach, 1e-6 * reach), 0) << trial;
    }
    EXPECT_GT(seen[EdgeType::parabolic], 0);
    EXPECT_GT(seen[EdgeType::elliptic], 0);
}

// A start vertex in the plane of the three centres is the apex of its one-sided conic, the sphere of the
// smallest radius on it; a second point of the conic fixes the conic's plane. In dense sets such vertices
// have spheres of negative radius (the balls reach into each other), and a point at twice that radius
// does not exist: the edge got no conic and was ended at infinity, and tracing later met its true end
// vertex with all its edges taken.
TEST(EdgeConic, AStartVertexAtTheApexGivesTheConicWhateverTheSignOfItsRadius)
{
    const zq_Point3D directions[4] = {{1, 0, 0}, {0, 1, 0}, {-1, 0.2, 0}, {0, 0, -1}};
    const double radii[4] = {1.0, 1.3, 0.8, 0.9};
    for (double vertexRadius : {-0.6, -1e-3, 0.0, 1e-3, 0.4, 2.5}) {
        SCOPED_TRACE("vertex radius " + std::to_string(vertexRadius));
        ConicFixture f(zq_Point3D(0.3, -0.2, 0.5), vertexRadius, directions, radii);
        const Gate& gate = f.gate;
        ASSERT_EQ(gate.edgeType, EdgeType::parabolic);
        checkCrossingSphere(gate, gate.crossingSpheres[0]);
        EXPECT_NEAR(gate.crossingSpheres[0].radius, vertexRadius, 1e-9);
        EXPECT_NEAR(dotProduct(gate.axis, f.start.sphere.centre - gate.centre), 0.0, 1e-9);
        EXPECT_NEAR(dotProduct(gate.axis, gate.direction), 0.0, 1e-9);
        EXPECT_GT(checkConicPlanePoints(gate, 10.0, 1e-6), 0);
    }
}

// A start vertex 2.3e-6 above the apex, about 4 from the centres (see vertexNearApexAtoms): its foot on the
// plane of the centres is lost in the rounding, and at this size and four times it came out exactly on
// the apex, which then fixed no plane and gave no conic. Near the apex relative to the balls, the
// vertex is the apex whatever the size.
TEST(EdgeConic, AStartVertexWhoseFootIsLostInTheRoundingIsTakenAsTheApex)
{
    const std::vector<Sphere> atoms = vertexNearApexAtoms();
    for (double scale : {0.5, 1.0, 4.0}) {
        SCOPED_TRACE("scale " + std::to_string(scale));
        BallGenerator balls[4];
        const int gateOrder[4] = {1, 4, 3, 2};
        for (int i = 0; i < 4; ++i) {
            const Sphere& atom = atoms[gateOrder[i]];
            balls[i] = BallGenerator(Sphere(scale * atom.centre, scale * atom.radius), i, nullptr, i);
        }
        const Sphere vertex = vertexNearApexSphere();
        VDVertex start(0, false, Sphere(scale * vertex.centre, scale * vertex.radius));
        Gate gate(&balls[0], &balls[1], &balls[2], &balls[3], &start);
        gate.computeEdgeConic();
        ASSERT_EQ(gate.edgeType, EdgeType::parabolic);
        checkCrossingSphere(gate, gate.crossingSpheres[0]);
        EXPECT_NEAR(gate.crossingSpheres[0].centre.distance(start.sphere.centre), scale * 2.3e-6, scale * 1e-7);
        EXPECT_NEAR(dotProduct(gate.axis, start.sphere.centre - gate.centre), 0.0, 1e-9 * scale);
        EXPECT_GT(checkConicPlanePoints(gate, 10.0 * scale, 1e-6 * scale), 0);
    }
}

TEST(EdgeConic, CollinearCentresGiveACircleAboutTheLineOfCentres)
{
    const zq_Point3D lines[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, -2, 0.5}};
    for (const zq_Point3D& line : lines) {
        zq_Point3D u = line.getUnitVector();
        BallGenerator balls[4] = {
            BallGenerator(Sphere(zq_Point3D(1, 1, 1), 0.5), 0, nullptr, 0),
            BallGenerator(Sphere(zq_Point3D(1, 1, 1) + 3.0 * u, 0.2), 1, nullptr, 1),
            BallGenerator(Sphere(zq_Point3D(1, 1, 1) + 7.0 * u, 1.0), 2, nullptr, 2),
            BallGenerator(Sphere(zq_Point3D(1, 1, 1) + 2.0 * u + 30.0 * (crossProduct(u, zq_Point3D(0.3, 0.5, 0.7)).getUnitVector()), 1.0), 3, nullptr, 3),
        };
        // The start vertex: a sphere of the circle of tangent spheres (radius 11.15 about the line).
        zq_Point3D perpendicular = crossProduct(u, zq_Point3D(0.6, -0.1, 0.2)).getUnitVector();
        zq_Point3D foot = zq_Point3D(1, 1, 1) + 2.65 * u;
        double distance = std::sqrt(11.65 * 11.65 - 2.65 * 2.65);
        VDVertex start(0, false, Sphere(foot + distance * perpendicular, 11.15));
        ASSERT_NEAR(powerDistance(start.sphere.centre, balls[2].ball), 11.15, 1e-9);
        Gate gate(&balls[0], &balls[1], &balls[2], &balls[3], &start);
        gate.computeEdgeConic();
        ASSERT_EQ(gate.edgeType, EdgeType::elliptic);
        EXPECT_NEAR(dotProduct(gate.direction, u), 0.0, 1e-9) << "the frame normal is perpendicular to the line";
        checkCrossingSphere(gate, gate.crossingSpheres[0]);
        checkCrossingSphere(gate, gate.crossingSpheres[1]);
        EXPECT_NEAR(gate.crossingSpheres[0].radius, 11.15, 1e-8);
        EXPECT_NEAR(dotProduct(gate.axis, start.sphere.centre - gate.centre), 0.0, 1e-8);
        EXPECT_GT(checkConicPlanePoints(gate, 60.0, 1e-6), 0);
    }
}

TEST(EdgeConic, EqualBallsOnALineHaveNoEdge)
{
    BallGenerator balls[4] = {BallGenerator(Sphere(zq_Point3D(0, 0, 0), 1), 0, nullptr, 0),
                              BallGenerator(Sphere(zq_Point3D(3, 0, 0), 1), 1, nullptr, 1),
                              BallGenerator(Sphere(zq_Point3D(6, 0, 0), 1), 2, nullptr, 2),
                              BallGenerator(Sphere(zq_Point3D(3, 5, 0), 1), 3, nullptr, 3)};
    VDVertex start(0, false, Sphere(zq_Point3D(3, 2, 0), 1));
    Gate gate(&balls[0], &balls[1], &balls[2], &balls[3], &start);
    gate.computeEdgeConic();
    EXPECT_EQ(gate.edgeType, EdgeType::none);
}
