/*
 * Checks 96-bit sign-and-magnitude integers, and the determinants built on them, against 128-bit
 * integers, which hold the reference values exactly. Values go in through fromWords or fromWide,
 * pass through the operators under test and come back through toWide for comparison. The
 * construction and edge-case tests compare the raw sign and words instead, because several
 * encodings of zero share one value. The random inputs are bounded so that no exact result needs
 * more than three words.
 */
#include "voronoi/exact/Int96.h"

#include <climits>
#include <random>

#include <gtest/gtest.h>

using Q::GeometryTier::Int96;
using Q::GeometryTier::det2x2;
using Q::GeometryTier::det3x3;

namespace {

typedef __int128 Wide;

const Wide TWO_32 = Wide(1) << 32;
const Wide TWO_64 = Wide(1) << 64;

Int96 fromWords(int32_t sign, uint32_t w0, uint32_t w1, uint32_t w2)
{
    Int96 v;
    v.sign = sign;
    v.words[0] = w0;
    v.words[1] = w1;
    v.words[2] = w2;
    return v;
}

// |value| must be below 2^96.
Int96 fromWide(Wide value)
{
    const Wide magnitude = value < 0 ? -value : value;
    // Each cast keeps the low 32 bits of its shifted value, so the words run from most to least
    // significant: 2^32 + 5 becomes 0, 1, 5. Zero gets sign 1.
    return fromWords(value < 0 ? -1 : 1, uint32_t(magnitude >> 64), uint32_t(magnitude >> 32), uint32_t(magnitude));
}

Wide toWide(const Int96& v)
{
    const Wide magnitude = Wide(v.words[0]) * TWO_64 + Wide(v.words[1]) * TWO_32 + Wide(v.words[2]);
    // A sign of 0 takes the positive branch. A refused product has that sign and zero words, so it
    // reads as 0.
    return v.sign < 0 ? -magnitude : magnitude;
}

// Compares the fields themselves, so +0, -0 and the zero of a refused product stay distinct, which
// toWide would merge.
void expectWords(const Int96& v, int32_t sign, uint32_t w0, uint32_t w1, uint32_t w2)
{
    EXPECT_EQ(v.sign, sign);
    EXPECT_EQ(v.words[0], w0);
    EXPECT_EQ(v.words[1], w1);
    EXPECT_EQ(v.words[2], w2);
}

const uint32_t MAX_WORD = 0xFFFFFFFFu;

} // namespace

TEST(Int96, ConstructionFromInt32KeepsTheExtremes)
{
    expectWords(Int96(), 1, 0, 0, 0);
    expectWords(Int96(0), 1, 0, 0, 0);
    expectWords(Int96(7), 1, 0, 0, 7);
    expectWords(Int96(-7), -1, 0, 0, 7);
    expectWords(Int96(INT32_MAX), 1, 0, 0, 0x7FFFFFFFu);
    // The magnitude 2^31 does not fit in an int32_t, only in an unsigned word.
    expectWords(Int96(INT32_MIN), -1, 0, 0, 0x80000000u);
    EXPECT_EQ(toWide(Int96(INT32_MIN)), Wide(INT32_MIN));
}

