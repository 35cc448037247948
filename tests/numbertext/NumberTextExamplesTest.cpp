// Replays every worked example in the comment of NumberText.h, read from the header itself, so
// that the comment cannot drift from what the code does.
#include "NumberText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <locale.h>
#include <regex>
#include <string>

namespace {

using vexmar::Number;

// An example line: "//   Function(argument, 'separator')   == expected" or "... throws Error".
const std::regex kExample(R"(^//\s+(ReadNumber|ReadWhole|FormatNumber)\((.*), '(.)'\)\s+)"
                          R"((==|throws)\s+(.*\S)\s*$)");
const std::regex kMentionsExample(R"(^//\s+(ReadNumber|ReadWhole|FormatNumber)\()");

const locale_t cLocale = newlocale(LC_ALL_MASK, "C", nullptr);

// A C++ literal as the header writes it: decimal, hexadecimal, inf or nan.
Number Literal(const std::string& text) {
    char* end = nullptr;
    const Number value = strtold_l(text.c_str(), &end, cLocale);
    EXPECT_EQ(*end, '\0') << "not a literal: " << text;
    return value;
}

std::string Quoted(const std::string& text) {
    EXPECT_TRUE(text.size() >= 2 && text.front() == '"' && text.back() == '"')
        << "not a quoted text: " << text;
    return text.substr(1, text.size() - 2);
}

bool SameBits(Number a, Number b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// Runs call and checks that it throws the named failure; a format failure quotes the text.
template <typename Call>
void ExpectThrows(Call&& call, const std::string& failure, const std::string& text) {
    try {
        call();
        ADD_FAILURE() << "no failure";
    } catch (const vexmar::NumberFormatError& error) {
        EXPECT_EQ(failure, "NumberFormatError");
        EXPECT_EQ(error.Message(), "'" + text + "' is not a valid floating point value");
    } catch (const vexmar::NumberRangeError&) {
        EXPECT_EQ(failure, "NumberRangeError");
    }
}

void Replay(const std::smatch& example) {
    const std::string function = example[1];
    const std::string argument = example[2];
    const char separator = example[3].str().front();
    const bool throws = example[4] == "throws";
    const std::string expected = example[5];
    if (function == "FormatNumber") {
        ASSERT_FALSE(throws) << "FormatNumber never fails";
        EXPECT_EQ(vexmar::FormatNumber(Literal(argument), separator), Quoted(expected));
        return;
    }
    const std::string text = Quoted(argument);
    if (throws) {
        if (function == "ReadNumber") {
            ExpectThrows([&] { (void)vexmar::ReadNumber(text, separator); }, expected, text);
        } else {
            ExpectThrows([&] { (void)vexmar::ReadWhole(text, separator); }, expected, text);
        }
    } else if (function == "ReadNumber") {
        const Number value = vexmar::ReadNumber(text, separator);
        EXPECT_TRUE(SameBits(value, Literal(expected))) << std::hexfloat << value;
    } else {
        std::smatch pair;
        ASSERT_TRUE(std::regex_match(expected, pair, std::regex(R"(\{(-?\d+), (\d+)\})")))
            << "not a {whole, value} pair";
        const vexmar::FieldValue value = vexmar::ReadWhole(text, separator);
        EXPECT_EQ(value.whole, std::stoll(pair[1]));
        EXPECT_EQ(value.value, std::stoul(pair[2]));
    }
}

TEST(NumberText, WorkedExamplesOfTheHeaderHold) {
    std::ifstream header(VEXMAR_NUMBER_TEXT_HEADER);
    ASSERT_TRUE(header) << VEXMAR_NUMBER_TEXT_HEADER;
    int examples = 0;
    int lineNumber = 0;
    for (std::string line; std::getline(header, line);) {
        ++lineNumber;
        if (!std::regex_search(line, kMentionsExample)) {
            continue;
        }
        SCOPED_TRACE("NumberText.h:" + std::to_string(lineNumber) + ": " + line);
        std::smatch example;
        if (!std::regex_match(line, example, kExample)) {
            ADD_FAILURE() << "an example the test cannot read";
            continue;
        }
        Replay(example);
        ++examples;
    }
    // Every rule of the comment has its examples; a header that lost them must not pass.
    EXPECT_GE(examples, 60);
}

} // namespace
