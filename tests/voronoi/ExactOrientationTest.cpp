/*
 * Checks the orientation test for four directions rounded to integers against a determinant
 * computed independently in 128-bit arithmetic. Directions are first scaled to integers, which
 * makes the determinant exact; its sign decides whenever it is not zero. For coplanar or
 * coinciding points the further terms of a perturbation, steered by the identity of each point,
 * must decide instead. The tests therefore check that this decision flips with every odd
 * reordering, as a true determinant would, and that invalid coordinates, term numbers and
 * identities are turned away.
 */
#include "voronoi/exact/ExactOrientation.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

using namespace Q::GeometryTier;

namespace {

// Scaled coordinates stay below 1.3e8, so differences stay below 2.6e8 and the six triple products
// sum to about 1e26 at most: too much for 64 bits, well within 128.
typedef __int128 Wide;

Wide determinantOf(const ScaledDirection p[4])
{
    // Widening the first operand makes the differences, and so all products below, 128-bit.
    // Subtracting p[0] reduces the determinant to three rows.
    const Wide ax = Wide(p[1].x) - p[0].x, ay = Wide(p[1].y) - p[0].y, az = Wide(p[1].z) - p[0].z;
    const Wide bx = Wide(p[2].x) - p[0].x, by = Wide(p[2].y) - p[0].y, bz = Wide(p[2].z) - p[0].z;
    const Wide dx = Wide(p[3].x) - p[0].x, dy = Wide(p[3].y) - p[0].y, dz = Wide(p[3].z) - p[0].z;
    return ax * (by * dz - bz * dy) - ay * (bx * dz - bz * dx) + az * (bx * dy - by * dx);
}

ScaledDirection scaled(double x, double y, double z)
{
    ScaledDirection s{0, 0, 0};
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(scaleDirection(zq_Point3D(x, y, z), s));
    return s;
}

int parity(const int order[4])
{
    // Counts the pairs out of order: {1, 0, 2, 3} has one and is odd, {1, 2, 0, 3} has two and is
    // even.
    int inversions = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j)
            if (order[i] > order[j])
                ++inversions;
    return inversions % 2;
}

// Every reordering of the four points (carrying their identities) answers as the parity of the
// reordering says: an even one keeps the answer, an odd one flips it.
void expectAntisymmetric(const ScaledDirection points[4], const int identities[4])
{
    const bool reference = exactOrientation(points, identities);
    // Must start sorted, since next_permutation stops after the last order; from here it visits
    // all 24.
    int order[4] = {0, 1, 2, 3};
    do {
        const ScaledDirection p[4] = {points[order[0]], points[order[1]], points[order[2]], points[order[3]]};
        const int ids[4] = {identities[order[0]], identities[order[1]], identities[order[2]], identities[order[3]]};
        EXPECT_EQ(exactOrientation(p, ids), parity(order) == 0 ? reference : !reference)
            << order[0] << order[1] << order[2] << order[3];
    } while (std::next_permutation(order, order + 4));
}

} // namespace

TEST(ExactOrientation, ScalingRoundsToNearestAndRejectsBadCoordinates)
{
    ScaledDirection s{0, 0, 0};
    ASSERT_TRUE(scaleDirection(zq_Point3D(0.123456789, -0.123456789, 1.0), s));
    // 0.123456789 scales to 12345678.9, so truncation would give 12345678; the negative value must
    // round to the mirrored result.
    EXPECT_EQ(s.x, 12345679);
    EXPECT_EQ(s.y, -12345679);
    EXPECT_EQ(s.z, 100000000);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const zq_Point3D rejected[] = {{nan, 0, 0}, {0, inf, 0}, {0, 0, -inf}, {1.3, 0, 0}, {0, -2, 0}, {0, 0, 1e300}};
    for (const zq_Point3D& p : rejected)
        EXPECT_FALSE(scaleDirection(p, s)) << p.x << " " << p.y << " " << p.z;
    // The limit itself is still accepted; 1.3 above is already too large.
    EXPECT_TRUE(scaleDirection(zq_Point3D(-MAX_DIRECTION_COORDINATE, 0, 0), s));
}

