// Three kinds of halfway point odd * 2^p:
//   - with a whole part and a fraction (-64 <= p < 0): all of it fits 128 bits, and its
//     digits come out 19 at a time;
//   - below 1: scaled by the decimal's power of ten, it is a binary fraction 0.g1g2... of at
//     most 16446 bits, whose digits come out 19 at a time, each time one multiply across a
//     fraction that loses 19 bits as it goes;
//   - an integer (p >= 0): set against the decimal's integer part in binary (WholeDecimal.h).
// In the first two, the text's digits are compared as they stand, never converted.
#include "HalfwayComparison.h"

#include "BigInt.h"
#include "WholeDecimal.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace vexmar {
namespace {

constexpr std::size_t kChunk = 19;
constexpr std::uint64_t kChunkScale = 10'000'000'000'000'000'000ULL;
constexpr auto kPowersOf10 = PowersOf<std::uint64_t, 20>(10);

// The digits of a non-zero value. With b bits it lies in [2^(b-1), 2^b), so it has
// floor(b * log10(2)) digits or one more; 1233 / 2^12 is log10(2) close enough for b <= 64.
std::size_t DigitCount(std::uint64_t value) {
    const auto bits = static_cast<std::size_t>(64 - std::countl_zero(value));
    const std::size_t lower = bits * 1233 >> 12;
    return value < kPowersOf10[lower] ? lower : lower + 1;
}

// Once the point's digits have matched the decimal's first `compared`, whichever has digits
// left is the greater, since the last digit of either is not zero. (Never both: the callers
// compare on while both have.)
std::strong_ordering Remaining(const SignificantDigits& digits, std::size_t compared,
                               bool pointHasMore) {
    const bool decimalHasMore = compared < digits.Size();
    return decimalHasMore <=> pointHasMore;
}

// odd * 2^-fractionBits with a whole part: fractionBits <= 64, so all of it fits 128 bits.
std::strong_ordering CompareShort(const DecimalDigits& decimal, Uint128 odd, int fractionBits) {
    const auto whole = static_cast<std::uint64_t>(odd >> fractionBits);
    const Uint128 mask = (static_cast<Uint128>(1) << fractionBits) - 1;
    Uint128 fraction = odd & mask;
    const std::size_t wholeDigits = DigitCount(whole);
    if (decimal.pointPosition != static_cast<std::int64_t>(wholeDigits)) {
        return decimal.pointPosition <=> static_cast<std::int64_t>(wholeDigits);
    }
    // Up to 20 digits: the first 19 against whole / 10 where there are 20.
    const std::size_t head = std::min(wholeDigits, kChunk);
    const std::uint64_t wholeHead = head == wholeDigits ? whole : whole / 10;
    if (const auto order = decimal.digits.ValueAt(0, head) <=> wholeHead; order != 0) {
        return order;
    }
    if (head < wholeDigits) {
        if (const auto order = decimal.digits.ValueAt(head, 1) <=> whole % 10; order != 0) {
            return order;
        }
    }
    std::size_t i = wholeDigits;
    // Below 2^64 * 10^19 < 2^128, so 19 digits at a time.
    for (; fraction != 0 && i < decimal.digits.Size(); i += kChunk) {
        fraction *= kChunkScale;
        const auto digits = static_cast<std::uint64_t>(fraction >> fractionBits);
        fraction &= mask;
        if (const auto order = decimal.digits.ValueAt(i, kChunk) <=> digits; order != 0) {
            return order;
        }
    }
    return Remaining(decimal.digits, i, fraction != 0);
}

// odd * 2^powerOf2 below 1, against 0.d1d2... * 10^pointPosition.
std::strong_ordering CompareFraction(const DecimalDigits& decimal, Uint128 odd, int powerOf2) {
    if (decimal.pointPosition > 0) {
        return std::strong_ordering::greater; // the decimal is at least 1
    }
    // scaled = odd * 2^powerOf2 * 10^-pointPosition = odd * 5^zeros / 2^(-powerOf2 - zeros),
    // to be read as 0.g1g2... against 0.d1d2...
    const auto zeros = static_cast<int>(-decimal.pointPosition);
    const int fractionBits = -powerOf2 - zeros;
    BigInt scaled(odd);
    scaled.MultiplyByPowerOf5(zeros);
    if (fractionBits <= 0 || scaled.BitLength() > fractionBits) {
        return std::strong_ordering::less; // scaled >= 1, so the point is above the decimal
    }
    // Aligned so that the fraction fills whole limbs; after each multiply by 10^19 = 5^19 * 2^19
    // its lowest 19 bits stay zero, so the limbs below `low` drop out as they empty.
    const int pad = (64 - fractionBits % 64) % 64;
    scaled.ShiftLeft(pad);
    std::vector<std::uint64_t> fraction = scaled.Limbs();
    fraction.resize(static_cast<std::size_t>(fractionBits + pad) / 64, 0);
    std::size_t low = 0;
    std::size_t compared = 0;
    while (true) {
        while (low < fraction.size() && fraction[low] == 0) {
            ++low;
        }
        if (low == fraction.size() || compared >= decimal.digits.Size()) {
            return Remaining(decimal.digits, compared, low < fraction.size());
        }
        std::uint64_t carry = 0;
        for (std::size_t j = low; j < fraction.size(); ++j) {
            const Uint128 product = static_cast<Uint128>(fraction[j]) * kChunkScale + carry;
            fraction[j] = Low64(product);
            carry = High64(product);
        }
        const std::uint64_t digits = decimal.digits.ValueAt(compared, kChunk);
        if (const auto order = digits <=> carry; order != 0) {
            return order;
        }
        compared += kChunk;
    }
}

} // namespace

std::strong_ordering CompareWithHalfway(const DecimalDigits& decimal, Uint128 odd, int powerOf2) {
    if (powerOf2 >= 0) {
        return CompareWholeWithHalfway(decimal, odd, powerOf2);
    }
    if (powerOf2 > -65 && (odd >> -powerOf2) != 0) {
        return CompareShort(decimal, odd, -powerOf2);
    }
    return CompareFraction(decimal, odd, powerOf2);
}

} // namespace vexmar
