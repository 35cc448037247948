#pragma once
// Shared by the reading tests: two numbers are the same only where all 80 bits are, so that -0
// differs from 0 and nothing passes within a tolerance; a failure shows both in hexadecimal.

#include "NumberText.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>

namespace {

bool SameBits(vexmar::Number a, vexmar::Number b) {
    return std::memcmp(&a, &b, 10) == 0;
}

std::string Hex(vexmar::Number number) {
    std::ostringstream out;
    out << std::hexfloat << number;
    return out.str();
}

} // namespace

#define EXPECT_SAME_NUMBER(actual, expected)                                                       \
    EXPECT_TRUE(SameBits(actual, expected)) << Hex(actual) << " != " << Hex(expected)
