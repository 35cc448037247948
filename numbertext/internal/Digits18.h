#pragma once
// The first step of writing a number: its exact magnitude rounded to 18 significant digits,
// ties to even. Two ways to get them, which must agree wherever both apply.

#include "NumberText.h"

#include <cstdint>
#include <optional>

namespace vexmar {

// The magnitude is about significand * 10^(power - 17), the significand in [10^17, 10^18).
struct Digits18 {
    std::uint64_t significand;
    int power;
    friend bool operator==(const Digits18&, const Digits18&) = default;
};

// 128-bit integer arithmetic alone, for a positive normal magnitude from 0.01 up to 2^64;
// nothing outside that.
std::optional<Digits18> FastDigits18(Number magnitude);

// Any positive normal magnitude.
Digits18 GeneralDigits18(Number magnitude);

// floor(log10(2^exponent)), exact for every exponent from -16446 to 16384.
int FloorLog10OfPowerOf2(int exponent);

} // namespace vexmar
