#include "foundation/SphereSortingDescending.h"
#include "foundation/SphereTangentTo4Spheres.h"
#include "support/SphereTangencyResidual.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {
struct Solution {
    int count;
    Sphere spheres[2];
};

Solution solveSorted(const Sphere b[4])
{
    Solution s;
    s.count = computeSphereTangentTo4Spheres(b[0], b[1], b[2], b[3], s.spheres);
    return s;
}

void expectTangent(const Solution& solution, const Sphere balls[4])
{
    ASSERT_GE(solution.count, 0);
    ASSERT_LE(solution.count, 2);
    for (int i = 0; i < solution.count; ++i) {
        ASSERT_TRUE(isFinite(solution.spheres[i]));
        for (int k = 0; k < 4; ++k) {
            EXPECT_LE(sphereTangencyResidual(solution.spheres[i], balls[k]), 1e-9L) << "sphere " << i << " ball " << k;
        }
    }
}

bool bitwiseEqual(const Sphere& a, const Sphere& b) { return std::memcmp(&a, &b, sizeof(Sphere)) == 0; }

// The solve of a sorted triple with a fourth ball.
Solution solveWithSortedThree(const Sphere b[4])
{
    const Sphere* three[3] = {&b[0], &b[1], &b[2]};
    sortThreeSpherePointersDescending(three);
    Solution s;
    s.count = computeSphereTangentTo4SpheresWithSortedThree(three, b[3], s.spheres);
    return s;
}

// Solves every one of the 24 orders of the balls, directly and as a sorted triple with a fourth ball,
// and expects the very same answer each time.
void expectSameAnswerForAllOrders(const Sphere balls[4])
{
    int order[4] = {0, 1, 2, 3};
    const Solution reference = solveSorted(balls);
    do {
        const Sphere permuted[4] = {balls[order[0]], balls[order[1]], balls[order[2]], balls[order[3]]};
        for (const Solution& solution : {solveSorted(permuted), solveWithSortedThree(permuted)}) {
            ASSERT_EQ(solution.count, reference.count);
            for (int i = 0; i < solution.count; ++i)
                EXPECT_TRUE(bitwiseEqual(solution.spheres[i], reference.spheres[i]))
                    << "order " << order[0] << order[1] << order[2] << order[3];
        }
    } while (std::next_permutation(order, order + 4));
}

// Long-double reference: with the last ball as origin of the differences, the centre is linear in the
// radius rho; the tangency to the last ball gives a quadratic. Keeps the radii with rho + r > 0 for
// every ball. Returns false for nearly coplanar centres or answers close to a decision boundary.
bool oracleRadii(const Sphere balls[4], std::vector<long double>& radii)
{
    typedef long double L;
    L M[3][3], k[3], delta[3];
    const L c3[3] = {balls[3].centre.x, balls[3].centre.y, balls[3].centre.z};
    const L r3 = balls[3].radius;
    for (int i = 0; i < 3; ++i) {
        const L ci[3] = {balls[i].centre.x, balls[i].centre.y, balls[i].centre.z};
        const L ri = balls[i].radius;
        for (int j = 0; j < 3; ++j)
            M[i][j] = ci[j] - c3[j];
        delta[i] = ri - r3;
        k[i] = 0.5L * (ci[0] * ci[0] + ci[1] * ci[1] + ci[2] * ci[2] - c3[0] * c3[0] - c3[1] * c3[1] - c3[2] * c3[2] -
                       ri * ri + r3 * r3);
    }
    auto det = [](const L a[3], const L b[3], const L c[3]) {
        return a[0] * (b[1] * c[2] - b[2] * c[1]) - a[1] * (b[0] * c[2] - b[2] * c[0]) + a[2] * (b[0] * c[1] - b[1] * c[0]);
    };
    // Columns of M for Cramer's rule.
    L col[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            col[j][i] = M[i][j];
    const L D = det(col[0], col[1], col[2]);
    if (std::fabs(D) < 1e-2L)
        return false;
    L p0[3], p1[3];
    for (int j = 0; j < 3; ++j) {
        const L* withK[3] = {col[0], col[1], col[2]};
        const L* withDelta[3] = {col[0], col[1], col[2]};
        withK[j] = k;
        withDelta[j] = delta;
        p0[j] = det(withK[0], withK[1], withK[2]) / D - c3[j];
        p1[j] = -det(withDelta[0], withDelta[1], withDelta[2]) / D;
    }
    const L a = p1[0] * p1[0] + p1[1] * p1[1] + p1[2] * p1[2] - 1.0L;
    const L b = 2.0L * (p0[0] * p1[0] + p0[1] * p1[1] + p0[2] * p1[2] - r3);
    const L c = p0[0] * p0[0] + p0[1] * p0[1] + p0[2] * p0[2] - r3 * r3;
    const L disc = b * b - 4 * a * c;
    if (std::fabs(a) < 1e-6L || std::fabs(disc) < 1e-6L * (b * b + std::fabs(4 * a * c)))
        return false;
    radii.clear();
    if (disc < 0)
        return true;
    L smallest = balls[0].radius;
    for (int i = 1; i < 4; ++i)
        smallest = std::min(smallest, (L)balls[i].radius);
    for (L sign : {1.0L, -1.0L}) {
        const L rho = (-b + sign * std::sqrt(disc)) / (2 * a);
        if (std::fabs(rho + smallest) < 1e-6L * (1 + std::fabs(rho)))
            return false;
        if (rho + smallest > 0)
            radii.push_back(rho);
    }
    std::sort(radii.begin(), radii.end());
    return true;
}

std::vector<Sphere> hexagonalRing(const zq_Point3D& origin, const zq_Point3D& normal)
{
    const double pi = 4.0 * std::atan(1.0);
    const zq_Point3D n = normal.getUnitVector();
    const zq_Point3D u = crossProduct(n, std::fabs(n.x) < 0.9 ? zq_Point3D(1, 0, 0) : zq_Point3D(0, 1, 0)).getUnitVector();
    const zq_Point3D v = crossProduct(n, u);
    std::vector<Sphere> ring;
    for (int i = 0; i < 6; ++i)
        ring.push_back(Sphere(origin + (1.39 * std::cos(i * pi / 3)) * u + (1.39 * std::sin(i * pi / 3)) * v, 1.7));
    return ring;
}
}

