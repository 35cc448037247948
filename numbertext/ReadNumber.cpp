// Field text to Number, correctly rounded (to nearest, ties to even) at any length.
//
// Up to 19 digits with a small exponent are exact in the extended type, so one multiplication
// or division rounds them. Up to 38 digits with at most 19 after the point and a whole part of
// 64 bits or more are rounded exactly from one 128-bit division. Any other whole number below
// 10^57 is read into binary whole and rounded from its own bits (WholeDecimal.h), which costs
// less than what follows. Anything else takes its first 38 digits times a 128-bit power of
// ten, which settles the rounding unless the value lies within the approximation's error of a
// halfway point; only then are the digits compared with that point exactly
// (HalfwayComparison.h).
//
// The approximation is within kScaleError (PowerOf10.h argues the bound) of the exact value,
// in units of its last bit, and lies in [2^126, 2^127). Rounding it to 64 bits keeps its top
// 64 bits, dropping 63 (more below the smallest normal): a unit of the result is 2^63 units of
// the approximation, and a halfway point is 2^62 from either neighbour. So:
//   - where both ends of approximation +/- kScaleError round to the same value, the exact value,
//     which lies between them, rounds to it as well;
//   - where an end crosses 2^126 or 2^127, the exact value is within 2 * kScaleError of that
//     power of two, and the nearest halfway points, 2^62 above and 2^61 below it, are far out of
//     reach: it rounds to the power itself;
//   - otherwise exactly one halfway point lies within the error, and the digits are compared
//     with it exactly.
#include "NumberText.h"

#include "ExtendedBits.h"
#include "HalfwayComparison.h"
#include "PowerOf10.h"
#include "WholeDecimal.h"

#include <algorithm>
#include <array>
#include <optional>

namespace vexmar {
namespace {

constexpr int kMaxExponentDigitsValue = 500;
// A decimal below 10^-4951 is under half the smallest subnormal; one of 10^4933 or more is
// above the largest finite value.
constexpr std::int64_t kLowestLeadingPower = -4951;
constexpr std::int64_t kHighestLeadingPower = 4932;
static_assert(kHighestLeadingPower < kWholeComparisonDigits);
constexpr std::size_t kApproximatedDigits = 38; // below 2^127
constexpr int kMinNormalExponent = 1 - kExponentBias;

constexpr int kExactPowers = 28; // 10^27 = 5^27 * 2^27 with 5^27 below 2^64
constexpr auto kPowersOf10 = PowersOf<Number, kExactPowers>(10);
constexpr auto kPowersOf10Whole = PowersOf<std::uint64_t, 20>(10);

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The value is 0.d1d2d3... * 10^pointPosition, negated if negative.
struct Decimal : DecimalDigits {
    bool negative = false;
};

std::string_view WithoutTrailingZeros(std::string_view digits) {
    return digits.substr(0, digits.find_last_not_of('0') + 1);
}

std::optional<Decimal> Scan(std::string_view text, char separator) {
    std::size_t i = 0;
    const auto skipSpaces = [&] {
        while (i < text.size() && text[i] == ' ') {
            ++i;
        }
    };
    const auto takeDigits = [&] {
        const std::size_t start = i;
        while (i + 8 <= text.size() && AreEightDigits(EightBytes(text.data() + i))) {
            i += 8;
        }
        while (i < text.size() && IsDigit(text[i])) {
            ++i;
        }
        return text.substr(start, i - start);
    };
    const auto takeSign = [&] {
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            ++i;
        }
        return negative;
    };