TEST(ExactOrientation, AgreesWithTheExactDeterminantWhenItIsNotZero)
{
    std::mt19937 random(3);
    std::normal_distribution<double> gaussian;
    std::uniform_int_distribution<int> nudge(-2, 2);
    int decided = 0;
    for (int trial = 0; trial < 20000; ++trial) {
        ScaledDirection p[4];
        for (ScaledDirection& s : p) {
            zq_Point3D d(gaussian(random), gaussian(random), gaussian(random));
            d.normalize();
            s = scaled(d.x, d.y, d.z);
        }
        if (trial % 2 == 1) {
            // Nearly coplanar: the fourth point moved a few units off the midpoint of the first two
            // keeps the determinant tiny, where the filter must hand over to the exact terms.
            p[3] = {int32_t((int64_t(p[0].x) + p[1].x) / 2 + nudge(random)),
                    int32_t((int64_t(p[0].y) + p[1].y) / 2 + nudge(random)),
                    int32_t((int64_t(p[0].z) + p[1].z) / 2 + nudge(random))};
        }
        const Wide exact = determinantOf(p);
        const int identities[4] = {0, 1, 2, 3};
        // Term 0 is the unperturbed determinant, so its sign must match even when that is zero.
        EXPECT_EQ(orientationTerm(p, identities, 0).signum(), exact > 0 ? 1 : (exact < 0 ? -1 : 0));
        if (exact != 0) {
            ++decided;
            EXPECT_EQ(exactOrientation(p, identities), exact > 0) << trial;
        }
    }
    // Only 10000 trials are generic, so passing 15000 needs over 5000 of the nearly coplanar ones
    // to have a nonzero determinant as well.
    EXPECT_GT(decided, 15000);
}

TEST(ExactOrientation, CoplanarQuadruplesAreDecidedAndAntisymmetric)
{
    const double r = 1 / std::sqrt(3.0);
    const double c = std::sqrt(0.5);
    struct Case {
        const char* name;
        ScaledDirection points[4];
    } cases[] = {
        {"cube face", {scaled(r, r, r), scaled(-r, r, r), scaled(-r, -r, r), scaled(r, -r, r)}},
        {"great circle", {scaled(1, 0, 0), scaled(0, 1, 0), scaled(-1, 0, 0), scaled(c, -c, 0)}},
        {"small circle", {scaled(0.6, 0, 0.8), scaled(0, 0.6, 0.8), scaled(-0.6, 0, 0.8), scaled(0, -0.6, 0.8)}},
        {"collinear triangle", {scaled(1, 0, 0), scaled(-1, 0, 0), scaled(1, 0, 0), scaled(0, 0, 1)}},
        {"triangle with two equal points", {scaled(0, 0, 1), scaled(0, 0, 1), scaled(1, 0, 0), scaled(0, 1, 0)}},
        {"all four equal", {scaled(0, 1, 0), scaled(0, 1, 0), scaled(0, 1, 0), scaled(0, 1, 0)}},
    };
    // Unsorted identities and ones with gaps show that the decision does not rely on them being 0
    // to 3 in order.
    const int identityTable[][4] = {{0, 1, 2, 3}, {3, 1, 0, 2}, {7, 2, 11, 5}, {0, 511, 200, 13}};
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(determinantOf(testCase.points), 0);
        for (const auto& identities : identityTable) {
            // Term 3 is the last one, and it must not vanish even for four equal points; otherwise
            // a quadruple could stay undecided.
            EXPECT_TRUE(orientationTerm(testCase.points, identities, 3).signum() != 0);
            expectAntisymmetric(testCase.points, identities);
        }
    }
}

TEST(ExactOrientation, TermsOutsideTheExpansionAreZeroAndRepeatedIdentitiesGiveFalse)
{
    // The last two points coincide, so the determinant is zero and only the identities could
    // separate them.
    const ScaledDirection p[4] = {scaled(1, 0, 0), scaled(0, 1, 0), scaled(0, 0, 1), scaled(0, 0, 1)};
    const int identities[4] = {0, 1, 2, 3};
    EXPECT_EQ(orientationTerm(p, identities, -1).signum(), 0);
    EXPECT_EQ(orientationTerm(p, identities, 4).signum(), 0);
    const int repeated[4] = {0, 1, 2, 2};
    // With identity 2 given twice nothing tells the equal points apart. The answer false is also
    // that of a negative orientation, so a caller cannot recognise the refusal by it.
    EXPECT_FALSE(exactOrientation(p, repeated));
    const int outOfRange[4] = {0, 1, 2, MAX_PERTURBATION_IDENTITY + 1};
    EXPECT_FALSE(exactOrientation(p, outOfRange));
}
