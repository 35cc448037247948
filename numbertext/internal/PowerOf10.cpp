/*
 * Multiplies a 128-bit integer by a power of ten, and rounds such an inexact product while telling
 * whether its error leaves the result open. ScaleByPowerOf10 splits the power into a multiple of
 * 28, looked up in a table its first call builds, and a rest of 0 to 27, applied as a power of 5
 * and an exponent shift.
 */
#include "PowerOf10.h"

#include "BigInt.h"

#include <array>
#include <cstdint>

namespace vexmar {
namespace {

// The table holds 10^(kStep * i); the remaining factor 10^b = 5^b * 2^b has 5^b below 2^63.
constexpr int kStep = 28;
// Rounds toward negative infinity, so the rest stays within 0 to 27: -30 gives index -2 and rest
// 26, where plain division would give -1 and -2.
constexpr int FloorDivide(int a, int b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
constexpr int kLowestIndex = FloorDivide(kLowestPowerOf10, kStep);
constexpr int kHighestIndex = FloorDivide(kHighestPowerOf10, kStep);

using PowerTable = std::array<Scaled, kHighestIndex - kLowestIndex + 1>;

constexpr auto kPowersOf5 = PowersOf<std::uint64_t, kStep>(5);

// 1 / (mantissa * 2^exponent) from floor(2^255 / mantissa). The mantissa is the truncated top
// of an exact power, so the result errs by less than 2^-126 either way.
Scaled Reciprocal(const Scaled& power) {
    // Long division of 2^255: its top bits come first, then 128 zeros. A shift can push a bit out
    // at the top; carry remembers it, and the unsigned subtraction wraps to the right remainder.
    Uint128 remainder = static_cast<Uint128>(1) << 127;
    Uint128 quotient = 0;
    for (int bit = 0; bit < 128; ++bit) {
        const bool carry = (remainder >> 127) != 0;
        remainder <<= 1;
        quotient <<= 1;
        if (carry || remainder >= power.mantissa) {
            remainder -= power.mantissa;
            quotient |= 1;
        }
    }
    return {quotient, -255 - power.exponent};
}

PowerTable BuildTable() {
    PowerTable table{};
    constexpr std::uint64_t kHalfStep = 100'000'000'000'000ULL; // 10^14
    BigInt power(1);
    for (int index = 0; index <= kHighestIndex || -index >= kLowestIndex; ++index) {
        if (index > 0) {
            power.MultiplyAdd(kHalfStep, 0);
            power.MultiplyAdd(kHalfStep, 0);
        }
        const Scaled exact{power.LeadingBits(), power.BitLength() - 128};
        if (index <= kHighestIndex) {
            table[static_cast<std::size_t>(index - kLowestIndex)] = exact;
        }
        // 10^0 must not go through Reciprocal: its mantissa is 2^127, and the quotient 2^128 would
        // not fit.
        if (index > 0 && -index >= kLowestIndex) {
            table[static_cast<std::size_t>(-index - kLowestIndex)] = Reciprocal(exact);
        }
    }
    return table;
}

Uint128 RoundAt(Uint128 value, int shift, bool tiesUp) {
    const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
    const Uint128 rest = value & ((half << 1) - 1);
    const Uint128 kept = value >> shift;
    return rest > half || (rest == half && tiesUp) ? kept + 1 : kept;
}

} // namespace

ApproximateRounding RoundApproximation(Uint128 approximation, int shift) {
    const Uint128 low = approximation - kScaleError;
    const Uint128 high = approximation + kScaleError;
    // Ties go down at the low end and up at the high end, so a halfway point on either end stays
    // undecided. With shift 12, 3 * 4096 + 2048 has ends rounding to 3 and 4, and below is 3.
    const Uint128 lowRounded = RoundAt(low, shift, false);
    if (lowRounded == RoundAt(high, shift, true)) {
        return {true, lowRounded};
    }
    const Uint128 half = static_cast<Uint128>(1) << (shift - 1);
    return {false, (high - half) >> shift};
}

Scaled ScaleByPowerOf10(Uint128 value, int power) {
    static const PowerTable table = BuildTable();
    const int index = FloorDivide(power, kStep);
    const int fives = power - index * kStep;
    const Scaled& step = table[static_cast<std::size_t>(index - kLowestIndex)];

    const int zeros = LeadingZeros(value);
    Uint128 mantissa = MultiplyHigh(value << zeros, step.mantissa);
    int exponent = step.exponent - zeros + 128;
    if ((mantissa >> 127) == 0) {
        mantissa <<= 1;
        --exponent;
    }
    if (fives > 0) {
        const std::uint64_t factor = kPowersOf5[static_cast<std::size_t>(fives)];
        const Uint128 low = static_cast<Uint128>(Low64(mantissa)) * factor;
        const Uint128 high = static_cast<Uint128>(High64(mantissa)) * factor + High64(low);
        const int shift = LeadingZeros(high); // 1..62, since 2^65 < high < 2^127
        // Keeps the top 128 of the product's 192 bits; the exponent regains the 64 - shift bits
        // dropped, plus the 2^b of 10^b.
        mantissa = (high << shift) | (Low64(low) >> (64 - shift));
        exponent += 64 - shift + fives;
    }
    return {mantissa, exponent};
}

} // namespace vexmar
