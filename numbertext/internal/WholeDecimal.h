#pragma once
// A decimal's whole part in binary, exactly and without the heap: read into limbs on the stack,
// then either set against a halfway point's few bits where they stand, or, for a small whole
// number, rounded from its own bits with no approximation at all.

#include "DecimalDigits.h"
#include "Wide.h"

#include <compare>
#include <cstdint>

namespace vexmar {

// Every decimal a whole comparison takes is below this power of ten (the largest extended value
// is below 1.19 * 10^4932).
inline constexpr std::int64_t kWholeComparisonDigits = 4933;

// decimal against odd * 2^powerOf2, where odd is below 2^65, powerOf2 is at least 0 and the
// decimal is below 10^kWholeComparisonDigits.
std::strong_ordering CompareWholeWithHalfway(const DecimalDigits& decimal, Uint128 odd,
                                             int powerOf2);

// Whole numbers below 10^57 fit three limbs, few enough that reading them all costs less than
// the approximation and the comparison it may need.
inline constexpr std::int64_t kSmallWholeDigits = 57;

// significand * 2^unit, the significand 64 bits long or 2^64 where it rounded up.
struct RoundedWhole {
    Uint128 significand;
    int unit;
};

// A decimal with no digits after its point, from 2^63 up to below 10^kSmallWholeDigits, rounded
// to 64 bits, to nearest with ties to even.
RoundedWhole RoundSmallWhole(const DecimalDigits& decimal);

} // namespace vexmar
