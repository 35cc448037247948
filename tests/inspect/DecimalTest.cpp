// The reports' own decimal writer against the standard library's, at every count of digits.
#include "Decimal.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

TEST(PutDecimal, WritesWhatToStringWritesAtEachCountOfDigits) {
    std::vector<std::uint64_t> numbers{0, std::numeric_limits<std::uint64_t>::max()};
    // The last power is 10^18, of 19 digits; the next step reaches 10^19, which still fits in 64
    // bits and ends the loop. The 20-digit count is covered by the maximum put in above.
    for (std::uint64_t power = 1; power <= 1'000'000'000'000'000'000U; power *= 10) {
        for (const std::uint64_t near : {power - 1, power, power + 1, 2 * power, 9 * power}) {
            numbers.push_back(near);
        }
    }
    for (const std::uint64_t number : numbers) {
        // Exactly the 20 digits of the largest number: there is no room for a terminator, so the
        // returned size marks the end.
        char text[20];
        const std::size_t size = vexmar::inspect::PutDecimal(text, number);
        EXPECT_EQ(std::string(text, size), std::to_string(number));
        EXPECT_EQ(vexmar::inspect::DecimalDigits(number), size) << number;
    }
}

} // namespace
