/*
 * Checks how ReadWhole turns a text into a FieldValue, and which separator DecimalSeparatorFor
 * picks for a locale's symbol. A good text gives the number cut toward zero as a 64-bit integer,
 * together with its low 32 bits. A number outside the 64-bit range and a text that is no number
 * must fail with different errors. Each table row runs as a test of its own.
 */
#include "NumberText.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

using vexmar::FieldValue;
using vexmar::ReadWhole;

struct WholeCase {
    const char* rule;
    const char* text;
    char separator;
    FieldValue expected;
};

class WholeValues : public testing::TestWithParam<WholeCase> {};

TEST_P(WholeValues, TruncateTowardZero) {
    EXPECT_EQ(ReadWhole(GetParam().text, GetParam().separator), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    ReadWhole, WholeValues,
    testing::Values(
        WholeCase{"FractionDropped", "3.9", '.', {3, 3}},
        WholeCase{"FractionDroppedWithComma", "3,9", ',', {3, 3}},
        WholeCase{"NegativeTowardZero", "-3.9", '.', {-3, 4294967293U}},
        WholeCase{"SmallNegativeIsZero", "-0.5", '.', {0, 0}},
        WholeCase{"LowBitsWrap", "4294967296", '.', {4294967296, 0}},
        WholeCase{"LowBitsWrapToOne", "4294967297", '.', {4294967297, 1}},
        WholeCase{"MinusOneIsAllOnes", "-1", '.', {-1, 4294967295U}},
        WholeCase{"NineE18Fits", "9e18", '.', {9'000'000'000'000'000'000, 3800301568U}},
        WholeCase{"LargestInt64", "9223372036854775807", '.', {INT64_MAX, 4294967295U}},
        WholeCase{
            "FractionBelowLargestInt64", "9223372036854775807.4", '.', {INT64_MAX, 4294967295U}},
        WholeCase{"SmallestInt64", "-9223372036854775808", '.', {INT64_MIN, 0}},
        WholeCase{"HalfAboveSmallestInt64", "-9223372036854775807.5", '.', {INT64_MIN + 1, 1}},
        WholeCase{"ExponentForm", "1.5e3", '.', {1500, 1500}}),
    RuleName());

struct RangeCase {
    const char* rule;
    const char* text;
};

class OutOfRange : public testing::TestWithParam<RangeCase> {};

// The message is fixed and does not quote the text, unlike that of a format failure.
TEST_P(OutOfRange, FailWithInvalidOperation) {
    ExpectFailure<vexmar::NumberRangeError>([&] { (void)ReadWhole(GetParam().text, '.'); },
                                            "Invalid floating point operation");
}

// Rounding first decides the two fraction rows. 9223372036854775807.8 rounds up to 2^63, one past
// INT64_MAX, and -9223372036854775808.9 rounds to ...809, although cutting the written digits
// would have left both in range.
INSTANTIATE_TEST_SUITE_P(
    ReadWhole, OutOfRange,
    testing::Values(RangeCase{"TenToThe19", "1e19"}, RangeCase{"TwoToThe63", "9223372036854775808"},
                    RangeCase{"FractionRoundsUpToTwoToThe63", "9223372036854775807.8"},
                    RangeCase{"FractionRoundsBelowSmallestInt64", "-9223372036854775808.9"},
                    RangeCase{"BelowSmallestInt64", "-9223372036854775809"},
                    RangeCase{"LargeExponent", "1e400"}, RangeCase{"LeftByAnAdjustment", "1E30"}),
    RuleName());

// The letter makes the reading itself fail, so the error is the one ReadNumber gives, not a range
// error.
TEST(ReadWhole, NotANumberIsAFormatFailure) {
    ExpectFailure<vexmar::NumberFormatError>([] { (void)ReadWhole("12a", '.'); },
                                             "'12a' is not a valid floating point value");
}

struct SeparatorCase {
    const char* rule;
    const char* symbol;
    char expected;
};

class LocaleSymbols : public testing::TestWithParam<SeparatorCase> {};

TEST_P(LocaleSymbols, BecomeOneSeparator) {
    EXPECT_EQ(vexmar::DecimalSeparatorFor(GetParam().symbol), GetParam().expected);
}

// Only a symbol of exactly one char is kept. An empty one, ",," and a two-byte character all give
// '.', because the readers take their separator as a single char.
INSTANTIATE_TEST_SUITE_P(DecimalSeparatorFor, LocaleSymbols,
                         testing::Values(SeparatorCase{"FullStop", ".", '.'},
                                         SeparatorCase{"Comma", ",", ','},
                                         SeparatorCase{"NoneGivenFallsBack", "", '.'},
                                         SeparatorCase{"LongerFallsBack", ",,", '.'},
                                         SeparatorCase{"MultibyteFallsBack", "\xd9\xab", '.'}),
                         RuleName());

} // namespace
