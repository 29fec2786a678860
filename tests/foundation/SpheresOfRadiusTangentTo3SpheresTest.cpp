/*
 * Checks the solver that places spheres of a given radius R against three balls. Fixed layouts
 * with known answers cover the centre planes, collinear centres and radii too small to reach, and
 * random triples are compared with an independent long-double trilateration. Both rest on one
 * fact: a tangent sphere's centre lies at distance r_i + R from each ball's centre, so there are
 * normally two mirror-image answers about the plane of the centres, or none. A shared helper
 * checks the tangency of the spheres returned, while the tests check their number.
 */
#include "foundation/SpheresOfRadiusTangentTo3Spheres.h"
#include "support/SphereTangencyResidual.h"

#include <cmath>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {
// Reads only the first count entries, so a count of 0 passes without checking anything and callers
// must test the count themselves. A failed ASSERT here leaves this helper, not the calling test.
void expectTangent(const Sphere spheres[], int count, const Sphere balls[3], double R)
{
    for (int i = 0; i < count; ++i) {
        ASSERT_TRUE(isFinite(spheres[i]));
        // Exact equality: R has to come back unchanged, not recomputed from the solved centre.
        EXPECT_EQ(spheres[i].radius, R);
        for (int k = 0; k < 3; ++k) {
            EXPECT_LE(sphereTangencyResidual(spheres[i], balls[k]), 1e-9L) << "sphere " << i << " ball " << k;
        }
    }
}

// Long-double trilateration: the points at distance r_i + R from the three centres. Returns false
// when the centres are nearly collinear or the answer is too close to a touching configuration.
bool oracleCentres(const Sphere balls[3], double R, std::vector<zq_Point3D>& centres)
{
    // Works in a frame with the first centre as origin, ex towards the second centre, ey in the
    // plane of the three and ez normal to it. Only z then has two signs.
    typedef long double L;
    L c[3][3];
    for (int i = 0; i < 3; ++i) {
        c[i][0] = balls[i].centre.x;
        c[i][1] = balls[i].centre.y;
        c[i][2] = balls[i].centre.z;
    }
    L ex[3], ey[3], ez[3], toSecond[3];
    L d = 0, i = 0, j = 0;
    for (int k = 0; k < 3; ++k) {
        ex[k] = c[1][k] - c[0][k];
        toSecond[k] = c[2][k] - c[0][k];
        d += ex[k] * ex[k];
    }
    d = std::sqrt(d);
    for (L& v : ex)
        v /= d;
    // i is the third centre's coordinate along ex; removing that part leaves ey perpendicular to
    // ex.
    for (int k = 0; k < 3; ++k)
        i += ex[k] * toSecond[k];
    L lengthY = 0;
    for (int k = 0; k < 3; ++k) {
        ey[k] = toSecond[k] - i * ex[k];
        lengthY += ey[k] * ey[k];
    }
    lengthY = std::sqrt(lengthY);
    // lengthY is the distance of the third centre from the line through the first two. This check
    // must come before the division by it below.
    if (lengthY < 1e-3L)
        return false;
    for (int k = 0; k < 3; ++k) {
        ey[k] /= lengthY;
        j += ey[k] * toSecond[k];
    }
    // The cross product of two perpendicular unit vectors already has length 1, so ez needs no
    // normalising.
    ez[0] = ex[1] * ey[2] - ex[2] * ey[1];
    ez[1] = ex[2] * ey[0] - ex[0] * ey[2];
    ez[2] = ex[0] * ey[1] - ex[1] * ey[0];
    const L rho[3] = {(L)balls[0].radius + R, (L)balls[1].radius + R, (L)balls[2].radius + R};
    // Subtracting two of the distance equations cancels the squares of the unknowns, which leaves
    // x, and then y, linear.
    const L x = (rho[0] * rho[0] - rho[1] * rho[1] + d * d) / (2 * d);
    const L y = (rho[0] * rho[0] - rho[2] * rho[2] + i * i + j * j) / (2 * j) - i / j * x;
    const L z2 = rho[0] * rho[0] - x * x - y * y;
    // Near zero, rounding alone could decide between no centre and two. The bound also keeps the
    // two accepted centres at least 0.02 apart, as each is 0.01 or more from the plane.
    if (std::fabs(z2) < 1e-4L)
        return false;
    centres.clear();
    if (z2 < 0)
        return true;
    for (L sign : {-1.0L, 1.0L}) {
        const L z = sign * std::sqrt(z2);
        centres.push_back(zq_Point3D((double)(c[0][0] + x * ex[0] + y * ey[0] + z * ez[0]),
                                     (double)(c[0][1] + x * ex[1] + y * ey[1] + z * ez[1]),
                                     (double)(c[0][2] + x * ex[2] + y * ey[2] + z * ez[2])));
    }
    return true;
}

