// Word-by-word sign-magnitude arithmetic of the 96-bit integer and the two determinants built on
// it; magnitudes are kept in three 32-bit words, most significant first.
#include "voronoi/exact/Int96.h"

namespace Q {
namespace GeometryTier {

namespace {

const uint64_t WORD_MASK = 0xFFFFFFFFu;
const uint64_t LIMB_MASK = 0xFFFFu;
const int LIMB_BITS = 16;
const int LIMBS_PER_OPERAND = 4;
const int LIMBS_OF_RESULT = 6;
// A product needs at most this many non-zero words in its two operands together to stay exact.
const int MAX_NONZERO_WORDS_OF_PRODUCT = 3;

// -1, 0 or +1 comparing the magnitudes of a and b.
int compareMagnitudes(const Int96& a, const Int96& b)
{
    for (int i = 0; i < 3; ++i) {
        if (a.words[i] != b.words[i])
            return a.words[i] < b.words[i] ? -1 : 1;
    }
    return 0;
}

int countNonZeroWords(const Int96& a)
{
    int count = 0;
    for (int i = 0; i < 3; ++i)
        if (a.words[i] != 0)
            ++count;
    return count;
}

// The lower 64 bits of a's magnitude as four 16-bit limbs, least significant first.
void splitIntoLimbs(const Int96& a, uint64_t limbs[LIMBS_PER_OPERAND])
{
    const uint64_t low = (static_cast<uint64_t>(a.words[1]) << 32) | a.words[2];
    for (int i = 0; i < LIMBS_PER_OPERAND; ++i)
        limbs[i] = (low >> (LIMB_BITS * i)) & LIMB_MASK;
}

} // namespace

Int96::Int96() : sign(1), words{0, 0, 0} {}

Int96::Int96(int32_t value) : sign(value < 0 ? -1 : 1), words{0, 0, 0}
{
    // Negating in unsigned arithmetic keeps INT32_MIN exact.
    const uint32_t raw = static_cast<uint32_t>(value);
    words[2] = value < 0 ? 0u - raw : raw;
}

Int96 Int96::operator+(const Int96& other) const
{
    Int96 result;
    if (sign == other.sign) {
        result.sign = sign;
        uint64_t carry = 0;
        for (int i = 2; i >= 0; --i) {
            const uint64_t sum = static_cast<uint64_t>(words[i]) + other.words[i] + carry;
            result.words[i] = static_cast<uint32_t>(sum & WORD_MASK);
            carry = sum >> 32;
        }
        return result;
    }
    const int order = compareMagnitudes(*this, other);
    if (order == 0)
        return result;
    const Int96& larger = order > 0 ? *this : other;
    const Int96& smaller = order > 0 ? other : *this;
    result.sign = larger.sign;
    uint64_t borrow = 0;
    for (int i = 2; i >= 0; --i) {
        const uint64_t subtrahend = static_cast<uint64_t>(smaller.words[i]) + borrow;
        const uint64_t minuend = larger.words[i];
        if (minuend >= subtrahend) {
            result.words[i] = static_cast<uint32_t>(minuend - subtrahend);
            borrow = 0;
        } else {
            result.words[i] = static_cast<uint32_t>((minuend + (uint64_t(1) << 32)) - subtrahend);
            borrow = 1;
        }
    }
    return result;
}

Int96 Int96::operator-() const
{
    Int96 result(*this);
    result.sign = -sign;
    return result;
}

Int96 Int96::operator*(const Int96& other) const
{
    Int96 result;
    if (countNonZeroWords(*this) + countNonZeroWords(other) > MAX_NONZERO_WORDS_OF_PRODUCT) {
        result.sign = 0;
        return result;
    }
    result.sign = sign * other.sign;
    uint64_t a[LIMBS_PER_OPERAND];
    uint64_t b[LIMBS_PER_OPERAND];
    splitIntoLimbs(*this, a);
    splitIntoLimbs(other, b);
    // Each column sums at most four 32-bit limb products plus a carry: it fits 64 bits.
    uint64_t limbs[LIMBS_OF_RESULT];
    uint64_t carry = 0;
    for (int position = 0; position < LIMBS_OF_RESULT; ++position) {
        uint64_t column = carry;
        for (int i = 0; i < LIMBS_PER_OPERAND; ++i) {
            const int j = position - i;
            if (j >= 0 && j < LIMBS_PER_OPERAND)
                column += a[i] * b[j];
        }
        limbs[position] = column & LIMB_MASK;
        carry = column >> LIMB_BITS;
    }
    for (int w = 0; w < 3; ++w) {
        const int low = 2 * (2 - w);
        result.words[w] = static_cast<uint32_t>(limbs[low] | (limbs[low + 1] << LIMB_BITS));
    }
    return result;
}

bool Int96::isZero() const { return words[0] == 0 && words[1] == 0 && words[2] == 0; }

int Int96::signum() const
{
    if (isZero() || sign == 0)
        return 0;
    return sign > 0 ? 1 : -1;
}

Int96 det2x2(const Int96& a, const Int96& b, const Int96& c, const Int96& d) { return (a * d) + (-(b * c)); }

Int96 det3x3(const Int96 row0[3], const Int96 row1[3], const Int96 row2[3])
{
    const Int96 t0 = row0[0] * det2x2(row1[1], row1[2], row2[1], row2[2]);
    const Int96 t1 = row1[0] * det2x2(row0[1], row0[2], row2[1], row2[2]);
    const Int96 t2 = row2[0] * det2x2(row0[1], row0[2], row1[1], row1[2]);
    return (t0 + (-t1)) + t2;
}

} // namespace GeometryTier
} // namespace Q
