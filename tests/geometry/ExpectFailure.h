#pragma once
// Checks both the failure's type and its whole message, to the letter.

#include <gtest/gtest.h>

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