    skipSpaces();
    Decimal decimal;
    decimal.negative = takeSign();
    const std::string_view integer = takeDigits();
    const bool hasSeparator = i < text.size() && text[i] == separator;
    std::string_view fraction;
    if (hasSeparator) {
        ++i;
        fraction = takeDigits();
    }
    if (integer.empty() && !hasSeparator) {
        return std::nullopt;
    }
    int exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negativeExponent = takeSign();
        // A digit after the exponent reaches 500 stays behind and fails the end check.
        while (i < text.size() && IsDigit(text[i]) && exponent < kMaxExponentDigitsValue) {
            exponent = exponent * 10 + (text[i] - '0');
            ++i;
        }
        exponent = negativeExponent ? -exponent : exponent;
    }
    skipSpaces();
    if (i != text.size()) {
        return std::nullopt;
    }

    if (const std::size_t lead = integer.find_first_not_of('0'); lead != std::string_view::npos) {
        decimal.digits = {integer.substr(lead), fraction};
        decimal.pointPosition = static_cast<std::int64_t>(integer.size() - lead);
    } else if (const std::size_t fractionLead = fraction.find_first_not_of('0');
               fractionLead != std::string_view::npos) {
        decimal.digits = {{}, fraction.substr(fractionLead)};
        decimal.pointPosition = -static_cast<std::int64_t>(fractionLead);
    }
    decimal.digits.tail = WithoutTrailingZeros(decimal.digits.tail);
    if (decimal.digits.tail.empty()) {
        decimal.digits.head = WithoutTrailingZeros(decimal.digits.head);
    }
    decimal.pointPosition += exponent;
    return decimal;
}

Uint128 LeadingValue(const SignificantDigits& digits, std::size_t count) {
    if (count <= 19) {
        return digits.ValueAt(0, count);
    }
    const std::size_t low = count - 19;
    return static_cast<Uint128>(digits.ValueAt(0, 19)) * kPowersOf10Whole[low] +
           digits.ValueAt(19, low);
}

// significand * 2^unit, the significand at most 2^64.
struct Rounded {
    Uint128 significand;
    int unit;
};

Number Assemble(bool negative, Rounded rounded, std::string_view text) {
    if ((rounded.significand >> 64) != 0) {
        rounded.significand >>= 1;
        ++rounded.unit;
    }
    int biased = 0;
    if ((rounded.significand >> 63) != 0) {
        biased = rounded.unit + 63 + kExponentBias;
    }
    if (biased >= 0x7fff) {
        throw NumberFormatError(text);
    }
    return NumberOf({Low64(rounded.significand), static_cast<std::uint16_t>(biased), negative});
}

// Within the approximation's error of 2^power, the value rounds to 2^power itself: the
// neighbouring halfway points are 2^-65 of it away. Half the smallest subnormal is itself a
// halfway point, and there only the digits can decide.
Rounded NearPowerOfTwo(const Decimal& decimal, int power) {
    if (power >= kMinNormalExponent) {
        return {static_cast<Uint128>(1) << 63, power - 63};
    }
    if (power >= kSubnormalUnit) {
        return {static_cast<Uint128>(1) << (power - kSubnormalUnit), kSubnormalUnit};
    }
    if (power == kSubnormalUnit - 1 && CompareWithHalfway(decimal, 1, power) > 0) {
        return {1, kSubnormalUnit};
    }
    return {0, kSubnormalUnit};
}

// value / 10^scale for a scale below 20, rounded exactly where the quotient has 64 bits or more:
// its whole part gives the bits, and the remainder breaks a tie. (Smaller quotients would need
// more bits of the fraction; they take the approximation.)
std::optional<Rounded> RoundQuotient(Uint128 value, std::size_t scale) {
    const std::uint64_t divisor = kPowersOf10Whole[scale];
    // Checked before dividing, which costs more than the approximation the others take.
    if (value < static_cast<Uint128>(divisor) << 63) {
        return std::nullopt;
    }
    const Uint128 quotient = value / divisor;
    const auto remainder = static_cast<std::uint64_t>(value % divisor);
    const int dropped = 64 - LeadingZeros(quotient);
    if (dropped == 0) {
        const Uint128 twice = static_cast<Uint128>(remainder) * 2;
        const bool up = twice > divisor || (twice == divisor && (quotient & 1) != 0);
        return Rounded{quotient + (up ? 1 : 0), 0};
    }
    const Uint128 half = static_cast<Uint128>(1) << (dropped - 1);
    const Uint128 rest = quotient & ((half << 1) - 1);
    const Uint128 kept = quotient >> dropped;
    const bool up = rest > half || (rest == half && (remainder != 0 || (kept & 1) != 0));
    return Rounded{kept + (up ? 1 : 0), dropped};
}

