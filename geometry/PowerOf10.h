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

// The exact product differs from the result by less than kScaleError units of the mantissa's
// last bit: the tables and truncations stay below 2^-123 of the value, and the mantissa is at
// least 2^127, so this leaves room to spare (including for a decimal significand of 38 digits
// that stands for a longer one).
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
