/*
 * Checks ReadNumber against fixed tables of texts and against the C library. One table holds texts
 * that must give an exact extended value, one holds texts that must fail with a NumberFormatError
 * quoting them, and one holds texts about a megabyte long. The tables are googletest parameters,
 * so each row runs as a test of its own. Two further tests build 20000 random texts each and take
 * the expected value from strtold_l, a reader independent of the one under test. The tests share
 * no changing state and can run in any order.
 */
#include "NumberText.h"

#include "SameNumber.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <locale.h>
#include <random>

namespace {

using vexmar::Number;
using vexmar::ReadNumber;

// The text is joined in by its length, not up to a terminator, so spaces, NUL characters and bytes
// outside ASCII must all come back in the error unchanged.
std::string NotANumber(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

// Where the last bit is the point of a row, expected is written in hexadecimal, which names the
// bits directly and does not depend on how the compiler rounds a decimal literal.
struct ReadCase {
    const char* rule;
    std::string text;
    char separator;
    Number expected;
};

class AcceptedForms : public testing::TestWithParam<ReadCase> {};

// Plain equality would not do for this comparison: -0.0L == 0.0L holds, yet "-0" and "-1e-4999"
// must keep their sign.
TEST_P(AcceptedForms, ReadExactly) {
    EXPECT_SAME_NUMBER(ReadNumber(GetParam().text, GetParam().separator), GetParam().expected);
}

// Above 2^64 neighbouring values lie 2 apart. 18446744073709551617 is 2^64 + 1, a tie that goes
// down to the even 2^64, while 18446744073709551619 is 2^64 + 3 and goes up to 2^64 + 4. A single
// 1 far behind the point breaks the first tie upwards, so late digits cannot simply be dropped. At
// the bottom of the range, half the smallest subnormal is about 1.82e-4951, hence 1.8e-4951 gives
// zero and 1.9e-4951 the subnormal. With ',' as separator "1,000" is 1, since no thousands
// grouping exists.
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

// The text must be a std::string here: a const char* would end at the first NUL, and the
// EmbeddedNul and TrailingNul rows would then test the valid texts "1" and "12".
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

// An exponent is refused by its digits as well as by the size of the value: "1e-5000" fails
// although "1e-4999" quietly reads as zero, because no further digit may follow once the exponent
// has reached 500. "1e4999" has an acceptable exponent but overflows, whereas "0e4999" is a plain
// zero. The literal in EmbeddedNul is split in two because "\02" in one piece would be a single
// octal escape instead of a NUL followed by the digit 2.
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

struct LongCase {
    const char* rule;
    std::string text;
    Number expected;
};

class LongTexts : public testing::TestWithParam<LongCase> {};

TEST_P(LongTexts, ReadInOnePass) {
    EXPECT_SAME_NUMBER(ReadNumber(GetParam().text, '.'), GetParam().expected);
}

// 2^20 characters, far more than the few thousand decimal digits the extended range spans.
const std::size_t kMegabyte = 1 << 20;

// Length alone must neither fail nor change a value. The 1 behind a megabyte of zeros stands for
// 10^-1048577, far below half the smallest subnormal, so it reads as zero. A megabyte of nines
// falls short of 1 by only 10^-1048576, much less than half the gap to the value below 1, so it
// rounds up to 1.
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

// The four texts fail for different reasons: a value beyond the range, no digits at all, a letter
// found only at the very end, and NUL characters. In each case the message must carry the full
// text, not a shortened one.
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
    // A fixed seed makes a failure repeatable. The numbers are reduced with % because the
    // generator's sequence is set by the standard, while that of the library's distributions is
    // not.
    std::mt19937_64 random(20240501);
    for (int i = 0; i < 20000; ++i) {
        std::string digits;
        const int count = 1 + static_cast<int>(random() % 45);
        for (int k = 0; k < count; ++k) {
            digits += static_cast<char>('0' + random() % 10);
        }
        // The point may land before the first digit or after the last, so forms such as ".5e3" and
        // "5.e3" occur too.
        const std::size_t point = random() % (digits.size() + 1);
        // Runs from -4990 to 4969, which stays short of the 5000 refused for its digits. A failure
        // below can therefore only mean that the value overflowed.
        const int exponent = static_cast<int>(random() % 9960) - 4990;
        const std::string text =
            digits.substr(0, point) + "." + digits.substr(point) + "e" + std::to_string(exponent);
        const Number expected = strtold_l(text.c_str(), nullptr, cLocale);
        // strtold_l reports overflow as infinity, but ReadNumber has no such result and must
        // throw. Underflow needs no branch, as both readers return zero or a subnormal.
        if (std::isinf(expected)) {
            EXPECT_THROW((void)ReadNumber(text, '.'), vexmar::NumberFormatError) << text;
        } else {
            // EXPECT rather than ASSERT, since an ASSERT would leave the test at once and skip
            // freelocale.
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
        // The first digit is never zero, so the text really has count significant digits.
        std::string digits = std::to_string(1 + random() % 9);
        while (static_cast<int>(digits.size()) < count) {
            digits += static_cast<char>('0' + random() % 10);
        }
        if (i % 4 == 0) {
            const auto run = static_cast<std::size_t>(random() % 12);
            // Overwrites the run digits just before the last one, keeping the length. With a run
            // of 3 the text ends in 0005 or 9995. The run is at most 11 and the text has at least
            // 20 digits, so the leading digit stays untouched.
            digits.replace(digits.size() - run - 1, run, run, random() % 2 == 0 ? '0' : '9');
            digits.back() = '5';
        }
        // At least one digit stands before the point; when all of them do, the text ends in the
        // point.
        const std::size_t point = 1 + random() % digits.size();
        const std::string text = digits.substr(0, point) + "." + digits.substr(point);
        EXPECT_SAME_NUMBER(ReadNumber(text, '.'), strtold_l(text.c_str(), nullptr, cLocale))
            << text;
    }
    freelocale(cLocale);
}

} // namespace