// The worked example's balls with the coordinates permuted so that the centres' plane is normal to
// the given axis (0 x, 1 y, 2 z).
void exampleNormalTo(int axis, Sphere balls[3])
{
    // The two planar values fill the remaining axes in ascending order: for axis 1 the third ball
    // lands at (1.5, 0, 2).
    const double planar[3][2] = {{0, 0}, {3, 0}, {1.5, 2}};
    for (int i = 0; i < 3; ++i) {
        double coordinates[3];
        coordinates[axis] = 0.0;
        int slot = 0;
        for (int k = 0; k < 3; ++k)
            if (k != axis)
                coordinates[k] = planar[i][slot++];
        balls[i] = Sphere(coordinates[0], coordinates[1], coordinates[2], 1.0);
    }
}
}

TEST(SpheresOfRadiusTangentTo3Spheres, WorkedExample)
{
    const Sphere balls[3] = {Sphere(0, 0, 0, 1), Sphere(3, 0, 0, 1), Sphere(1.5, 2, 0, 1)};
    Sphere out[2];
    ASSERT_EQ(computeSpheresOfRadiusTangentTo3Spheres(1.0, balls, out), 2);
    // Every centre distance is 1 + 1 = 2. Equal distances to the first two balls give x = 1.5, the
    // third gives y = (6.25 - 4.5) / 4 = 0.4375, and z² = 4 - 2.25 - 0.19140625 = 1.55859375.
    const double h = std::sqrt(1.55859375);
    EXPECT_NEAR(out[0].centre.x, 1.5, 1e-15);
    EXPECT_NEAR(out[0].centre.y, 0.4375, 1e-15);
    EXPECT_NEAR(out[0].centre.z, -h, 1e-15);
    EXPECT_NEAR(out[1].centre.z, h, 1e-15);
    expectTangent(out, 2, balls, 1.0);
    // Too small to reach all three: the line of the two radical planes misses the sphere.
    EXPECT_EQ(computeSpheresOfRadiusTangentTo3Spheres(0.5, balls, out), 0);
}

TEST(SpheresOfRadiusTangentTo3Spheres, CentrePlanesNormalToEachAxis)
{
    for (int axis = 0; axis < 3; ++axis) {
        Sphere balls[3];
        exampleNormalTo(axis, balls);
        Sphere out[2];
        ASSERT_EQ(computeSpheresOfRadiusTangentTo3Spheres(1.0, balls, out), 2) << "axis " << axis;
        expectTangent(out, 2, balls, 1.0);
        // The coordinate along the normal is the free one: its negative root comes first.
        const double first[3] = {out[0].centre.x, out[0].centre.y, out[0].centre.z};
        const double second[3] = {out[1].centre.x, out[1].centre.y, out[1].centre.z};
        EXPECT_NEAR(first[axis], -std::sqrt(1.55859375), 1e-14);
        EXPECT_NEAR(second[axis], std::sqrt(1.55859375), 1e-14);
        // The centres' circumradius is 1.5625, so R must be at least 0.5625. R = 0.55 falls just
        // short: 1.55² - 1.5625² is about -0.039.
        for (double R : {0.5, 0.55})
            EXPECT_EQ(computeSpheresOfRadiusTangentTo3Spheres(R, balls, out), 0) << "axis " << axis << " R " << R;
    }
}

TEST(SpheresOfRadiusTangentTo3Spheres, GeneralAndVerticalPlanes)
{
    const Sphere cases[][3] = {
        // Plane x = y: the z direction lies in it, so y is the free coordinate.
        {Sphere(1, 1, 2, 0.5), Sphere(2, 2, -1, 0.7), Sphere(0, 0, 0, 0.6)},
        // A tilted plane.
        {Sphere(0.2, 0.1, 0.3, 1.2), Sphere(2.9, -0.4, 1.1, 1.0), Sphere(1.1, 2.4, -0.8, 1.5)},
    };
    for (const auto& balls : cases) {
        Sphere out[2];
        const int count = computeSpheresOfRadiusTangentTo3Spheres(2.0, balls, out);
        EXPECT_EQ(count, 2);
        expectTangent(out, count, balls, 2.0);
    }
}

