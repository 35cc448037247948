#pragma once
// Shared by the number text and converter tests: table rows named after their rule, and
// failure checks.

#include <gtest/gtest.h>

#include <ostream>
#include <string>

template <typename Failure, typename Action>
void ExpectFailure(Action&& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "expected a failure with the message: " << message;
    } catch (const Failure& failure) {
        if (message.size() > 200) {
            // A megabyte of text in a failure report helps nobody.
            EXPECT_TRUE(failure.Message() == message) << "the long message differs";
        } else {
            EXPECT_EQ(failure.Message(), message);
        }
    }
}

// Each test file keeps its table rows in its unnamed namespace, which is this one, so GoogleTest
// finds this by argument-dependent lookup and prints a row as its rule instead of its bytes.
namespace {
template <typename Row>
requires requires(const Row& row) {
    row.rule;
}
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.rule;
}
} // namespace

// Names each row of a table test after the rule it shows.
struct RuleName {
    template <typename Row> std::string operator()(const testing::TestParamInfo<Row>& info) const {
        return info.param.rule;
    }
};