// leading: the value of the first `count` digits, all of them up to kApproximatedDigits.
Rounded RoundDecimal(const Decimal& decimal, Uint128 leading, std::size_t count) {
    const Scaled scaled = ScaleByPowerOf10(leading, static_cast<int>(decimal.pointPosition) -
                                                        static_cast<int>(count));
    // One bit lower, so that the error margin fits above: approximation in [2^126, 2^127).
    const Uint128 approximation = scaled.mantissa >> 1;
    const int exponent = scaled.exponent + 1;
    const Uint128 low = approximation - kScaleError;
    const Uint128 high = approximation + kScaleError;
    if ((low >> 126) == 0) {
        return NearPowerOfTwo(decimal, exponent + 126);
    }
    if ((high >> 127) != 0) {
        return NearPowerOfTwo(decimal, exponent + 127);
    }
    // 64 significant bits, fewer where the value is subnormal.
    const int shift = 63 + std::max(0, kMinNormalExponent - (exponent + 126));
    if (shift >= 128) {
        return {0, kSubnormalUnit};
    }
    const int unit = exponent + shift;
    const ApproximateRounding rounding = RoundApproximation(approximation, shift);
    if (rounding.decided) {
        return {rounding.value, unit};
    }
    const Uint128 below = rounding.value;
    const auto order = CompareWithHalfway(decimal, 2 * below + 1, unit - 1);
    const bool up = order > 0 || (order == 0 && (below & 1) != 0);
    return {up ? below + 1 : below, unit};
}

Number Convert(const Decimal& decimal, std::string_view text) {
    const std::size_t count = decimal.digits.Size();
    const std::int64_t leadingPower = decimal.pointPosition - 1;
    if (count == 0 || leadingPower < kLowestLeadingPower) {
        return decimal.negative ? -0.0L : 0.0L;
    }
    if (leadingPower > kHighestLeadingPower) {
        throw NumberFormatError(text);
    }
    const std::int64_t power = decimal.pointPosition - static_cast<std::int64_t>(count);
    const std::size_t leadingCount = std::min(count, kApproximatedDigits);
    const Uint128 leading = LeadingValue(decimal.digits, leadingCount);
    if (count <= 19 && power > -kExactPowers && power < kExactPowers) {
        const auto whole = static_cast<Number>(static_cast<std::uint64_t>(leading));
        const Number magnitude = power >= 0 ? whole * kPowersOf10[static_cast<std::size_t>(power)]
                                            : whole / kPowersOf10[static_cast<std::size_t>(-power)];
        return decimal.negative ? -magnitude : magnitude;
    }
    if (power >= 0 && decimal.pointPosition <= kSmallWholeDigits &&
        (power > 0 || count > kApproximatedDigits)) {
        const RoundedWhole whole = RoundSmallWhole(decimal);
        return Assemble(decimal.negative, {whole.significand, whole.unit}, text);
    }
    if (count <= kApproximatedDigits && power <= 0 && power > -20) {
        if (const auto exact = RoundQuotient(leading, static_cast<std::size_t>(-power))) {
            return Assemble(decimal.negative, *exact, text);
        }
    }
    return Assemble(decimal.negative, RoundDecimal(decimal, leading, leadingCount), text);
}

} // namespace

Number ReadNumber(std::string_view text, char separator) {
    const std::optional<Decimal> decimal = Scan(text, separator);
    if (!decimal) {
        throw NumberFormatError(text);
    }
    return Convert(*decimal, text);
}

} // namespace vexmar