TEST(Int96, EdgeCaseTable)
{
    // (2^32-1)(2^64-1) is 2^96 - 2^64 - 2^32 + 1, hence the words 2^32-2, 2^32-1 and 1, the
    // largest product of a one-word and a two-word factor. The refused products must come back
    // with sign 0 and all words zero.
    struct Case {
        const char* name;
        Int96 result;
        int32_t sign;
        uint32_t w0, w1, w2;
    } cases[] = {
        {"5 + -5 is +0", Int96(5) + Int96(-5), 1, 0, 0, 0},
        {"-3 + 5", Int96(-3) + Int96(5), 1, 0, 0, 2},
        {"3 + -5", Int96(3) + Int96(-5), -1, 0, 0, 2},
        {"carry into the middle word", fromWords(1, 0, 0, MAX_WORD) + Int96(1), 1, 0, 1, 0},
        {"borrow across a zero middle word", fromWords(1, 1, 0, 0) + Int96(-1), 1, 0, MAX_WORD, MAX_WORD},
        {"(2^32-1)^2", fromWords(1, 0, 0, MAX_WORD) * fromWords(1, 0, 0, MAX_WORD), 1, 0, MAX_WORD - 1, 1},
        {"(2^32-1)(2^64-1)", fromWords(1, 0, 0, MAX_WORD) * fromWords(1, 0, MAX_WORD, MAX_WORD), 1, MAX_WORD - 1,
         MAX_WORD, 1},
        {"four non-zero words refuse the product", fromWords(1, 0, 1, 1) * fromWords(-1, 0, 2, 3), 0, 0, 0, 0},
        {"five non-zero words refuse the product", fromWords(1, 1, 1, 1) * fromWords(1, 0, 2, 3), 0, 0, 0, 0},
        {"refused zero plus a value", fromWords(0, 0, 0, 0) + Int96(-9), -1, 0, 0, 9},
        {"refused zero plus +0", fromWords(0, 0, 0, 0) + Int96(0), 1, 0, 0, 0},
        {"-0 plus a value", -Int96(0) + Int96(4), 1, 0, 0, 4},
        {"negative times negative", Int96(-6) * Int96(-7), 1, 0, 0, 42},
        {"INT32_MIN squared", Int96(INT32_MIN) * Int96(INT32_MIN), 1, 0, 0x40000000u, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        expectWords(c.result, c.sign, c.w0, c.w1, c.w2);
    }
}

TEST(Int96, EveryZeroIsZeroWhateverItsSignField)
{
    // These zeros come about in different ways, so isZero and signum have to judge by the words
    // and not by the sign field.
    const Int96 zeros[] = {Int96(0), -Int96(0), fromWords(0, 0, 0, 0), Int96(-5) * Int96(0),
                           fromWords(1, 0, 1, 1) * fromWords(1, 0, 1, 1)};
    for (const Int96& zero : zeros) {
        EXPECT_TRUE(zero.isZero());
        EXPECT_EQ(zero.signum(), 0);
        EXPECT_EQ(toWide(zero + Int96(3)), 3);
        EXPECT_EQ(toWide(zero + Int96(-3)), -3);
        EXPECT_EQ((zero + zero).signum(), 0);
        EXPECT_EQ((zero * Int96(11)).signum(), 0);
    }
    EXPECT_EQ(Int96(-1).signum(), -1);
    EXPECT_EQ(Int96(1).signum(), 1);
}

TEST(Int96, SumsAndProductsMatchInt128OnRandomInRangeValues)
{
    std::mt19937_64 random(12345);
    const Wide SUM_RANGE = Wide(1) << 94;
    // Gives a magnitude below 2^bits with a random sign. The callers draw the bit count too, so
    // values with empty upper words also turn up regularly.
    auto draw = [&random](int bits) {
        Wide v = (Wide(random()) << 64) | Wide(random());
        if (v < 0)
            v = -v;
        v %= (Wide(1) << bits);
        return (random() & 1) ? -v : v;
    };
    for (int i = 0; i < 20000; ++i) {
        // Both magnitudes stay below 2^94, so a sum or difference stays below 2^95 and fits in
        // three words.
        const Wide a = draw(1 + int(random() % 94));
        const Wide b = draw(1 + int(random() % 94));
        ASSERT_LT(a < 0 ? -a : a, SUM_RANGE);
        EXPECT_EQ(toWide(fromWide(a) + fromWide(b)), a + b);
        EXPECT_EQ(toWide(fromWide(a) + (-fromWide(b))), a - b);
        // Products of a one-word value and a value of at most two words.
        const Wide small = draw(1 + int(random() % 32));
        // Below 2^32 times below 2^64 stays below 2^96, so these products must come out exact in
        // either factor order.
        const Wide medium = draw(1 + int(random() % 64));
        EXPECT_EQ(toWide(fromWide(small) * fromWide(medium)), small * medium);
        EXPECT_EQ(toWide(fromWide(medium) * fromWide(small)), small * medium);
    }
}

TEST(Int96, DeterminantsMatchInt128OnScaledCoordinates)
{
    std::mt19937 random(7);
    // The orientation predicate feeds coordinates below 2^28 in magnitude.
    std::uniform_int_distribution<int32_t> coordinate(-(1 << 28) + 1, (1 << 28) - 1);
    for (int i = 0; i < 20000; ++i) {
        int32_t m[3][3];
        for (auto& row : m)
            for (int32_t& e : row)
                e = coordinate(random);
        const Int96 r0[3] = {m[0][0], m[0][1], m[0][2]};
        const Int96 r1[3] = {m[1][0], m[1][1], m[1][2]};
        const Int96 r2[3] = {m[2][0], m[2][1], m[2][2]};
        // The call below fixes the argument order: det2x2(a, b, c, d) is a*d - b*c.
        const Wide d2 = Wide(m[0][0]) * m[0][1] - Wide(m[0][2]) * m[1][0];
        EXPECT_EQ(toWide(det2x2(m[0][0], m[0][2], m[1][0], m[0][1])), d2);
        // Expanded down the first column. Each of the six triple products is below 2^84, so the
        // sum stays below 2^87.
        const Wide d3 = Wide(m[0][0]) * (Wide(m[1][1]) * m[2][2] - Wide(m[1][2]) * m[2][1]) -
                        Wide(m[1][0]) * (Wide(m[0][1]) * m[2][2] - Wide(m[0][2]) * m[2][1]) +
                        Wide(m[2][0]) * (Wide(m[0][1]) * m[1][2] - Wide(m[0][2]) * m[1][1]);
        const Int96 d = det3x3(r0, r1, r2);
        EXPECT_EQ(toWide(d), d3);
        EXPECT_EQ(d.signum(), d3 > 0 ? 1 : (d3 < 0 ? -1 : 0));
    }
}

TEST(Int96, DeterminantOfDependentRowsIsZero)
{
    const Int96 r0[3] = {3, -5, 7};
    // Twice r0, so the determinant's terms must cancel exactly.
    const Int96 r1[3] = {6, -10, 14};
    const Int96 r2[3] = {1, 2, 3};
    EXPECT_EQ(det3x3(r0, r1, r2).signum(), 0);
    EXPECT_EQ(det3x3(r2, r0, r1).signum(), 0);
}