TEST(SphereSortingDescending, LargestFirstWhateverTheInputOrder)
{
    Sphere ascending[4] = {Sphere(0, 0, 0, 1), Sphere(0, 0, 0, 2), Sphere(0, 0, 0, 3), Sphere(0, 0, 0, 4)};
    sortFourSpheresDescending(ascending);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(ascending[i].radius, 4.0 - i);
    Sphere three[3] = {Sphere(0, 0, 0, 1), Sphere(0, 0, 0, 3), Sphere(0, 0, 0, 2)};
    sortThreeSpheresDescending(three);
    EXPECT_EQ(three[0].radius, 3.0);
    EXPECT_EQ(three[1].radius, 2.0);
    EXPECT_EQ(three[2].radius, 1.0);

    // Includes heads that agree within 1e-6 in every key: a looser comparison would let the input
    // order decide between them.
    const Sphere sets[][4] = {
        {Sphere(0, 0, 0, 1), Sphere(0, 0, 0, 2), Sphere(0, 0, 0, 3), Sphere(0, 0, 0, 4)},
        {Sphere(1, 0, 0, 1.5), Sphere(0, 1, 0, 1.5), Sphere(0, 0, 1, 1.5), Sphere(0, 0, 0, 1.5)},
        {Sphere(0, 0, 0, 1 + 5e-7), Sphere(3, 0, 0, 1), Sphere(0, 0, 0, 0.5), Sphere(0, 2e-7, 0, 1 + 5e-7)},
        {Sphere(0, 0, 0, 2), Sphere(1e-7, 0, 0, 2), Sphere(0, 0, 0, 2 + 1e-7), Sphere(0, 0, 3e-7, 2)},
    };
    for (const auto& set : sets) {
        int order[4] = {0, 1, 2, 3};
        Sphere reference[4] = {set[0], set[1], set[2], set[3]};
        sortFourSpheresDescending(reference);
        for (int i = 0; i + 1 < 4; ++i)
            EXPECT_FALSE(reference[i] < reference[i + 1]);
        do {
            Sphere permuted[4] = {set[order[0]], set[order[1]], set[order[2]], set[order[3]]};
            sortFourSpheresDescending(permuted);
            for (int i = 0; i < 4; ++i)
                EXPECT_TRUE(bitwiseEqual(permuted[i], reference[i]));
        } while (std::next_permutation(order, order + 4));
    }
}

