// Number to field text: 15 significant digits, taken from the exact binary value, written into
// one buffer.
#include "NumberText.h"

#include "Digits18.h"
#include "ExtendedBits.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

namespace vexmar {
namespace {

constexpr std::uint64_t kAbove15 = 1'000'000'000'000'000ULL;
constexpr int kFixedLowest = -3;
constexpr int kFixedHighest = 15;
// Sign, "0", separator, 3 zeros and 15 digits is the longest fixed text; a sign, 15 digits, a
// separator and "E-4951" the longest other.
constexpr std::size_t kLongestText = 24;

// value = digits * 10^(positionsBeforePoint - count), digits of `count` digits without trailing
// zeros; positionsBeforePoint is negative when zeros follow the point first.
struct Digits15 {
    std::uint64_t digits;
    int count;
    int positionsBeforePoint;
};

Digits15 WithoutTrailingZeros(std::uint64_t digits, int count, int positionsBeforePoint) {
    // At most 14 zeros follow a digit that is not zero, so each step is needed at most once.
    constexpr std::array<std::pair<std::uint64_t, int>, 4> kSteps = {
        {{100'000'000, 8}, {10'000, 4}, {100, 2}, {10, 1}}};
    for (const auto& [scale, zeros] : kSteps) {
        if (digits % scale == 0) {
            digits /= scale;
            count -= zeros;
        }
    }
    return {digits, count, positionsBeforePoint};
}

Digits15 RoundTo15(const Digits18& exact) {
    // A second rounding, deliberately: from the 18 digits, a 16th digit of 5 or more rounds up.
    std::uint64_t significand = (exact.significand + 500) / 1000;
    int power = exact.power;
    if (significand == kAbove15) {
        significand /= 10;
        ++power;
    }
    return WithoutTrailingZeros(significand, 15, power + 1);
}

// A magnitude that is a whole number below 10^15 is its own 15 digits.
std::optional<std::uint64_t> SmallWhole(const ExtendedBits& bits) {
    const int exponent = bits.biasedExponent - kExponentBias;
    if (exponent < 0 || exponent > 49) { // 2^50 > 10^15
        return std::nullopt;
    }
    const int fractionBits = 63 - exponent;
    if ((bits.significand << (64 - fractionBits)) != 0) {
        return std::nullopt;
    }
    const std::uint64_t whole = bits.significand >> fractionBits;
    return whole < kAbove15 ? std::optional(whole) : std::nullopt;
}

char* WriteDigits(char* out, const Digits15& number) {
    return std::to_chars(out, out + number.count, number.digits).ptr;
}

char* WriteFixed(char* out, const Digits15& number, char separator) {
    const int before = number.positionsBeforePoint;
    if (before <= 0) {
        *out++ = '0';
        *out++ = separator;
        out = std::fill_n(out, -before, '0');
        return WriteDigits(out, number);
    }
    if (number.count <= before) {
        out = WriteDigits(out, number);
        return std::fill_n(out, before - number.count, '0');
    }
    // The digits one place on, then the whole part moved back in front of the separator.
    char* end = WriteDigits(out + 1, number);
    std::memmove(out, out + 1, static_cast<std::size_t>(before));
    out[before] = separator;
    return end;
}

char* WriteScientific(char* out, const Digits15& number, char separator) {
    char* end = WriteDigits(out + 1, number);
    out[0] = out[1];
    if (number.count > 1) {
        out[1] = separator;
    } else {
        end = out + 1;
    }
    *end++ = 'E';
    int exponent = number.positionsBeforePoint - 1;
    if (exponent < 0) {
        *end++ = '-';
        exponent = -exponent;
    }
    return std::to_chars(end, end + 4, exponent).ptr;
}

std::string Written(bool negative, const Digits15& number, char separator) {
    char text[kLongestText];
    char* out = text;
    if (negative) {
        *out++ = '-';
    }
    const int before = number.positionsBeforePoint;
    out = before >= kFixedLowest && before <= kFixedHighest
              ? WriteFixed(out, number, separator)
              : WriteScientific(out, number, separator);
    return std::string(text, out);
}

} // namespace

std::string FormatNumber(Number number, char separator) {
    const ExtendedBits bits = BitsOf(number);
    if (bits.biasedExponent == 0x7fff) {
        // Never the result of an action; written so that it cannot be read back as a number.
        if ((bits.significand << 1) != 0) {
            return "NAN";
        }
        return bits.negative ? "-INF" : "INF";
    }
    if (bits.biasedExponent == 0) {
        // Zero, and every subnormal: below the smallest normal value.
        return "0";
    }
    if ((bits.significand >> 63) == 0) {
        // An encoding without its integer bit, which the hardware refuses as an operand.
        return "NAN";
    }
    if (const std::optional<std::uint64_t> whole = SmallWhole(bits)) {
        char text[kLongestText];
        char* out = text;
        if (bits.negative) {
            *out++ = '-';
        }
        return std::string(text, std::to_chars(out, text + sizeof text, *whole).ptr);
    }
    const Number magnitude = NumberOf({bits.significand, bits.biasedExponent, false});
    const std::optional<Digits18> fast = FastDigits18(magnitude);
    return Written(bits.negative, RoundTo15(fast ? *fast : GeneralDigits18(magnitude)), separator);
}

} // namespace vexmar
