#pragma once
// A small unsigned big integer: just what exact decimal <-> binary comparisons need, where the
// 128-bit approximation cannot decide a rounding.

#include "Wide.h"

#include <compare>
#include <cstdint>
#include <vector>

namespace vexmar {

class BigInt {
public:
    explicit BigInt(Uint128 value = 0);

    void MultiplyAdd(std::uint64_t factor, std::uint64_t addend);
    void MultiplyByPowerOf5(int exponent);
    void ShiftLeft(int bits);

    int BitLength() const;
    // Least significant first, no zero limb at the top.
    const std::vector<std::uint64_t>& Limbs() const { return limbs_; }
    // The 128 bits from the leading one down, the rest dropped; the value must not be zero.
    Uint128 LeadingBits() const;

    friend std::strong_ordering operator<=>(const BigInt& a, const BigInt& b);
    friend bool operator==(const BigInt& a, const BigInt& b) = default;

private:
    std::vector<std::uint64_t> limbs_;
};

// decimal * 10^powerOf10 against binary * 2^powerOf2, exactly.
std::strong_ordering CompareScaled(BigInt decimal, int powerOf10, BigInt binary, int powerOf2);

} // namespace vexmar