TEST(SphereTangentTo4Spheres, EqualRadiiTetrahedron)
{
    const Sphere balls[4] = {Sphere(1, 1, 1, 1), Sphere(1, -1, -1, 1), Sphere(-1, 1, -1, 1), Sphere(-1, -1, 1, 1)};
    const Solution solution = solveSorted(balls);
    ASSERT_EQ(solution.count, 1);
    EXPECT_NEAR(solution.spheres[0].centre.magnitude(), 0.0, 1e-15);
    EXPECT_NEAR(solution.spheres[0].radius, std::sqrt(3.0) - 1, 1e-15);
    expectSameAnswerForAllOrders(balls);
}

// Two large balls and a small one between them, their centres collinear to within 1e-6, with a far
// fourth ball: the elimination breaks down and gave a sphere 13 away from the small ball it should touch.
TEST(SphereTangentTo4Spheres, NearlyCollinearCentresGiveOnlyTangentSpheres)
{
    const Sphere balls[4] = {Sphere(-5.4999991807473529, 1.5886083970723805e-07, 3.0985132790764115e-07, 5),
                             Sphere(5.5000004098421469, 6.4535746401783032e-07, 7.8851782536779284e-07, 5),
                             Sphere(3.9386044147751553e-07, 4.0383269280302144e-07, 6.5727518807430918e-07, 0.5),
                             Sphere(-0.99999946662986983, 1.0000009795113876, -17.999999870026588, 1)};
    expectTangent(solveSorted(balls), balls);
    expectSameAnswerForAllOrders(balls);
}

TEST(SphereTangentTo4Spheres, CoplanarEqualBallsGiveNothing)
{
    const Sphere square[4] = {Sphere(0, 0, 0, 1), Sphere(1, 0, 0, 1), Sphere(0, 1, 0, 1), Sphere(1, 1, 0, 1)};
    EXPECT_EQ(solveSorted(square).count, 0);
    // The hexagonal ring in a tilted plane: coplanar only to within rounding.
    const std::vector<Sphere> ring = hexagonalRing(zq_Point3D(0.5, -2, 1), zq_Point3D(0.3, 0.4, -0.7));
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            for (int c = b + 1; c < 6; ++c)
                for (int d = c + 1; d < 6; ++d) {
                    const Sphere balls[4] = {ring[a], ring[b], ring[c], ring[d]};
                    EXPECT_EQ(solveSorted(balls).count, 0);
                }
}

namespace {

// The radius of the sphere tangent to four equal balls about the circumcentre of their centres, solved in
// long double.
long double referenceRadiusOfEqualBalls(const Sphere row[4])
{
    typedef long double L;
    L b[3][3], k[3];
    for (int i = 0; i < 3; ++i) {
        const L d[3] = {L(row[i].centre.x) - row[3].centre.x, L(row[i].centre.y) - row[3].centre.y,
                        L(row[i].centre.z) - row[3].centre.z};
        for (int j = 0; j < 3; ++j)
            b[i][j] = d[j];
        k[i] = (d[0] * d[0] + d[1] * d[1] + d[2] * d[2]) / 2;
    }
    auto det = [](const L m[3][3]) {
        return m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
               m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    };
    const L D = det(b);
    L p[3];
    for (int j = 0; j < 3; ++j) {
        L m[3][3];
        std::memcpy(m, b, sizeof(m));
        for (int i = 0; i < 3; ++i)
            m[i][j] = k[i];
        p[j] = det(m) / D;
    }
    return std::sqrt((p[0] - b[0][0]) * (p[0] - b[0][0]) + (p[1] - b[0][1]) * (p[1] - b[0][1]) +
                     (p[2] - b[0][2]) * (p[2] - b[0][2])) - L(row[0].radius);
}

void expectLargeSphereOfNearlyCollinearBalls(const Sphere row[4], long double smallestRadius)
{
    const long double radius = referenceRadiusOfEqualBalls(row);
    ASSERT_GT(radius, smallestRadius);
    const Solution solution = solveSorted(row);
    ASSERT_EQ(1, solution.count);
    EXPECT_NEAR(1.0L, solution.spheres[0].radius / radius, 1e-3L);
    expectTangent(solution, row);
    expectSameAnswerForAllOrders(row);
}

}  // namespace

