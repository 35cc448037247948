/*
 * Runs the converter's actions against an in-memory set of six text fields and checks what they
 * write, return or throw. Four parameterised suites separate the outcomes: conversions that
 * complete, those that stop with a message, those that fail with NumberError on unreadable text,
 * and adjustments of the LBA. FieldTable stands in for the form and counts writes, which lets the
 * failing cases show that nothing was touched. A last test chains adjustment, step and conversion
 * as a user would.
 */
#include "Actions.h"
#include "NumberText.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using vexmar::Field;

// Texts in field order: dgHeads, dgSectors, chsCylinder, chsHead, chsSector, lbaSector.
using Texts = std::array<std::string, 6>;

// Consistent in both directions: (1023 * 255 + 254) * 63 + 63 - 1 is 16450559.
const Texts kDefaults = {"255", "63", "1023", "254", "63", "16450559"};

// Holds the field texts in an array and leaves them open to the tests, which compare the whole
// array after an action.
class FieldTable final : public vexmar::FieldTexts {
public:
    explicit FieldTable(Texts initial)
        : texts(std::move(initial)) {}
    std::string Text(Field field) const override { return texts[Index(field)]; }
    void SetText(Field field, const std::string& text) override {
        texts[Index(field)] = text;
        // Counts a write even if the text stays the same, which a comparison of texts would miss.
        ++writes;
    }
    Texts texts;
    int writes = 0;

private:
    // Relies on the values of Field running from 0 to 5 in the order of Texts.
    static std::size_t Index(Field field) { return static_cast<std::size_t>(field); }
};

// Takes the texts by value, so kDefaults stays unchanged and a case can name just the field in
// which it differs.
Texts With(Texts texts, Field field, std::string text) {
    texts[static_cast<std::size_t>(field)] = std::move(text);
    return texts;
}

using Conversion = vexmar::UserMessage (*)(vexmar::FieldTexts&, char);

// One successful conversion: both directions share the signature, so action selects which one
// runs. The after texts cover the input fields too, which must keep their original spelling.
struct ConversionCase {
    const char* rule;
    Conversion action;
    Texts before;
    char separator;
    Texts after;
};

class ConversionsComplete : public testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionsComplete, WriteTheirResults) {
    FieldTable table(GetParam().before);
    // A UserMessage that tests false means that the conversion had nothing to object to.
    EXPECT_FALSE(GetParam().action(table, GetParam().separator));
    EXPECT_EQ(table.texts, GetParam().after);
}

