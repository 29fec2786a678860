#include "foundation/SpheresTangentTo3Spheres.h"
#include "foundation/TangentSpheresInCenterPlane.h"
#include "support/SphereTangencyResidual.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include <gtest/gtest.h>

// Both solvers of spheres tangent to three balls in the centres' plane, run through the same checks.
namespace {
typedef std::function<std::vector<Sphere>(const Sphere balls[3])> PlaneSolver;

const std::vector<std::pair<const char*, PlaneSolver>>& planeSolvers()
{
    static const std::vector<std::pair<const char*, PlaneSolver>> solvers = {
        {"computeTangentSpheresInCenterPlane",
         [](const Sphere balls[3]) {
             Sphere out[2];
             const int count = computeTangentSpheresInCenterPlane(balls[0], balls[1], balls[2], out);
             return std::vector<Sphere>(out, out + count);
         }},
        {"computeSpheresTangentTo3Spheres",
         [](const Sphere balls[3]) { return computeSpheresTangentTo3Spheres(balls[0], balls[1], balls[2]); }},
    };
    return solvers;
}

// Every sphere finite, tangent to the three balls, smaller radius first; for non-collinear centres
// every centre lies in the centres' plane.
void expectValidResult(const std::vector<Sphere>& spheres, const Sphere balls[3], const char* solver)
{
    ASSERT_LE(spheres.size(), 2u) << solver;
    const zq_Point3D normal = crossProduct(balls[1].centre - balls[0].centre, balls[2].centre - balls[0].centre);
    const bool collinear = arePointsCollinear(balls[0].centre, balls[1].centre, balls[2].centre, 1e-6);
    for (const Sphere& s : spheres) {
        ASSERT_TRUE(isFinite(s)) << solver;
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(sphereTangencyResidual(s, balls[k]), 1e-9L) << solver << " ball " << k;
        }
        if (!collinear) {
            const double offPlane = dotProduct(normal.getUnitVector(), s.centre - balls[0].centre);
            EXPECT_LE(std::fabs(offPlane), 1e-9 * std::max(1.0, (s.centre - balls[0].centre).magnitude())) << solver;
        }
    }
    if (spheres.size() == 2) {
        EXPECT_LE(spheres[0].radius, spheres[1].radius) << solver;
    }
}

void expectSphereNear(const Sphere& actual, const Sphere& expected, double tolerance)
{
    EXPECT_NEAR(actual.centre.x, expected.centre.x, tolerance);
    EXPECT_NEAR(actual.centre.y, expected.centre.y, tolerance);
    EXPECT_NEAR(actual.centre.z, expected.centre.z, tolerance);
    EXPECT_NEAR(actual.radius, expected.radius, tolerance);
}

// Six balls of radius 1.7 on a regular hexagon of side 1.39 in the plane through origin with normal n.
std::vector<Sphere> hexagonalRing(const zq_Point3D& origin, const zq_Point3D& n)
{
    const zq_Point3D u = crossProduct(n, std::fabs(n.x) < 0.9 ? zq_Point3D(1, 0, 0) : zq_Point3D(0, 1, 0)).getUnitVector();
    const zq_Point3D v = crossProduct(n.getUnitVector(), u);
    std::vector<Sphere> ring;
    const double pi = 4.0 * std::atan(1.0);
    for (int i = 0; i < 6; ++i)
        ring.push_back(Sphere(origin + (1.39 * std::cos(i * pi / 3)) * u + (1.39 * std::sin(i * pi / 3)) * v, 1.7));
    return ring;
}
}