// Four equal balls of a row at a crystal's edge, each placed to 1e-4: nearly on one line, yet with one
// tangent sphere (radius about 2.8e7), the centre solved in long double as reference. The solve in double
// loses about 1e-4 of the radius to the near-singular system, and keeps tangency.
TEST(SphereTangentTo4Spheres, NearlyCollinearEqualBallsHaveTheirLargeSphere)
{
    const Sphere row[4] = {Sphere(3.7503968253586843e-05, 42.000042270970063, 3.234688800820674e-05, 1.7),
                           Sphere(2.2744923279466049e-05, 36.000059770702954, 2.9473379343007832e-05, 1.7),
                           Sphere(-6.6918777399332461e-05, 6.0000473622925004, 4.5473249971431659e-06, 1.7),
                           Sphere(8.0969154871619357e-05, 23.999943522219382, -9.7199288159861304e-05, 1.7)};
    expectLargeSphereOfNearlyCollinearBalls(row, 1e7L);
}

// Four atoms of a helix on one line to within 1e-5 over 108 A (radius about 4.3e8): the determinant of
// their centres is 8.5e-15 of the product of its edge lengths, within what rounding gives coplanar
// centres, but 0.08 of its permanent, far above its rounding. The sphere was taken as noise.
TEST(SphereTangentTo4Spheres, HelixBallsOnOneLineToWithin1e5HaveTheirLargeSphere)
{
    const Sphere row[4] = {Sphere(1.99999, 3.73204, 82.99999, 1.7), Sphere(2.0, 3.73206, 161.0, 1.7),
                           Sphere(2.0, 3.73204, 166.9999, 1.7), Sphere(2.0, 3.73206, 191.0, 1.7)};
    expectLargeSphereOfNearlyCollinearBalls(row, 1e8L);
}

TEST(SphereTangentTo4Spheres, HexagonalRingWithABallAbove)
{
    const zq_Point3D origin(0.5, -2, 1);
    const zq_Point3D n = zq_Point3D(0.3, 0.4, -0.7).getUnitVector();
    const std::vector<Sphere> ring = hexagonalRing(origin, n);
    int found = 0;
    for (double radius : {1.2, 1.5, 1.7, 2.0})
        for (int a = 0; a < 6; ++a)
            for (int step : {1, 2}) {
                const Sphere balls[4] = {ring[a], ring[(a + step) % 6], ring[(a + 2 * step) % 6],
                                         Sphere(origin + 2.2 * n + zq_Point3D(0.1, 0, 0), radius)};
                const Solution solution = solveSorted(balls);
                found += solution.count;
                expectTangent(solution, balls);
                expectSameAnswerForAllOrders(balls);
            }
    EXPECT_GT(found, 0);
}

TEST(SphereTangentTo4Spheres, FourBallsRestingOnOnePlane)
{
    // Balls touching a common plane from one side: the second tangent sphere degenerates into that
    // plane, so at most one sphere comes back, finite. Planes normal to each axis and a tilted one.
    const double onPlane[4][3] = {{0, 0, 1}, {2.4, 0.3, 1.5}, {0.8, 2.6, 0.8}, {1.1, 1.0, 0.3}};
    const zq_Point3D normals[] = {{0, 0, 1}, {0, 0, -1}, {1, 0, 0}, {0, 1, 0}, {0.2, -0.5, 0.8}};
    for (const zq_Point3D& normal : normals) {
        const zq_Point3D n = normal.getUnitVector();
        const zq_Point3D u = crossProduct(n, std::fabs(n.x) < 0.9 ? zq_Point3D(1, 0, 0) : zq_Point3D(0, 1, 0)).getUnitVector();
        const zq_Point3D v = crossProduct(n, u);
        Sphere balls[4];
        for (int i = 0; i < 4; ++i)
            balls[i] = Sphere(onPlane[i][0] * u + onPlane[i][1] * v + onPlane[i][2] * n, onPlane[i][2]);
        const Solution solution = solveSorted(balls);
        EXPECT_EQ(solution.count, 1);
        expectTangent(solution, balls);
        expectSameAnswerForAllOrders(balls);
        Solution unsorted;
        unsorted.count = computeSphereTangentTo4SpheresUnsorted(balls[0], balls[1], balls[2], balls[3], unsorted.spheres);
        expectTangent(unsorted, balls);
    }
}