// Arithmetic is modulo 2^32: cylinder 300000 gives 300000 * 255 * 63 = 4819500000, less 4294967296
// is 524532704. Fractions are cut off, so -0.5 counts as 0, while the field keeps its text. The
// LbaToChs rows may leave the CHS fields empty, but the ChsToLba rows need a readable LBA although
// it is overwritten. Heads and sectors aren't checked against each other: with 2 heads and 10
// sectors, 1/5/20 gives (1 * 2 + 5) * 10 + 20 - 1 = 89.
INSTANTIATE_TEST_SUITE_P(
    Actions, ConversionsComplete,
    testing::Values(ConversionCase{"DefaultsToLba", vexmar::ChsToLba,
                                   With(kDefaults, Field::lbaSector, "0"), '.', kDefaults},
                    ConversionCase{"DefaultsToChs",
                                   vexmar::LbaToChs,
                                   {"255", "63", "", "", "", "16450559"},
                                   '.',
                                   kDefaults},
                    ConversionCase{"SectorZeroWrapsBelowZero",
                                   vexmar::ChsToLba,
                                   {"255", "63", "0", "0", "0", "1"},
                                   '.',
                                   {"255", "63", "0", "0", "0", "4294967295"}},
                    ConversionCase{"ProductWrapsAt32Bits",
                                   vexmar::ChsToLba,
                                   {"255", "63", "300000", "0", "1", "0"},
                                   '.',
                                   {"255", "63", "300000", "0", "1", "524532704"}},
                    ConversionCase{"NoLimitRelatesHeadToHeads",
                                   vexmar::ChsToLba,
                                   {"2", "10", "1", "5", "20", "0"},
                                   '.',
                                   {"2", "10", "1", "5", "20", "89"}},
                    ConversionCase{"FractionsTruncate",
                                   vexmar::ChsToLba,
                                   {"255.9", "63.2", "1023.99", "254.5", "63.7", "7.5"},
                                   '.',
                                   {"255.9", "63.2", "1023.99", "254.5", "63.7", "16450559"}},
                    ConversionCase{"FractionsWithComma",
                                   vexmar::ChsToLba,
                                   {"255,9", "63", "1023", "254", "63", "0,5"},
                                   ',',
                                   {"255,9", "63", "1023", "254", "63", "16450559"}},
                    ConversionCase{"SmallNegativeCountsAsZero",
                                   vexmar::ChsToLba,
                                   {"255", "63", "-0.5", "-0.5", "1", "0"},
                                   '.',
                                   {"255", "63", "-0.5", "-0.5", "1", "0"}},
                    ConversionCase{"LbaZero",
                                   vexmar::LbaToChs,
                                   {"255", "63", "", "", "", "0"},
                                   '.',
                                   {"255", "63", "0", "0", "1", "0"}},
                    ConversionCase{"LastSectorOfTrack",
                                   vexmar::LbaToChs,
                                   {"255", "63", "", "", "", "62"},
                                   '.',
                                   {"255", "63", "0", "0", "63", "62"}},
                    ConversionCase{"FirstSectorOfNextHead",
                                   vexmar::LbaToChs,
                                   {"255", "63", "", "", "", "63"},
                                   '.',
                                   {"255", "63", "0", "1", "1", "63"}},
                    ConversionCase{"OneHeadOneSector",
                                   vexmar::LbaToChs,
                                   {"1", "1", "", "", "", "3000000000"},
                                   '.',
                                   {"1", "1", "3000000000", "0", "1", "3000000000"}},
                    // heads * sectors wraps to 0 and to 65536 in 32 bits: neither may divide.
                    ConversionCase{"HeadsTimesSectorsIs2To32",
                                   vexmar::LbaToChs,
                                   {"65536", "65536", "", "", "", "4294967295"},
                                   '.',
                                   {"65536", "65536", "0", "65535", "65536", "4294967295"}},
                    ConversionCase{"HeadsTimesSectorsBeyond2To32",
                                   vexmar::LbaToChs,
                                   {"65537", "65536", "", "", "", "4294967295"},
                                   '.',
                                   {"65537", "65536", "0", "65535", "65536", "4294967295"}},
                    ConversionCase{"LbaTakenModulo2To32",
                                   vexmar::LbaToChs,
                                   {"255", "63", "", "", "", "4294967296"},
                                   '.',
                                   {"255", "63", "0", "0", "1", "4294967296"}}),
    RuleName());

// A conversion whose texts all read as numbers but whose values are refused, with the message it
// must return.
struct StopCase {
    const char* rule;
    Conversion action;
    Texts before;
    std::string_view message;
};

class ConversionsStop : public testing::TestWithParam<StopCase> {};

// The refusal is a returned message, not an exception, and comes before the first write.
TEST_P(ConversionsStop, WithTheirMessageAndWriteNothing) {
    FieldTable table(GetParam().before);
    EXPECT_EQ(GetParam().action(table, '.'), GetParam().message);
    EXPECT_EQ(table.writes, 0);
}

// The geometry is judged after truncation and wrapping: 0.5 heads become 0, and so do 4294967296.
// Two rows hold two faults at once and fix the order of the checks: a bad geometry is reported
// ahead of a negative cylinder or a negative LBA.
INSTANTIATE_TEST_SUITE_P(
    Actions, ConversionsStop,
    testing::Values(StopCase{"ZeroHeads", vexmar::ChsToLba, With(kDefaults, Field::dgHeads, "0"),
                             vexmar::kGeometryMessage},
                    StopCase{"ZeroSectors", vexmar::LbaToChs,
                             With(kDefaults, Field::dgSectors, "0"), vexmar::kGeometryMessage},
                    StopCase{"HalfAHeadIsZero", vexmar::ChsToLba,
                             With(kDefaults, Field::dgHeads, "0.5"), vexmar::kGeometryMessage},
                    StopCase{"HeadsWrapToZero", vexmar::LbaToChs,
                             With(kDefaults, Field::dgHeads, "4294967296"),
                             vexmar::kGeometryMessage},
                    StopCase{"NegativeHeads", vexmar::ChsToLba,
                             With(kDefaults, Field::dgHeads, "-1"), vexmar::kGeometryMessage},
                    StopCase{"GeometryBeforeChs",
                             vexmar::ChsToLba,
                             {"0", "63", "-1", "0", "1", "0"},
                             vexmar::kGeometryMessage},
                    StopCase{"NegativeCylinder", vexmar::ChsToLba,
                             With(kDefaults, Field::chsCylinder, "-1"), vexmar::kChsMessage},
                    StopCase{"NegativeHead", vexmar::ChsToLba,
                             With(kDefaults, Field::chsHead, "-1"), vexmar::kChsMessage},
                    StopCase{"NegativeSector", vexmar::ChsToLba,
                             With(kDefaults, Field::chsSector, "-1"), vexmar::kChsMessage},
                    StopCase{"NegativeLba", vexmar::LbaToChs,
                             With(kDefaults, Field::lbaSector, "-1"), vexmar::kLbaMessage},
                    StopCase{"GeometryBeforeLba",
                             vexmar::LbaToChs,
                             {"255", "-63", "", "", "", "-1"},
                             vexmar::kGeometryMessage}),
    RuleName());

