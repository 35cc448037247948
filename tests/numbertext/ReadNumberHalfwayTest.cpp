// Reading at and beside halfway points: the exact point between two neighbouring extended values
// goes to the even one, and anything beside it, however little, to the nearer. Small fractions,
// whole numbers written out in full, and the step from 19 to 20 significant digits, where
// reading leaves the exact extended arithmetic.
#include "NumberText.h"

#include "SameNumber.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

namespace {

using vexmar::Number;
using vexmar::ReadNumber;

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

// A whole number's text as it is written, from its first digit that is not zero.
std::string Whole(const std::string& text) {
    return text.substr(text.find_first_not_of('0'));
}

// The same text one unit lower in its last digit; the text is a whole number above zero.
std::string OneUnitBelow(std::string text) {
    std::size_t i = text.size();
    while (text[--i] == '0') {
        text[i] = '9';
    }
    --text[i];
    return text;
}

std::uint64_t Significand(Number number) {
    std::uint64_t significand = 0;
    std::memcpy(&significand, &number, sizeof significand);
    return significand;
}

struct WholeHalfwayCase {
    const char* rule;
    Number below; // the lower neighbour of the point, a whole number above 2^64
    std::size_t digits;
};

class WholeHalfwayPoints : public testing::TestWithParam<WholeHalfwayCase> {};

// The point written out in full as a whole number, and one unit above and below it in its last
// digit, with either sign.
TEST_P(WholeHalfwayPoints, TieToEvenAndOneUnitBeside) {
    const Number below = GetParam().below;
    const Number above = std::nextafter(below, std::numeric_limits<Number>::infinity());
    const std::string halfway = Whole(Half(Sum(Exactly(below, 0), Exactly(above, 0))));
    ASSERT_EQ(halfway.find('.'), std::string::npos);
    ASSERT_EQ(halfway.size(), GetParam().digits);
    const Number even = Significand(below) % 2 == 0 ? below : above;
    for (const bool negative : {false, true}) {
        const std::string sign = negative ? "-" : "";
        const auto withSign = [&](Number magnitude) { return negative ? -magnitude : magnitude; };
        EXPECT_SAME_NUMBER(ReadNumber(sign + halfway, '.'), withSign(even));
        EXPECT_SAME_NUMBER(ReadNumber(sign + Whole(Sum(halfway, "1")), '.'), withSign(above));
        EXPECT_SAME_NUMBER(ReadNumber(sign + OneUnitBelow(halfway), '.'), withSign(below));
    }
}

// Named after the point's count of significant digits. A point of 20 digits lies between two
// even whole numbers, so one unit beside it is the neighbour itself; one of 39 is below 2^128,
// its last bit within the lowest 64.
INSTANTIATE_TEST_SUITE_P(
    ReadNumber, WholeHalfwayPoints,
    testing::Values(WholeHalfwayCase{"Digits20Even", 0xc90fdaa22168c234p1L, 20},
                    WholeHalfwayCase{"Digits20Odd", 0xc90fdaa22168c235p1L, 20},
                    WholeHalfwayCase{"Digits39", 0xe4d8f0a5b3c6e712p64L, 39},
                    WholeHalfwayCase{"Digits40Even", 0xe4d8f0a5b3c6e712p66L, 40},
                    WholeHalfwayCase{"Digits40Odd", 0xe4d8f0a5b3c6e713p66L, 40},
                    WholeHalfwayCase{"Digits40TopOfABinade", 0xffffffffffffffffp66L, 40},
                    WholeHalfwayCase{"Digits100Even", 0xadf85458a2bb4a9ap266L, 100},
                    WholeHalfwayCase{"Digits100Odd", 0xadf85458a2bb4a9bp266L, 100},
                    WholeHalfwayCase{"Digits1000Even", 0xe4d8f0a5b3c6e712p3256L, 1000},
                    WholeHalfwayCase{"Digits1000Odd", 0xe4d8f0a5b3c6e713p3256L, 1000},
                    WholeHalfwayCase{"Digits4933BelowTheLargest", 0xfffffffffffffffep16320L, 4933}),
    RuleName());

// Above the largest value, the next would be 2^16384, beyond the range: the point between them,
// written out in full, ties to that even neighbour and so is no number; one unit below it is the
// largest.
TEST(ReadNumber, WholeHalfwayAboveTheLargestIsNoNumber) {
    const Number largest = 0xffffffffffffffffp16320L;
    const std::string halfway = Whole(Sum(Exactly(largest, 0), Exactly(0x1p16319L, 0)));
    ASSERT_EQ(halfway.size(), 4933U);
    EXPECT_THROW((void)ReadNumber(halfway, '.'), vexmar::NumberFormatError);
    EXPECT_THROW((void)ReadNumber("-" + halfway, '.'), vexmar::NumberFormatError);
    EXPECT_SAME_NUMBER(ReadNumber(OneUnitBelow(halfway), '.'), largest);
    EXPECT_SAME_NUMBER(ReadNumber("-" + OneUnitBelow(halfway), '.'), -largest);
}

struct DigitCountCase {
    const char* rule;
    std::string text;
    Number expected;
};

class DigitCountSteps : public testing::TestWithParam<DigitCountCase> {};

TEST_P(DigitCountSteps, ReadExactly) {
    EXPECT_SAME_NUMBER(ReadNumber(GetParam().text, '.'), GetParam().expected);
}

// Where reading changes its way: 19 digits are exact in the extended type, 20 need not be (the
// 20th digit of FractionOf20 moves the last bit, and the ties need the digits after the point);
// whole numbers of 39 to 57 digits, counting an exponent's zeros, are read whole into binary.
INSTANTIATE_TEST_SUITE_P(
    ReadNumber, DigitCountSteps,
    testing::Values(
        DigitCountCase{"WholeOf19", "9999999999999999999", 0x8.ac7230489e7ffffp+60L},
        DigitCountCase{"WholeOf20", "10000000000000000000", 0x8.ac7230489e8p+60L},
        DigitCountCase{"WholeOf20Rounded", "12345678901234567891", 0xa.b54a98ceb1f0ad3p+60L},
        DigitCountCase{"FractionOf19", "1.234567890123456789", 0x9.e06521462cfdb8dp-3L},
        DigitCountCase{"FractionOf20", "1.2345678901234567891", 0x9.e06521462cfdb8ep-3L},
        DigitCountCase{"NegativeFractionOf20", "-1.2345678901234567891", -0x9.e06521462cfdb8ep-3L},
        DigitCountCase{"TrailingZeroLeaves19", "1.2345678901234567890", 0x9.e06521462cfdb8dp-3L},
        DigitCountCase{"AllAfterThePoint", "0.12345678901234567891", 0xf.cd6e9ba37b2f8e3p-7L},
        DigitCountCase{"TieWithAFractionToEvenBelow", "9223372036854775808.5", 0x1p63L},
        DigitCountCase{"TieWithAFractionToEvenAbove", "9223372036854775809.5",
                       0x8.000000000000002p+60L},
        DigitCountCase{"JustBelowATieWithAFraction", "9223372036854775808.4999999999999999999",
                       0x1p63L},
        DigitCountCase{"WholeOf38", "12345678901234567890123456789012345678",
                       0x9.49b0f6f0023313cp+120L},
        DigitCountCase{"WholeOf39", "123456789012345678901234567890123456789",
                       0xb.9c1d34ac02bfd8bp+123L},
        DigitCountCase{"NegativeWholeOf39", "-123456789012345678901234567890123456789",
                       -0xb.9c1d34ac02bfd8bp+123L},
        DigitCountCase{"FiftySevenNinesReadAs1e57", std::string(57, '9'),
                       0xa.321f2d7226895c8p+186L},
        DigitCountCase{"WholeOf58", "1234567890123456789012345678901234567890123456789012345678",
                       0xc.965f5f4ab5d6015p+186L},
        DigitCountCase{"ExponentZerosMake57", "1e56", 0x8.2818f1281ed44ap+183L},
        DigitCountCase{"ExponentZerosMake58", "1e57", 0xa.321f2d7226895c8p+186L}),
    RuleName());

} // namespace
