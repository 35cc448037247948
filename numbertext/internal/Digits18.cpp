#include "Digits18.h"

#include "BigInt.h"
#include "ExtendedBits.h"
#include "PowerOf10.h"

#include <array>

namespace vexmar {
namespace {

constexpr std::uint64_t kLowest18 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kAbove18 = 10 * kLowest18;

constexpr auto kPowersOf10 = PowersOf<std::uint64_t, 20>(10);

// magnitude = significand * 2^exponent
struct Binary {
    std::uint64_t significand;
    int exponent;
};

Binary Decompose(Number magnitude) {
    const ExtendedBits bits = BitsOf(magnitude);
    return {bits.significand, bits.biasedExponent - kExponentBias - 63};
}

std::uint64_t RoundHalfEven(std::uint64_t quotient, Uint128 twiceRemainder, Uint128 divisor) {
    if (twiceRemainder > divisor || (twiceRemainder == divisor && (quotient & 1) != 0)) {
        return quotient + 1;
    }
    return quotient;
}

Digits18 Normalized(std::uint64_t significand, int power) {
    return significand == kAbove18 ? Digits18{kLowest18, power + 1} : Digits18{significand, power};
}

int DigitCount(std::uint64_t value) {
    int count = 1;
    while (count < 20 && value >= kPowersOf10[static_cast<std::size_t>(count)]) {
        ++count;
    }
    return count;
}

// round(significand * 2^exponent * 10^scale) to nearest, ties to even. The product is known
// to be below 10^19 (and above 10^17).
std::uint64_t RoundScaled(const Binary& binary, int scale) {
    const Scaled scaled = ScaleByPowerOf10(binary.significand, scale);
    // One bit lower, so that the error margin fits above.
    const Uint128 approximation = scaled.mantissa >> 1;
    const int shift = -(scaled.exponent + 1 + binary.exponent);
    const ApproximateRounding rounding = RoundApproximation(approximation, shift);
    if (rounding.decided) {
        return static_cast<std::uint64_t>(rounding.value);
    }
    // A halfway point lies within the error: compare with it exactly.
    const auto below = static_cast<std::uint64_t>(rounding.value);
    const auto order =
        CompareScaled(BigInt(binary.significand), scale,
                      BigInt(2 * static_cast<Uint128>(below) + 1), -1 - binary.exponent);
    return order > 0 || (order == 0 && (below & 1) != 0) ? below + 1 : below;
}

} // namespace

int FloorLog10OfPowerOf2(int exponent) {
    // floor(log10(2) * 2^32), which falls short of log10(2) * 2^32 by 0.492. The product over
    // 2^32 therefore misses exponent * log10(2) by less than 16446 * 0.492 / 2^32 < 1.9e-6
    // (low for a positive exponent, high for a negative one), and the floor can only go wrong
    // where exponent * log10(2) lies that close to an integer. Apart from 0, which is exact, no
    // exponent in the range comes within 2.7e-5 of one; the tests check every exponent.
    constexpr std::int64_t kLog10Of2Scaled = 1'292'913'986;
    return static_cast<int>((exponent * kLog10Of2Scaled) >> 32);
}

std::optional<Digits18> FastDigits18(Number magnitude) {
    const Binary binary = Decompose(magnitude);
    if (binary.exponent > 0 || binary.exponent < -127) {
        return std::nullopt;
    }
    const int fractionBits = -binary.exponent;
    const std::uint64_t whole = fractionBits >= 64 ? 0 : binary.significand >> fractionBits;
    int power = 0;
    if (whole != 0) {
        power = DigitCount(whole) - 1;
    } else if (static_cast<Uint128>(binary.significand) * 10 >> fractionBits != 0) {
        power = -1;
    } else if (static_cast<Uint128>(binary.significand) * 100 >> fractionBits != 0) {
        power = -2;
    } else {
        return std::nullopt;
    }
    const int scale = 17 - power;
    if (scale < 0) {
        // 10^18 and up: only a few fraction bits, so the divisor fits 64 bits.
        const std::uint64_t divisor = kPowersOf10[static_cast<std::size_t>(-scale)] << fractionBits;
        const std::uint64_t quotient = binary.significand / divisor;
        const Uint128 twiceRemainder = static_cast<Uint128>(binary.significand % divisor) * 2;
        return Normalized(RoundHalfEven(quotient, twiceRemainder, divisor), power);
    }
    const Uint128 product =
        static_cast<Uint128>(binary.significand) * kPowersOf10[static_cast<std::size_t>(scale)];
    const auto quotient = static_cast<std::uint64_t>(product >> fractionBits);
    const Uint128 divisor = static_cast<Uint128>(1) << fractionBits;
    const Uint128 twiceRemainder = (product & (divisor - 1)) * 2;
    return Normalized(RoundHalfEven(quotient, twiceRemainder, divisor), power);
}

Digits18 GeneralDigits18(Number magnitude) {
    const Binary binary = Decompose(magnitude);
    // The magnitude lies in [2^leadingBit, 2^(leadingBit + 1)), so its power of ten is this or
    // one more.
    int power = FloorLog10OfPowerOf2(binary.exponent + 63);
    std::uint64_t significand = RoundScaled(binary, 17 - power);
    if (significand >= kAbove18) {
        ++power;
        significand = RoundScaled(binary, 17 - power);
    }
    return Normalized(significand, power);
}

} // namespace vexmar
