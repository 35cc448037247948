#include "NumberText.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <locale.h>
#include <random>
#include <sstream>

namespace {

using vexmar::Number;
using vexmar::ReadNumber;

// Compares all 80 bits, so that -0 differs from 0 and nothing passes within a tolerance.
bool SameBits(Number a, Number b) {
    return std::memcmp(&a, &b, 10) == 0;
}

std::string Hex(Number number) {
    std::ostringstream out;
    out << std::hexfloat << number;
    return out.str();
}

#define EXPECT_SAME_NUMBER(actual, expected)                                                       \
    EXPECT_TRUE(SameBits(actual, expected)) << Hex(actual) << " != " << Hex(expected)

std::string NotANumber(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

struct ReadCase {
    const char* rule;
    std::string text;
    char separator;
    Number expected;
};

class AcceptedForms : public testing::TestWithParam<ReadCase> {};

TEST_P(AcceptedForms, ReadExactly) {
    EXPECT_SAME_NUMBER(ReadNumber(GetParam().text, GetParam().separator), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ReadNumber, AcceptedForms,
    testing::Values(
        ReadCase{"SpacesAroundAreSkipped", " 63 ", '.', 63.0L},
        ReadCase{"PlusSign", "+7", '.', 7.0L}, ReadCase{"MinusZeroKeepsItsSign", "-0", '.', -0.0L},
        ReadCase{"LoneSeparatorIsZero", ".", '.', 0.0L},
        ReadCase{"LoneSeparatorWithSignAndSpaces", " -. ", '.', -0.0L},
        ReadCase{"TrailingSeparator", "5.", '.', 5.0L},
        ReadCase{"LeadingSeparator", ".5", '.', 0.5L},
        ReadCase{"CommaSeparator", "1,000", ',', 1.0L},
        ReadCase{"CommaSeparatorFraction", "1,5", ',', 1.5L},
        ReadCase{"TenthRoundsToNearest", "0.1", '.', 0xc.ccccccccccccccdp-7L},
        ReadCase{"TenthWithComma", "0,1", ',', 0xc.ccccccccccccccdp-7L},
        ReadCase{"SmallExponent", "1e3", '.', 1000.0L},
        ReadCase{"CapitalExponentWithPlus", "1E+3", '.', 1000.0L},
        ReadCase{"ExponentWithoutDigitsIsZero", "1e", '.', 1.0L},
        ReadCase{"ExponentSignWithoutDigits", "1e-", '.', 1.0L},
        ReadCase{"ExponentOnLoneSeparator", ".e7", '.', 0.0L},
        ReadCase{"ZeroesBeforeExponentDigitsDoNotCount", "1e0000000000000000001", '.', 10.0L},
        ReadCase{"ZeroTimesHugeExponent", "0e4999", '.', 0.0L},
        ReadCase{"FarUnderflowIsZero", "1e-4999", '.', 0.0L},
        ReadCase{"NegativeUnderflowIsMinusZero", "-1e-4999", '.', -0.0L},
        ReadCase{"BeyondInt64", "1e19", '.', 1e19L},
        ReadCase{"LargeButFinite", "1e400", '.', 0xd.a763fc8cb9ff9e6p+1325L},
        ReadCase{"LargestFinite", "1.18973149535723176502e4932", '.', 0xf.fffffffffffffffp+16380L},
        ReadCase{"JustBelowHalfwayAboveLargest", "1.1897314953572317650535115898294886679e4932",
                 '.', 0xf.fffffffffffffffp+16380L},
        ReadCase{"BelowSmallestNormal", "1e-4932", '.', 0x2.61247c8f29357fp-16385L},
        ReadCase{"SmallestNormalFromLongDigits",
                 "3.3621031431120935062626778173217526025980793448464712401088272298087427e-4932",
                 '.', 0x1p-16382L},
        ReadCase{"SmallestSubnormal", "3.6e-4951", '.', 0x1p-16445L},
        ReadCase{"AboveHalfSmallestSubnormal", "1.9e-4951", '.', 0x1p-16445L},
        ReadCase{"BelowHalfSmallestSubnormal", "1.8e-4951", '.', 0.0L},
        ReadCase{"IntegerTieGoesToEvenBelow", "18446744073709551617", '.', 0x1p64L},
        ReadCase{"IntegerTieGoesToEvenAbove", "18446744073709551619", '.',
                 0x1.0000000000000004p64L},
        ReadCase{"JustAboveTieRoundsUp", "18446744073709551617.000000000000000000001", '.',
                 0x1.0000000000000002p64L},
        ReadCase{"JustBelowTieRoundsDown", "18446744073709551616.999999999999999999999", '.',
                 0x1p64L},
        ReadCase{"LongDigitsNearPowerOfTwo", "18446744073709551615.9999999999999999999999999", '.',
                 0x1p64L},
        ReadCase{"TwentyDigitsExact", "16450559.9", '.', 0xf.b03ffe666666666p+20L},
        ReadCase{"LeadingAndTrailingZeros", "000123.4500000", '.', 123.45L}),
    RuleName());

struct RejectCase {
    const char* rule;
    std::string text;
    char separator;
};

class RejectedForms : public testing::TestWithParam<RejectCase> {};

TEST_P(RejectedForms, FailWithTheTextAsItStood) {
    const RejectCase& row = GetParam();
    ExpectFailure<vexmar::NumberFormatError>([&] { (void)ReadNumber(row.text, row.separator); },
                                             NotANumber(row.text));
}

INSTANTIATE_TEST_SUITE_P(
    ReadNumber, RejectedForms,
    testing::Values(RejectCase{"Empty", "", '.'}, RejectCase{"OnlySpaces", "   ", '.'},
                    RejectCase{"LoneSign", "-", '.'}, RejectCase{"SpaceInside", "6 3", '.'},
                    RejectCase{"CommaWhenSeparatorIsStop", "63,0", '.'},
                    RejectCase{"ThousandsSeparator", "1,000", '.'},
                    RejectCase{"StopWhenSeparatorIsComma", "1.5", ','},
                    RejectCase{"SecondSeparator", "1.2.3", '.'}, RejectCase{"Tab", "\t", '.'},
                    RejectCase{"TrailingTab", "63\t", '.'}, RejectCase{"LeadingTab", "\t63", '.'},
                    RejectCase{"Letter", "6x", '.'}, RejectCase{"ExponentOnly", "e5", '.'},
                    RejectCase{"DoubleSign", "+-1", '.'}, RejectCase{"SpaceAfterSign", "- 1", '.'},
                    RejectCase{"FractionalExponent", "1e5.5", '.'},
                    RejectCase{"SecondExponent", "1e5e5", '.'},
                    RejectCase{"Hexadecimal", "0x10", '.'}, RejectCase{"Infinity", "inf", '.'},
                    RejectCase{"NotANumber", "nan", '.'},
                    RejectCase{"ExponentDigitAfterReaching500", "1e5000", '.'},
                    RejectCase{"NegativeExponentDigitAfterReaching500", "1e-5000", '.'},
                    RejectCase{"Overflow", "1e4999", '.'},
                    RejectCase{"OverflowJustPastLargest", "1.19e4932", '.'},
                    RejectCase{"JustAboveHalfwayAboveLargest",
                               "1.1897314953572317650535115898294886680e4932", '.'},
                    RejectCase{"EmbeddedNul",
                               std::string("1\0"
                                           "2",
                                           3),
                               '.'},
                    RejectCase{"TrailingNul", std::string("12\0", 3), '.'},
                    RejectCase{"NonAsciiBytes", "12\xa0\xe9", '.'},
                    RejectCase{"NonAsciiDigitLookalike", "\xd9\xa1", '.'}),
    RuleName());

TEST(ReadNumber, HalfTheSmallestSubnormalTiesToZero) {
    std::ifstream file(VEXMAR_TEST_DATA "/half-smallest-subnormal.txt");
    std::string half;
    ASSERT_TRUE(std::getline(file, half));
    const std::size_t exponent = half.find('e');
    const std::string justAbove = half.substr(0, exponent) + "1" + half.substr(exponent);
    EXPECT_SAME_NUMBER(ReadNumber(half, '.'), 0.0L);
    EXPECT_SAME_NUMBER(ReadNumber(justAbove, '.'), 0x1p-16445L);
    EXPECT_SAME_NUMBER(ReadNumber("-" + half, '.'), -0.0L);
}

// x written out exactly with `places` digits after the point ("%.*Lf" is exact in the C library).
std::string Exactly(Number x, int places) {
    const int size = std::snprintf(nullptr, 0, "%.*Lf", places, x);
    std::string text(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(text.data(), text.size(), "%.*Lf", places, x);
    text.pop_back();
    return text;
}

// The sum of two texts of the same non-negative form, digit by digit.
std::string Sum(const std::string& a, const std::string& b) {
    std::string sum(std::max(a.size(), b.size()) + 1, '0');
    int carry = 0;
    for (std::size_t i = 0; i + 1 < sum.size(); ++i) {
        const std::size_t fromEnd = sum.size() - 1 - i;
        const char da = i < a.size() ? a[a.size() - 1 - i] : '0';
        const char db = i < b.size() ? b[b.size() - 1 - i] : '0';
        if (da == '.') {
            sum[fromEnd] = '.';
            continue;
        }
        const int digit = (da - '0') + (db - '0') + carry;
        sum[fromEnd] = static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    sum[0] = static_cast<char>('0' + carry);
    return sum;
}

// Half a text of that form, one digit longer where it is odd.
std::string Half(const std::string& text) {
    std::string half;
    int remainder = 0;
    for (const char c : text) {
        if (c == '.') {
            half += '.';
            continue;
        }
        const int value = remainder * 10 + (c - '0');
        half += static_cast<char>('0' + value / 2);
        remainder = value % 2;
    }
    if (remainder != 0) {
        half += half.find('.') == std::string::npos ? ".5" : "5";
    }
    return half;
}

struct HalfwayCase {
    const char* rule;
    Number below; // the lower neighbour of the point
};

class HalfwayPoints : public testing::TestWithParam<HalfwayCase> {};

// The exact point halfway between two neighbours goes to the even one; a digit 1 appended lifts
// it to the upper, and its last digit less one, followed by 9s, leaves it at the lower.
TEST_P(HalfwayPoints, TieToEvenAndJustBesideIt) {
    const Number below = GetParam().below;
    const Number above = std::nextafter(below, 1e4000L);
    const int places = std::max(0, -std::ilogb(above - below));
    const std::string halfway = Half(Sum(Exactly(below, places), Exactly(above, places)));
    ASSERT_NE(halfway.back(), '0');
    const std::string fraction = halfway.find('.') == std::string::npos ? "." : "";
    std::string justBelow = halfway + fraction + "999";
    --justBelow[halfway.size() - 1];
    std::uint64_t significand = 0;
    std::memcpy(&significand, &below, sizeof significand);
    EXPECT_SAME_NUMBER(ReadNumber(halfway, '.'), significand % 2 == 0 ? below : above);
    EXPECT_SAME_NUMBER(ReadNumber(halfway + fraction + "1", '.'), above);
    EXPECT_SAME_NUMBER(ReadNumber(justBelow, '.'), below);
}

// Named after the point's count of significant digits.
INSTANTIATE_TEST_SUITE_P(
    ReadNumber, HalfwayPoints,
    testing::Values(HalfwayCase{"Digits20Even", 0x8000000000000000p-63L * 0x1p63L},
                    HalfwayCase{"Digits20Odd", 0xb504f333f9de6485p0L},
                    HalfwayCase{"Digits40Even", 0xc90fdaa22168c234p-28L},
                    HalfwayCase{"Digits40Odd", 0xc90fdaa22168c235p-28L},
                    HalfwayCase{"Digits100Even", 0xadf85458a2bb4a9ap-114L},
                    HalfwayCase{"Digits100Odd", 0xadf85458a2bb4a9bp-114L},
                    HalfwayCase{"Digits1000Even", 0xe4d8f0a5b3c6e712p-1402L},
                    HalfwayCase{"Digits1000Odd", 0xe4d8f0a5b3c6e713p-1402L},
                    HalfwayCase{"Digits10000Even", 0x9e3779b97f4a7c16p-14278L},
                    HalfwayCase{"Digits10000Odd", 0x9e3779b97f4a7c15p-14278L},
                    HalfwayCase{"TopOfTheLowestNormalBinade", 0xffffffffffffffffp-16445L},
                    HalfwayCase{"SubnormalOdd", 0x123457p-16445L},
                    HalfwayCase{"SubnormalEven", 0x123456p-16445L},
                    HalfwayCase{"IntegerWithLongFraction", 0xfedcba9876543211p-40L},
                    HalfwayCase{"LargeInteger", 0xfedcba9876543211p+300L}),
    RuleName());

struct LongCase {
    const char* rule;
    std::string text;
    Number expected;
};

class LongTexts : public testing::TestWithParam<LongCase> {};

TEST_P(LongTexts, ReadInOnePass) {
    EXPECT_SAME_NUMBER(ReadNumber(GetParam().text, '.'), GetParam().expected);
}

const std::size_t kMegabyte = 1 << 20;

INSTANTIATE_TEST_SUITE_P(
    ReadNumber, LongTexts,
    testing::Values(
        LongCase{"ZerosBeforeOne", std::string(kMegabyte, '0') + "1", 1.0L},
        LongCase{"ZerosAfterPointBeforeOne", "0." + std::string(kMegabyte, '0') + "1", 0.0L},
        LongCase{"OnesAfterPoint", "0." + std::string(kMegabyte, '1'), 0xe.38e38e38e38e38ep-7L},
        LongCase{"SpacesAround", std::string(kMegabyte, ' ') + "63" + std::string(kMegabyte, ' '),
                 63.0L},
        LongCase{"NinesAfterPointRoundUpToOne", "0." + std::string(kMegabyte, '9'), 1.0L},
        LongCase{"TrailingZerosOfFraction", "1." + std::string(kMegabyte, '0'), 1.0L}),
    RuleName());

TEST(ReadNumber, MegabyteFailuresQuoteTheWholeText) {
    for (const std::string& text :
         {std::string(kMegabyte, '1'), std::string(kMegabyte, ' '),
          std::string(kMegabyte, '1') + "x", std::string(kMegabyte, '\0')}) {
        ExpectFailure<vexmar::NumberFormatError>([&] { (void)ReadNumber(text, '.'); },
                                                 NotANumber(text));
    }
}

// The C library's reader rounds correctly too, so random texts across the whole range must give
// the same bits. Its decimal point comes from a "C" locale object, whatever the process locale.
TEST(ReadNumber, AgreesWithTheCLibraryOnRandomTexts) {
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    ASSERT_NE(cLocale, nullptr);
    std::mt19937_64 random(20240501);
    for (int i = 0; i < 20000; ++i) {
        std::string digits;
        const int count = 1 + static_cast<int>(random() % 45);
        for (int k = 0; k < count; ++k) {
            digits += static_cast<char>('0' + random() % 10);
        }
        const std::size_t point = random() % (digits.size() + 1);
        const int exponent = static_cast<int>(random() % 9960) - 4990;
        const std::string text =
            digits.substr(0, point) + "." + digits.substr(point) + "e" + std::to_string(exponent);
        const Number expected = strtold_l(text.c_str(), nullptr, cLocale);
        if (std::isinf(expected)) {
            EXPECT_THROW((void)ReadNumber(text, '.'), vexmar::NumberFormatError) << text;
        } else {
            EXPECT_SAME_NUMBER(ReadNumber(text, '.'), expected) << text;
        }
    }
    freelocale(cLocale);
}

// 20 to 38 digits with the point among them: whole parts of 64 bits and more are rounded from
// their quotient by a power of ten, the rest from the approximation. Every fourth text ends in
// a digit 5 after a run of zeros or nines, near a tie.
TEST(ReadNumber, AgreesWithTheCLibraryOnLongTextsNearOne) {
    const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);
    ASSERT_NE(cLocale, nullptr);
    std::mt19937_64 random(38);
    for (int i = 0; i < 20000; ++i) {
        const int count = 20 + static_cast<int>(random() % 19);
        std::string digits = std::to_string(1 + random() % 9);
        while (static_cast<int>(digits.size()) < count) {
            digits += static_cast<char>('0' + random() % 10);
        }
        if (i % 4 == 0) {
            const auto run = static_cast<std::size_t>(random() % 12);
            digits.replace(digits.size() - run - 1, run, run, random() % 2 == 0 ? '0' : '9');
            digits.back() = '5';
        }
        const std::size_t point = 1 + random() % digits.size();
        const std::string text = digits.substr(0, point) + "." + digits.substr(point);
        EXPECT_SAME_NUMBER(ReadNumber(text, '.'), strtold_l(text.c_str(), nullptr, cLocale))
            << text;
    }
    freelocale(cLocale);
}

} // namespace