TEST(SpheresOfRadiusTangentTo3Spheres, CollinearCentresAlongEachAxisGiveNothing)
{
    // The tangent spheres of collinear balls form a circle around the line: no finite answer.
    const zq_Point3D axes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, -2, 0.5}};
    for (const zq_Point3D& axis : axes) {
        const Sphere balls[3] = {Sphere(axis, 1), Sphere(2.0 * axis, 0.5), Sphere(4.0 * axis, 1)};
        Sphere out[2];
        EXPECT_EQ(computeSpheresOfRadiusTangentTo3Spheres(3.0, balls, out), 0);
    }
}

TEST(SpheresOfRadiusTangentTo3Spheres, HexagonalRing)
{
    const double pi = 4.0 * std::atan(1.0);
    const zq_Point3D n = zq_Point3D(0.2, 0.7, -0.4).getUnitVector();
    // n is not parallel to the x axis, so this product is nonzero and u, v span the ring's plane.
    const zq_Point3D u = crossProduct(n, zq_Point3D(1, 0, 0)).getUnitVector();
    const zq_Point3D v = crossProduct(n, u);
    const zq_Point3D origin(-3, 1, 2);
    std::vector<Sphere> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(Sphere(origin + (1.39 * std::cos(i * pi / 3)) * u + (1.39 * std::sin(i * pi / 3)) * v, 1.7));
    for (int i = 0; i < 6; ++i)
        for (int step : {1, 2}) {
            // Step 1 takes three neighbours, step 2 every other ball; both triples share the
            // ring's centre as circumcentre.
            const Sphere balls[3] = {ring[i], ring[(i + step) % 6], ring[(i + 2 * step) % 6]};
            // A negative R is valid while R + 1.7 exceeds the ring radius 1.39: -0.2 gives 1.5 and
            // two spheres, whereas -0.4 below gives 1.3 and none.
            for (double R : {-0.2, 0.0, 0.5, 1.4}) {
                Sphere out[2];
                ASSERT_EQ(computeSpheresOfRadiusTangentTo3Spheres(R, balls, out), 2) << "R " << R;
                expectTangent(out, 2, balls, R);
                // On the ring's axis, at both sides of its plane.
                const double height = std::sqrt((R + 1.7) * (R + 1.7) - 1.39 * 1.39);
                EXPECT_NEAR(std::fabs(dotProduct(out[0].centre - origin, n)), height, 1e-12);
                EXPECT_NEAR(dotProduct(out[0].centre - origin, n), -dotProduct(out[1].centre - origin, n), 1e-12);
            }
            Sphere out[2];
            EXPECT_EQ(computeSpheresOfRadiusTangentTo3Spheres(-0.4, balls, out), 0);
        }
}

TEST(SpheresOfRadiusTangentTo3Spheres, RandomTriplesAgreeWithLongDoubleTrilateration)
{
    std::mt19937 engine(41);
    std::uniform_real_distribution<double> coordinate(-6.0, 6.0);
    std::uniform_real_distribution<double> radius(0.5, 2.5);
    std::uniform_real_distribution<double> probe(0.0, 3.0);
    int compared = 0, spheres = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        Sphere balls[3];
        for (Sphere& b : balls)
            b = Sphere(coordinate(engine), coordinate(engine), coordinate(engine), radius(engine));
        const double R = probe(engine);
        Sphere out[2];
        const int count = computeSpheresOfRadiusTangentTo3Spheres(R, balls, out);
        ASSERT_GE(count, 0);
        ASSERT_LE(count, 2);
        // Runs before the oracle can skip the trial, so near-degenerate triples are still checked
        // for tangency.
        expectTangent(out, count, balls, R);
        std::vector<zq_Point3D> expected;
        if (!oracleCentres(balls, R, expected))
            continue;
        ++compared;
        spheres += count;
        ASSERT_EQ(count, (int)expected.size()) << "trial " << trial;
        for (const zq_Point3D& e : expected) {
            // The loop body runs only when expected is not empty, and count equals its size, so
            // count - 1 is a valid index. Taking the nearer sphere makes the order of the two
            // answers irrelevant.
            const double nearest = std::min(out[0].centre.distance(e), out[count - 1].centre.distance(e));
            EXPECT_LE(nearest, 1e-8);
        }
    }
    // Guards against a vacuous pass: the oracle may skip fewer than 1000 of the 20000 trials, and
    // enough of the compared ones must yield spheres.
    EXPECT_GT(compared, 19000);
    EXPECT_GT(spheres, 2000);
}