TEST(SphereTangentTo4Spheres, UnsortedKeepsOnlyExternallyTangentSpheres)
{
    // With the largest ball as base, a positive distance to the base centre is not enough: the other
    // balls must lie outside the sphere too.
    std::mt19937 engine(8);
    std::uniform_real_distribution<double> coordinate(-4.0, 4.0);
    std::uniform_real_distribution<double> radius(0.3, 2.5);
    int found = 0;
    for (int trial = 0; trial < 5000; ++trial) {
        Sphere balls[4];
        for (Sphere& b : balls)
            b = Sphere(coordinate(engine), coordinate(engine), coordinate(engine), radius(engine));
        Solution unsorted;
        unsorted.count = computeSphereTangentTo4SpheresUnsorted(balls[0], balls[1], balls[2], balls[3], unsorted.spheres);
        found += unsorted.count;
        expectTangent(unsorted, balls);
    }
    EXPECT_GT(found, 1000);
}

TEST(SphereTangentTo4Spheres, PairSolveGivesBothSpheresOfTheUnsortedSolveOrFewer)
{
    std::mt19937 engine(9);
    std::uniform_real_distribution<double> coordinate(-4.0, 4.0);
    std::uniform_real_distribution<double> radius(0.3, 2.5);
    int pairs = 0, fewer = 0;
    for (int trial = 0; trial < 5000; ++trial) {
        Sphere balls[4];
        for (Sphere& b : balls)
            b = Sphere(coordinate(engine), coordinate(engine), coordinate(engine), radius(engine));
        Sphere unsorted[2], pair[2];
        const int unsortedCount = computeSphereTangentTo4SpheresUnsorted(balls[0], balls[1], balls[2], balls[3], unsorted);
        const int pairCount = computeSpherePairTangentTo4SpheresUnsorted(balls[0], balls[1], balls[2], balls[3], pair);
        if (unsortedCount != 2) {
            EXPECT_LT(pairCount, 2) << "trial " << trial;
            ++fewer;
            continue;
        }
        ASSERT_EQ(2, pairCount) << "trial " << trial;
        ++pairs;
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(unsorted[i].centre.x, pair[i].centre.x);
            EXPECT_EQ(unsorted[i].centre.y, pair[i].centre.y);
            EXPECT_EQ(unsorted[i].centre.z, pair[i].centre.z);
            EXPECT_EQ(unsorted[i].radius, pair[i].radius);
        }
    }
    EXPECT_GT(pairs, 100);
    EXPECT_GT(fewer, 100);
}

TEST(SphereTangentTo4Spheres, RandomQuadruplesAgreeWithTheLongDoubleOracle)
{
    struct Setting {
        double box, minRadius, maxRadius;
        int trials;
    } settings[] = {{4.0, 0.5, 2.5, 6000}, {10.0, 1.0, 2.0, 6000}, {2.0, 0.1, 3.0, 6000}, {50.0, 0.5, 8.0, 3000}};
    std::mt19937 engine(1234);
    int compared = 0, oneRejected = 0;
    for (const Setting& setting : settings) {
        std::uniform_real_distribution<double> coordinate(-setting.box, setting.box);
        std::uniform_real_distribution<double> radius(setting.minRadius, setting.maxRadius);
        for (int trial = 0; trial < setting.trials; ++trial) {
            Sphere balls[4];
            for (Sphere& b : balls)
                b = Sphere(coordinate(engine), coordinate(engine), coordinate(engine), radius(engine));
            const Solution solution = solveSorted(balls);
            expectTangent(solution, balls);
            if (trial % 40 == 0)
                expectSameAnswerForAllOrders(balls);
            std::vector<long double> expected;
            if (!oracleRadii(balls, expected))
                continue;
            ++compared;
            ASSERT_EQ(solution.count, (int)expected.size()) << "trial " << trial;
            std::vector<double> radii;
            for (int i = 0; i < solution.count; ++i)
                radii.push_back(solution.spheres[i].radius);
            std::sort(radii.begin(), radii.end());
            for (int i = 0; i < solution.count; ++i)
                EXPECT_NEAR(radii[i], (double)expected[i], 1e-8 * (1.0 + std::fabs((double)expected[i])));
            // Cases where one root lies on the wrong side: the other comes back alone, in position 0.
            if (solution.count == 1)
                ++oneRejected;
        }
    }
    EXPECT_GT(compared, 15000);
    EXPECT_GT(oneRejected, 100);
}