// An action that must throw, with the exact text of the error. The action is a std::function
// because some cases bind an amount as well.
struct FailureCase {
    const char* rule;
    std::function<void(vexmar::FieldTexts&)> action;
    Texts before;
    std::string message;
};

class ActionsFail : public testing::TestWithParam<FailureCase> {};

// The write count matters here as well: an exception halfway must not leave some fields converted
// and others not.
TEST_P(ActionsFail, QuotingTheFirstBadFieldAndWriteNothing) {
    FieldTable table(GetParam().before);
    ExpectFailure<vexmar::NumberError>([&] { GetParam().action(table); }, GetParam().message);
    EXPECT_EQ(table.writes, 0);
}

// Drops the returned message, since the cases using this wrapper expect an exception instead of a
// result.
void ToLba(vexmar::FieldTexts& fields) {
    (void)vexmar::ChsToLba(fields, '.');
}
void ToChs(vexmar::FieldTexts& fields) {
    (void)vexmar::LbaToChs(fields, '.');
}
void StepUp(vexmar::FieldTexts& fields) {
    vexmar::StepLba(fields, vexmar::StepDirection::Up, '.');
}
// Captures by value because the returned function is stored in a case and runs long after amount
// has gone out of scope.
std::function<void(vexmar::FieldTexts&)> Adjust(std::string amount, vexmar::Adjustment how) {
    return [=](vexmar::FieldTexts& fields) { (void)vexmar::AdjustLba(fields, amount, how, '.'); };
}

// These rows fix the order of reading. Geometry comes first, so '6 3' is quoted although the
// cylinder and the LBA are bad too, and a bad LBA throws even with 0 heads, as reading precedes
// checking. For an adjustment the amount is read before the LBA. The last two rows overflow in the
// arithmetic rather than in reading: 1e4932 is still within the 80-bit extended range, which ends
// near 1.19e4932, but twice that is not.
INSTANTIATE_TEST_SUITE_P(
    Actions, ActionsFail,
    testing::Values(
        FailureCase{"EmptyLbaStopsChsToLba", ToLba, With(kDefaults, Field::lbaSector, ""),
                    "'' is not a valid floating point value"},
        FailureCase{"HugeLbaStopsChsToLba", ToLba, With(kDefaults, Field::lbaSector, "1E30"),
                    "Invalid floating point operation"},
        FailureCase{"FirstBadFieldInReadOrder",
                    ToLba,
                    {"255", "6 3", "x", "254", "63", ""},
                    "'6 3' is not a valid floating point value"},
        FailureCase{"ReadsBeforeChecks",
                    ToLba,
                    {"0", "63", "1023", "254", "63", "lba"},
                    "'lba' is not a valid floating point value"},
        FailureCase{"TextQuotedAsItStood", ToChs, With(kDefaults, Field::lbaSector, " 1\t2 "),
                    "' 1\t2 ' is not a valid floating point value"},
        FailureCase{"StepOnEmptyField", StepUp, With(kDefaults, Field::lbaSector, ""),
                    "'' is not a valid floating point value"},
        FailureCase{"BadAmountBeforeLbaIsRead", Adjust("5x", vexmar::Adjustment::Add),
                    With(kDefaults, Field::lbaSector, "also bad"),
                    "'5x' is not a valid floating point value"},
        FailureCase{"BadLbaAfterGoodAmount", Adjust("5", vexmar::Adjustment::Add),
                    With(kDefaults, Field::lbaSector, "1,5"),
                    "'1,5' is not a valid floating point value"},
        FailureCase{"SumBeyondTheExtendedRange", Adjust("1e4932", vexmar::Adjustment::Add),
                    With(kDefaults, Field::lbaSector, "1e4932"), "Floating point overflow"},
        FailureCase{"DifferenceBeyondTheExtendedRange",
                    Adjust("1e4932", vexmar::Adjustment::Subtract),
                    With(kDefaults, Field::lbaSector, "-1e4932"), "Floating point overflow"}),
    RuleName());