TEST(TangentSpheresInCentrePlane, WorkedExamplesLiftedIntoSpace)
{
    for (const auto& solver : planeSolvers()) {
        const Sphere square[3] = {Sphere(0, 0, 0, 1), Sphere(4, 0, 0, 1), Sphere(0, 4, 0, 1)};
        std::vector<Sphere> spheres = solver.second(square);
        ASSERT_EQ(spheres.size(), 1u) << solver.first;
        expectSphereNear(spheres[0], Sphere(2, 2, 0, 2 * std::sqrt(2.0) - 1), 1e-14);

        // Collinear centres along x: two spheres of equal radius.
        const Sphere onX[3] = {Sphere(0, 0, 0, 1), Sphere(3, 0, 0, 0.2), Sphere(6, 0, 0, 1)};
        spheres = solver.second(onX);
        ASSERT_EQ(spheres.size(), 2u) << solver.first;
        expectValidResult(spheres, onX, solver.first);
        for (const Sphere& s : spheres) {
            EXPECT_NEAR(s.radius, 5.025, 1e-12);
            EXPECT_NEAR(s.centre.x, 3.0, 1e-12);
            EXPECT_NEAR(std::hypot(s.centre.y, s.centre.z), 5.225, 1e-12);
        }
    }
    // The planar solver returns (3, 5.225) before (3, -5.225); equal radii put its second circle first.
    const Sphere onX[3] = {Sphere(0, 0, 0, 1), Sphere(3, 0, 0, 0.2), Sphere(6, 0, 0, 1)};
    Sphere out[2];
    ASSERT_EQ(computeTangentSpheresInCenterPlane(onX[0], onX[1], onX[2], out), 2);
    expectSphereNear(out[0], Sphere(3, -5.225, 0, 5.025), 1e-12);
    expectSphereNear(out[1], Sphere(3, 5.225, 0, 5.025), 1e-12);
}

TEST(TangentSpheresInCentrePlane, CentresOnALineAlongEachAxis)
{
    const zq_Point3D axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}, {1, 1, 1}};
    for (const zq_Point3D& axis : axes) {
        const zq_Point3D e = axis.getUnitVector();
        const zq_Point3D start(0.5, -1, 2);
        const Sphere balls[3] = {Sphere(start, 1), Sphere(start + 3.0 * e, 0.2), Sphere(start + 6.0 * e, 1)};
        for (const auto& solver : planeSolvers()) {
            const std::vector<Sphere> spheres = solver.second(balls);
            ASSERT_EQ(spheres.size(), 2u) << solver.first;
            expectValidResult(spheres, balls, solver.first);
            for (const Sphere& s : spheres) {
                EXPECT_NEAR(s.radius, 5.025, 1e-12);
                EXPECT_NEAR(dotProduct(s.centre - start, e), 3.0, 1e-12);
            }
            // Both spheres lie in one plane through the line.
            const zq_Point3D normal = crossProduct(e, spheres[0].centre - start);
            EXPECT_NEAR(dotProduct(normal, spheres[1].centre - start), 0.0, 1e-9);
        }
    }
}

TEST(TangentSpheresInCentrePlane, CentrePlanesNormalToEachAxis)
{
    // The planar configuration (0,0), (4,0), (0,4) with radii 1, 0.5, 0.8 laid into planes normal to
    // +-x, +-y and +-z (the orientation of the three centres decides the sign of the normal).
    const double planar[3][3] = {{0, 0, 1}, {4, 0, 0.5}, {0, 4, 0.8}};
    for (int axis = 0; axis < 3; ++axis)
        for (int orientation = 0; orientation < 2; ++orientation) {
            Sphere balls[3];
            for (int i = 0; i < 3; ++i) {
                const double u = planar[i][orientation], w = planar[i][1 - orientation];
                const double coordinates[3][3] = {{2.5, u, w}, {u, 2.5, w}, {u, w, 2.5}};
                balls[i] = Sphere(coordinates[axis][0], coordinates[axis][1], coordinates[axis][2], planar[i][2]);
            }
            std::vector<Sphere> results[2];
            for (int k = 0; k < 2; ++k) {
                const auto& solver = planeSolvers()[k];
                results[k] = solver.second(balls);
                ASSERT_GE(results[k].size(), 1u) << solver.first;
                expectValidResult(results[k], balls, solver.first);
            }
            ASSERT_EQ(results[0].size(), results[1].size());
            for (size_t i = 0; i < results[0].size(); ++i)
                expectSphereNear(results[0][i], results[1][i], 1e-9);
        }
}

