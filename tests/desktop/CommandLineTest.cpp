/*
 * Checks which request ReadCommandLine makes of a program's arguments. A table of named rows feeds
 * one parameterised test, which puts a program name in front of each row's arguments as the system
 * would; a separate test covers an option word standing in the program name's place.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace vexmar;

namespace {

struct Case {
    // Becomes the last part of the test's name, so it must be unique and hold only letters, digits
    // and underscores.
    const char* name;
    std::vector<const char*> arguments;
    CommandLineRequest expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes.
std::ostream& operator<<(std::ostream& out, const Case& row) {
    return out << row.name;
}

class CommandLineTest : public testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, Reads) {
    std::vector<const char*> argv{"vexmar"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    // The vector has no closing null pointer, unlike main's argv, so the count alone marks the
    // end: the "help" row passes 2.
    EXPECT_EQ(ReadCommandLine(static_cast<int>(argv.size()), argv.data()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    testing::Values(
        Case{"none_starts_the_windows", {}, CommandLineRequest::StartWindows},
        Case{"help", {"--help"}, CommandLineRequest::ShowHelp},
        Case{"version", {"--version"}, CommandLineRequest::ShowVersion},
        Case{"stray_arguments_are_ignored",
             {"--bogus", "file.txt", "-display", ":0"},
             CommandLineRequest::StartWindows},
        Case{"after_stray_arguments", {"file.txt", "--version"}, CommandLineRequest::ShowVersion},
        Case{"first_of_both_decides", {"--version", "--help"}, CommandLineRequest::ShowVersion},
        Case{"only_the_exact_words",
             {"--helpful", "-help", "--version=2", "-h", "-v", "help"},
             CommandLineRequest::StartWindows}),
    [](const testing::TestParamInfo<Case>& row) { return std::string(row.param.name); });

// The program's own name is never read as an option.
TEST(CommandLine, ProgramNameIsNoArgument) {
    const char* argv[] = {"--help"};
    EXPECT_EQ(ReadCommandLine(1, argv), CommandLineRequest::StartWindows);
}

} // namespace
