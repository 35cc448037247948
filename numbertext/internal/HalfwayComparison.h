#pragma once
// The exact comparison that settles a rounding the 128-bit approximation cannot: a decimal
// against a halfway point between two extended values.

#include "DecimalDigits.h"
#include "Wide.h"

#include <compare>

namespace vexmar {

// decimal against odd * 2^powerOf2, where odd is below 2^65 and powerOf2 at least -16446; where
// powerOf2 is 0 or more, the decimal is below 10^kWholeComparisonDigits (WholeDecimal.h).
std::strong_ordering CompareWithHalfway(const DecimalDigits& decimal, Uint128 odd, int powerOf2);

} // namespace vexmar