// Triples of a square sheet of equal balls in the plane y = 0, each centre moved off its site by up to
// 1e-6: their planes lie within the rotations' direction tolerance of y = 0. Turning the normal onto z by
// such a rotation left the centres up to about 1e-6 off z = 0, and the sphere of the right-angled triples
// (one ball off by 9e-7 from tangency) told wrongly whether the square's fourth ball, on the same circle
// to within the moves, reaches into it.
TEST(TangentSpheresInCentrePlane, CentrePlanesWithinTheDirectionToleranceOfACoordinatePlane)
{
    std::mt19937 engine(5);
    std::uniform_real_distribution<double> move(0.0, 1e-6);
    for (int trial = 0; trial < 200; ++trial) {
        Sphere square[4];
        const double sites[4][2] = {{0, 0}, {1.5, 0}, {0, 1.5}, {1.5, 1.5}};
        for (int i = 0; i < 4; ++i)
            square[i] = Sphere(sites[i][0] + move(engine), move(engine), sites[i][1] + move(engine), 1.0);
        for (int skipped = 0; skipped < 4; ++skipped) {
            Sphere balls[3];
            for (int i = 0, k = 0; i < 4; ++i)
                if (i != skipped)
                    balls[k++] = square[i];
            Sphere out[2];
            const int count = computeTangentSpheresInCenterPlane(balls[0], balls[1], balls[2], out);
            ASSERT_EQ(count, 1) << "trial " << trial;
            for (int k = 0; k < 3; ++k)
                EXPECT_LE(sphereTangencyResidual(out[0], balls[k]), 1e-12L) << "trial " << trial << " ball " << k;
        }
    }
}

TEST(TangentSpheresInCentrePlane, HexagonalRingTriples)
{
    const std::vector<Sphere> ring = hexagonalRing(zq_Point3D(1, 2, 3), zq_Point3D(0.3, -0.5, 0.8));
    for (int i = 0; i < 6; ++i)
        for (int step : {1, 2}) {
            const Sphere balls[3] = {ring[i], ring[(i + step) % 6], ring[(i + 2 * step) % 6]};
            for (const auto& solver : planeSolvers()) {
                const std::vector<Sphere> spheres = solver.second(balls);
                // Equal balls: the one circle about the circumcentre, here the ring's centre.
                ASSERT_EQ(spheres.size(), 1u) << solver.first;
                expectValidResult(spheres, balls, solver.first);
                expectSphereNear(spheres[0], Sphere(zq_Point3D(1, 2, 3), 1.39 - 1.7), 1e-12);
            }
        }
}

TEST(TangentSpheresInCentrePlane, CoincidingCentresGiveNoNonFiniteValue)
{
    const Sphere cases[][3] = {
        {Sphere(1, 1, 1, 1), Sphere(1, 1, 1, 0.5), Sphere(4, 1, 1, 1)},
        {Sphere(1, 1, 1, 1), Sphere(1, 1, 1, 1), Sphere(1, 1, 1, 1)},
        {Sphere(0, 0, 0, 1), Sphere(0, 0, 5, 1), Sphere(0, 0, 5, 2)},
    };
    for (const auto& balls : cases)
        for (const auto& solver : planeSolvers())
            expectValidResult(solver.second(balls), balls, solver.first);
}

TEST(TangentSpheresInCentrePlane, RandomTriplesAreTangentAndBothSolversAgree)
{
    std::mt19937 engine(17);
    std::uniform_real_distribution<double> coordinate(-8.0, 8.0);
    std::uniform_real_distribution<double> radius(0.5, 2.5);
    int found = 0;
    for (int trial = 0; trial < 5000; ++trial) {
        Sphere balls[3];
        for (Sphere& b : balls)
            b = Sphere(coordinate(engine), coordinate(engine), coordinate(engine), radius(engine));
        std::vector<Sphere> results[2];
        for (int k = 0; k < 2; ++k) {
            results[k] = planeSolvers()[k].second(balls);
            expectValidResult(results[k], balls, planeSolvers()[k].first);
        }
        ASSERT_EQ(results[0].size(), results[1].size()) << "trial " << trial;
        found += (int)results[0].size();
        for (size_t i = 0; i < results[0].size(); ++i)
            expectSphereNear(results[0][i], results[1][i], 1e-8 * (1.0 + std::fabs(results[0][i].radius)));
    }
    EXPECT_GT(found, 2000);
}
