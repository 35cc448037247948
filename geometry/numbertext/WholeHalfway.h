#pragma once
// The exact comparison of a decimal with a halfway point that is a whole number, without the
// heap: the decimal's integer part is read into binary limbs on the stack and set against the
// point's few bits where they stand.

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

} // namespace vexmar
