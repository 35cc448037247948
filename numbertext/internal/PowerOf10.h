#pragma once
// Powers of ten to 128 bits, for turning decimal digits into binary and back without big
// integers in all but the closest cases.

#include "Wide.h"

namespace vexmar {

// value ~ mantissa * 2^exponent, with the mantissa's top bit set.
struct Scaled {
    Uint128 mantissa;
    int exponent;
};

// The powers ScaleByPowerOf10 accepts, enough for every decimal exponent of an extended value
// written with up to 38 digits.
inline constexpr int kLowestPowerOf10 = -5012;
inline constexpr int kHighestPowerOf10 = 4996;

// The result errs by less than 2^-125 of the exact product, since each of three steps errs by
// less than the share shown, none of them upward except the first:
//   1. the table entry for 10^(28 i): for i >= 0, the top 128 bits of the exact power, cut
//      short by less than one unit of a mantissa >= 2^127, so by less than 2^-127. For i < 0,
//      floor(2^255 / m), where m is that cut mantissa of 10^(-28 i): m is below the exact
//      mantissa by less than 1/m, and the floor loses less than one unit of a quotient above
//      2^127, so again less than 2^-127 either way;
//   2. the 128 x 128-bit multiply keeps the high half, rounded down: less than one unit of a
//      result >= 2^126 (two units once it is shifted up to >= 2^127), so less than 2^-126;
//   3. the factor 5^b of the remaining 10^b = 5^b * 2^b: the product is exact in 192 bits and
//      its top 128 bits lose less than one unit of a mantissa >= 2^127, so less than 2^-127.
// 2^-127 + 2^-126 + 2^-127 = 2^-125 (the cross terms are of order 2^-252). As the mantissa is
// below 2^128, that is less than 8 units of its last bit. Callers drop one bit to make room
// above, leaving less than 4 + 1 = 5 units of the approximation they round. A caller whose
// value stands for a longer number adds its own share: ReadNumber keeps 38 digits, whose
// dropped tail is below 10^-37 of them, that is below 2^127 * 10^-37 < 18 units. The bound
// below covers 5 + 18 = 23 units with room to spare.
inline constexpr Uint128 kScaleError = 1024;

// value * 10^power; value must not be zero.
Scaled ScaleByPowerOf10(Uint128 value, int power);

// An approximation within kScaleError of an exact value, rounded to a multiple of 2^shift
// (shift from 1 to 127). Where both ends of the error interval round alike, that is the result.
// Otherwise a halfway point lies within the error, between `below` and `below + 1` (in units of
// 2^shift), and only an exact comparison with it can decide.
struct ApproximateRounding {
    bool decided;
    Uint128 value; // the rounded value where decided, otherwise below
};
ApproximateRounding RoundApproximation(Uint128 approximation, int shift);

} // namespace vexmar
