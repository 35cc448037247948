// Number to field text: 15 significant digits, taken from the exact binary value.
#include "NumberText.h"

#include "Digits18.h"
#include "ExtendedBits.h"

#include <charconv>
#include <cstdlib>

namespace vexmar {
namespace {

constexpr std::uint64_t kAbove15 = 1'000'000'000'000'000ULL;
constexpr int kFixedLowest = -3;
constexpr int kFixedHighest = 15;

// The significant digits without trailing zeros, and E, the count of digit positions before
// the decimal point (negative when zeros follow the point first).
struct Digits15 {
    std::string digits;
    int positionsBeforePoint;
};

Digits15 RoundTo15(const Digits18& exact) {
    // A second rounding, deliberately: from the 18 digits, a 16th digit of 5 or more rounds up.
    std::uint64_t significand = (exact.significand + 500) / 1000;
    int power = exact.power;
    if (significand == kAbove15) {
        significand /= 10;
        ++power;
    }
    char buffer[20];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, significand);
    std::string digits(buffer, result.ptr);
    digits.erase(digits.find_last_not_of('0') + 1);
    return {std::move(digits), power + 1};
}

std::string Layout(bool negative, const Digits15& number, char separator) {
    const std::string& digits = number.digits;
    const int before = number.positionsBeforePoint;
    std::string text = negative ? "-" : "";
    if (before >= kFixedLowest && before <= kFixedHighest) {
        if (before <= 0) {
            text += '0';
            text += separator;
            text.append(static_cast<std::size_t>(-before), '0');
            text += digits;
        } else if (digits.size() <= static_cast<std::size_t>(before)) {
            text += digits;
            text.append(static_cast<std::size_t>(before) - digits.size(), '0');
        } else {
            text.append(digits, 0, static_cast<std::size_t>(before));
            text += separator;
            text.append(digits, static_cast<std::size_t>(before));
        }
        return text;
    }
    text += digits.front();
    if (digits.size() > 1) {
        text += separator;
        text.append(digits, 1);
    }
    const int exponent = before - 1;
    text += 'E';
    if (exponent < 0) {
        text += '-';
    }
    text += std::to_string(std::abs(exponent));
    return text;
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
    const Number magnitude = NumberOf({bits.significand, bits.biasedExponent, false});
    const std::optional<Digits18> fast = FastDigits18(magnitude);
    return Layout(bits.negative, RoundTo15(fast ? *fast : GeneralDigits18(magnitude)), separator);
}

} // namespace vexmar
