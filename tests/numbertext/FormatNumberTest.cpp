/*
 * Checks how FormatNumber writes a number with fifteen digits, and the eighteen-digit step that
 * has a fast and a general way. Fixed tables pin the rules at their edges; random values are then
 * compared with a second implementation, the C library's for the text and the general way for the
 * fast one. The random generators have fixed seeds, so a failure comes back on the next run. The
 * hexadecimal limits in the tables suppose a long double with a 64-bit significand.
 */
#include "Digits18.h"
#include "NumberText.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>

namespace {

using vexmar::FormatNumber;
using vexmar::Number;

struct FormatCase {
    const char* rule;
    Number number;
    char separator;
    const char* expected;
};

class Written : public testing::TestWithParam<FormatCase> {};

TEST_P(Written, AsFifteenDigitGeneralFormat) {
    EXPECT_EQ(FormatNumber(GetParam().number, GetParam().separator), GetParam().expected);
}

// Rounding goes in two steps, first to 18 digits and then to 15, and several rows show it.
// 1.0000000000000049999 becomes 1.00000000000000500 at 18 digits, whose 16th digit 5 rounds up to
// 1.00000000000001; 1.0000000000000049 keeps a 4 there and gives 1.
INSTANTIATE_TEST_SUITE_P(
    FormatNumber, Written,
    testing::Values(
        FormatCase{"WholeNumber", 16450559.0L, '.', "16450559"},
        FormatCase{"LargestLba", 4294967295.0L, '.', "4294967295"},
        FormatCase{"Fraction", 1.5L, '.', "1.5"}, FormatCase{"FractionWithComma", 1.5L, ',', "1,5"},
        FormatCase{"Negative", -1.0L, '.', "-1"}, FormatCase{"Zero", 0.0L, '.', "0"},
        FormatCase{"NegativeZero", -0.0L, '.', "0"},
        FormatCase{"LargestFixed", 999999999999999.0L, '.', "999999999999999"},
        FormatCase{"TenToThe15IsScientific", 1e15L, '.', "1E15"},
        FormatCase{"RoundsUpIntoScientific", 999999999999999.5L, '.', "1E15"},
        FormatCase{"ScientificWithDigits", 123456789012345678.0L, '.', "1.23456789012346E17"},
        FormatCase{"ScientificWithComma", 123456789012345678.0L, ',', "1,23456789012346E17"},
        FormatCase{"TenThousandthIsFixed", 0.0001L, '.', "0.0001"},
        FormatCase{"TenThousandthWithComma", 0.0001L, ',', "0,0001"},
        FormatCase{"HundredThousandthIsScientific", 0.00001L, '.', "1E-5"},
        FormatCase{"SmallScientificWithDigits", -0.0000123L, '.', "-1.23E-5"},
        FormatCase{"FixedWithZerosAfterPoint", 0.00012345L, '.', "0.00012345"},
        FormatCase{"TenthIsNotItsBinaryValue", 0.1L, '.', "0.1"},
        FormatCase{"PaddedWithZeros", 1.5e14L, '.', "150000000000000"},
        FormatCase{"SixteenthDigitFiveRoundsUp", 1.000000000000005L, '.', "1.00000000000001"},
        FormatCase{"SixteenthDigitFourRoundsDown", 1.0000000000000049L, '.', "1"},
        FormatCase{"EighteenDigitRoundingLiftsTheSixteenth", 1.0000000000000049999L, '.',
                   "1.00000000000001"},
        FormatCase{"EighteenDigitTieLiftsTheSixteenth", 100000000000000499.5L, '.',
                   "1.00000000000001E17"},
        FormatCase{"JustBelowTheTieStays", 100000000000000499.25L, '.', "1E17"},
        FormatCase{"SmallestNormal", 0x1p-16382L, '.', "3.36210314311209E-4932"},
        FormatCase{"LargestSubnormalIsZero", 0x0.fffffffffffffffep-16382L, '.', "0"},
        FormatCase{"SmallestSubnormalIsZero", -0x1p-16445L, '.', "0"},
        FormatCase{"Largest", std::numeric_limits<Number>::max(), '.', "1.18973149535723E4932"},
        FormatCase{"MostNegative", std::numeric_limits<Number>::lowest(), ',',
                   "-1,18973149535723E4932"},
        FormatCase{"TwoToThe64", 0x1p64L, '.', "1.84467440737096E19"},
        FormatCase{"Infinity", std::numeric_limits<Number>::infinity(), '.', "INF"},
        FormatCase{"NegativeInfinity", -std::numeric_limits<Number>::infinity(), '.', "-INF"},
        FormatCase{"NotANumber", std::numeric_limits<Number>::quiet_NaN(), '.', "NAN"}),
    RuleName());

// The writing rules composed from the C library's exact 18 digits: "%.17Le" rounds the exact
// value ties to even, then a 16th digit of 5 or more rounds up, and the digits are laid out.
std::string ComposedFromTheCLibrary(Number number) {
    // The number has to be finite and not zero: the text of an infinity has no digits to take, and
    // the digits of zero would all be stripped below.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", std::fabs(number));
    std::string eighteen(buffer, 1);
    eighteen.append(buffer + 2, 17);
    // The text is one digit, the point, 17 digits and the e, so the exponent's sign stands at
    // index 20; atoi takes the plus as well as the minus.
    int power = std::atoi(buffer + 20);
    // Adding 500 before the division rounds the last three digits half up: 100000000000000500
    // gives 100000000000001, while 100000000000000499 gives 100000000000000.
    std::uint64_t fifteen = (std::stoull(eighteen) + 500) / 1000;
    // The carry can add a digit. 999999999999999.5 has the digits 999999999999999500 and power 14;
    // the sum gives 10 to the 15th, which becomes 10 to the 14th with power 15 and so is written
    // 1E15.
    if (fifteen == 1'000'000'000'000'000ULL) {
        fifteen /= 10;
        ++power;
    }
    std::string digits = std::to_string(fifteen);
    while (digits.back() == '0') {
        digits.pop_back();
    }
    const std::string sign = number < 0 ? "-" : "";
    const auto size = static_cast<int>(digits.size());
    // Tested after the carry, since rounding can move a number from the fixed layout into the
    // scientific one.
    if (power < -4 || power > 14) {
        std::string text = sign + digits.front();
        if (size > 1) {
            text += '.';
            text.append(digits, 1);
        }
        return text + "E" + std::to_string(power);
    }
    if (power < 0) {
        // The first digit stands -power places after the point, so one zero fewer goes before it:
        // 0.00012345 has power -4 and gets three.
        return sign + "0." + std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
    }
    // No digit is left for after the point, so zeros fill up to the units: 1.5e14 has the digits
    // 15 and power 14 and gets 13 of them.
    if (size <= power + 1) {
        return sign + digits + std::string(static_cast<std::size_t>(power + 1 - size), '0');
    }
    const auto whole = static_cast<std::size_t>(power + 1);
    return sign + digits.substr(0, whole) + "." + digits.substr(whole);
}

TEST(FormatNumber, AgreesWithTheCLibraryOnRandomValues) {
    std::mt19937_64 random(15);
    for (int i = 0; i < 40000; ++i) {
        // Random significands, a quarter of them short enough to end in exact ties of the
        // eighteenth or sixteenth digit; most exponents near the fixed layout, some anywhere.
        const std::uint64_t bits = random() | (1ULL << 63);
        // One number in four keeps only its top 1 to 64 bits. The top bit stays in any case, so
        // the significand is never zero.
        const int kept = i % 4 == 0 ? 1 + static_cast<int>(random() % 64) : 64;
        const std::uint64_t significand = kept == 64 ? bits : (bits >> (64 - kept)) << (64 - kept);
        // The wide range runs from -16382 to 16383, the exponents of normal numbers, so no
        // subnormal arises, which FormatNumber writes as 0 and the C library does not. The narrow
        // range is -70 to 69.
        const int exponent = i % 8 == 0 ? static_cast<int>(random() % 32766) - 16382
                                        : static_cast<int>(random() % 140) - 70;
        // The significand lies from 2^63 up to 2^64, so taking 63 off makes exponent the power of
        // two just at or below the magnitude.
        const Number magnitude = std::ldexp(static_cast<Number>(significand), exponent - 63);
        const Number number = i % 2 == 0 ? magnitude : -magnitude;
        ASSERT_EQ(FormatNumber(number, '.'), ComposedFromTheCLibrary(number))
            << std::hexfloat << number;
    }
}

// The expected digits are an 18-digit whole number, with the power of ten of its first digit:
// 100000000000000498 and 17 stand for 1.00000000000000498E17.
struct DigitsCase {
    const char* rule;
    Number magnitude;
    vexmar::Digits18 expected;
};

class EighteenDigits : public testing::TestWithParam<DigitsCase> {};

TEST_P(EighteenDigits, BothWaysRoundTiesToEven) {
    const DigitsCase& row = GetParam();
    EXPECT_EQ(vexmar::GeneralDigits18(row.magnitude), row.expected);
    // The fast way gives no answer outside its range, as for 20000000000000009950, which is above
    // 2^64; such a row checks the general way alone.
    if (const auto fast = vexmar::FastDigits18(row.magnitude)) {
        EXPECT_EQ(*fast, row.expected);
    }
}

// At a tie the even last digit wins: ...498.5 stays at 498 and ...499.5 goes to 500.
// 1.000003814697265625 has 19 digits that end in 5, so its 18th digit stays 2.
INSTANTIATE_TEST_SUITE_P(
    Digits18, EighteenDigits,
    testing::Values(
        DigitsCase{"FastTieToEvenDown", 100000000000000498.5L, {100000000000000498, 17}},
        DigitsCase{"FastTieToEvenUp", 100000000000000499.5L, {100000000000000500, 17}},
        DigitsCase{"GeneralTieToEvenUp", 20000000000000009950.0L, {200000000000000100, 19}},
        DigitsCase{"GeneralTieToEvenDown", 20000000000000009850.0L, {200000000000000098, 19}},
        DigitsCase{"SmallFractionTie", 1.000003814697265625L, {100000381469726562, 0}},
        DigitsCase{"RoundsUpToTheNextPower", 0.00001L, {100000000000000000, -5}},
        DigitsCase{"SmallestNormal", 0x1p-16382L, {336210314311209351, -4932}},
        DigitsCase{"Largest", std::numeric_limits<Number>::max(), {118973149535723177, 4932}}),
    RuleName());

// Long double carries log10(2) * exponent to within 1e-15, far inside the 2.7e-5 by which every
// exponent but 0 stays clear of an integer, so its floor is the exact one.
TEST(Digits18, PowerOfTenOfEveryPowerOfTwo) {
    for (int exponent = -16446; exponent <= 16384; ++exponent) {
        // floor rather than a cast, which would cut towards zero: exponent -1 gives -0.301 and has
        // to yield -1, while 10 gives 3.01 and yields 3.
        const auto exact = static_cast<int>(std::floor(exponent * std::log10(2.0L)));
        ASSERT_EQ(vexmar::FloorLog10OfPowerOf2(exponent), exact) << exponent;
    }
}

// The fast path covers [0.01, 2^64); just outside it only the general path answers.
TEST(Digits18, FastPathStopsAtItsBoundaries) {
    // This is 2^64 - 1, the last long double before 2^64 with a 64-bit significand.
    EXPECT_TRUE(vexmar::FastDigits18(0x1.fffffffffffffffep63L));
    EXPECT_FALSE(vexmar::FastDigits18(0x1p64L));
    EXPECT_TRUE(vexmar::FastDigits18(0.0100001L));
    EXPECT_FALSE(vexmar::FastDigits18(0.0099999L));
}

TEST(Digits18, BothPathsAgreeAtTheFastPathBoundaries) {
    for (Number edge : {0x1p64L, 0.01L, 0.1L, 1.0L, 1e18L, 1e19L}) {
        Number below = edge;
        Number above = edge;
        for (int step = 0; step < 50; ++step) {
            // Each step moves to the neighbouring long double, so 50 values on either side are
            // tried; 1e30 only gives the direction, being above each edge.
            below = std::nextafter(below, 0.0L);
            above = std::nextafter(above, 1e30L);
            for (Number magnitude : {below, above}) {
                if (const auto fast = vexmar::FastDigits18(magnitude)) {
                    EXPECT_EQ(*fast, vexmar::GeneralDigits18(magnitude)) << magnitude;
                }
            }
        }
    }
}

TEST(Digits18, BothPathsAgreeOnRandomValues) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        // A random 64-bit significand over every binade of the fast path, and some with only a
        // few significant bits, which end in exact ties far more often.
        const int shift = static_cast<int>(random() % 60);
        const std::uint64_t bits = random() | (1ULL << 63);
        // Odd rounds clear up to 59 low bits, which leaves at least the top five, the set top bit
        // among them.
        const std::uint64_t significand = i % 2 == 0 ? bits : (bits >> shift) << shift;
        const int exponent = static_cast<int>(random() % 71) - 70;
        const Number magnitude = std::ldexp(static_cast<Number>(significand), exponent - 63);
        // Values the fast way declines are passed over, as there is nothing to compare.
        if (const auto fast = vexmar::FastDigits18(magnitude)) {
            ASSERT_EQ(*fast, vexmar::GeneralDigits18(magnitude)) << std::hexfloat << magnitude;
        }
    }
}

} // namespace