// One change of the LBA: made is the expected return value, and after is the expected text whether
// or not the change was made.
struct AdjustCase {
    const char* rule;
    std::string lba;
    std::function<bool(vexmar::FieldTexts&)> action;
    bool made;
    std::string after;
};

class Adjustments : public testing::TestWithParam<AdjustCase> {};

TEST_P(Adjustments, RewriteTheLba) {
    FieldTable table(With(kDefaults, Field::lbaSector, GetParam().lba));
    EXPECT_EQ(GetParam().action(table), GetParam().made);
    // Comparing the whole array also shows that the other five fields kept their texts.
    EXPECT_EQ(table.texts, With(kDefaults, Field::lbaSector, GetParam().after));
}

// StepLba has no result to test, so the wrapper returns true to fit the cases shared with
// AdjustLba.
std::function<bool(vexmar::FieldTexts&)> Step(vexmar::StepDirection direction, char separator) {
    return [=](vexmar::FieldTexts& fields) {
        vexmar::StepLba(fields, direction, separator);
        return true;
    };
}
// Unlike Adjust above, this keeps the return value, which tells a refused amount from a change
// that was made.
std::function<bool(vexmar::FieldTexts&)> AdjustBy(std::string amount, vexmar::Adjustment how,
                                                  char separator = '.') {
    return [=](vexmar::FieldTexts& fields) {
        return vexmar::AdjustLba(fields, amount, how, separator);
    };
}

using vexmar::Adjustment;
using vexmar::StepDirection;

// Adjustments work on the decimal value, without the truncation and wrapping of the conversions: 0
// steps down to -1, and 1.5 up to 2.5. Results are written afresh, so adding 0 turns 007 into 7,
// and large ones get 15 significant digits: 2^64 plus 1 becomes 1.84467440737096E19. A negative
// amount returns false before the LBA is read, which is why an unreadable LBA doesn't throw there,
// whereas -0 is accepted as zero.
INSTANTIATE_TEST_SUITE_P(
    Actions, Adjustments,
    testing::Values(
        AdjustCase{"StepUp", "16450559", Step(StepDirection::Up, '.'), true, "16450560"},
        AdjustCase{"StepDownBelowZero", "0", Step(StepDirection::Down, '.'), true, "-1"},
        AdjustCase{"StepKeepsTheFraction", "1.5", Step(StepDirection::Up, '.'), true, "2.5"},
        AdjustCase{"StepWithComma", "1,5", Step(StepDirection::Down, ','), true, "0,5"},
        AdjustCase{"StepBeyond2To64", "18446744073709551616", Step(StepDirection::Up, '.'), true,
                   "1.84467440737096E19"},
        AdjustCase{"AddZeroRewritesCanonically", " 007 ", AdjustBy("0", Adjustment::Add), true,
                   "7"},
        AdjustCase{"AddZeroDropsTrailingZeros", "1.50", AdjustBy("0", Adjustment::Add), true,
                   "1.5"},
        AdjustCase{"SubtractBelowZero", "10", AdjustBy("20", Adjustment::Subtract), true, "-10"},
        AdjustCase{"AddWithComma", "0,25", AdjustBy("0,5", Adjustment::Add, ','), true, "0,75"},
        AdjustCase{"NegativeAmountRefusedSilently", "not a number", AdjustBy("-5", Adjustment::Add),
                   false, "not a number"},
        AdjustCase{"MinusZeroAmountIsNotNegative", "3", AdjustBy("-0", Adjustment::Subtract), true,
                   "3"},
        AdjustCase{"SubtractingItselfGivesZero", "1.18973149535723E4932",
                   AdjustBy("1.18973149535723E4932", Adjustment::Subtract), true, "0"}),
    RuleName());

// Finds the last sector of a partition from its start and length: 63 + 16450497 is 16450560, the
// first sector after it, and one step down gives 16450559. Converting that must give 1023/254/63,
// the CHS fields already in kDefaults.
TEST(Actions, PartitionEndSector) {
    FieldTable table(With(kDefaults, Field::lbaSector, "63"));
    // An ASSERT, since the steps below mean nothing if the length was not added.
    ASSERT_TRUE(vexmar::AdjustLba(table, "16450497", vexmar::Adjustment::Add, '.'));
    vexmar::StepLba(table, vexmar::StepDirection::Down, '.');
    EXPECT_EQ(table.texts[5], "16450559");
    EXPECT_FALSE(vexmar::LbaToChs(table, '.'));
    EXPECT_EQ(table.texts, kDefaults);
}

} // namespace
