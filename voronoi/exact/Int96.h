// Signed 96-bit integers in sign-magnitude form: the exact arithmetic behind the orientation
// predicate of the local tetrahedralization (sums, products and small determinants).
#pragma once

#include <cstdint>

namespace Q {
namespace GeometryTier {

// The value is sign x (words[0] 2^64 + words[1] 2^32 + words[2]). Zero normally carries sign +1;
// a refused product is zero with sign 0, and negating zero gives sign -1. Every zero counts as
// zero whatever its sign field: ask isZero() or signum(), never the sign field alone.
class Int96 {
public:
    int32_t sign;
    uint32_t words[3];

    Int96();
    Int96(int32_t value);

    // Magnitudes wrap modulo 2^96.
    Int96 operator+(const Int96& other) const;
    Int96 operator-() const;
    // Multiplies the lower 64 bits of the magnitudes, exactly modulo 2^96. When the two operands
    // hold more than three non-zero words in all, the product is refused: zero with sign 0.
    Int96 operator*(const Int96& other) const;

    bool isZero() const;
    // -1, 0 or +1.
    int signum() const;
};

// a d - b c
Int96 det2x2(const Int96& a, const Int96& b, const Int96& c, const Int96& d);
// Determinant of the 3x3 matrix with these rows, expanded along the first column.
Int96 det3x3(const Int96 row0[3], const Int96 row1[3], const Int96 row2[3]);

} // namespace GeometryTier
} // namespace Q
