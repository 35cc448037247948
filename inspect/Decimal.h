#pragma once
// Decimal numbers written in place. A long chain's reports write hundreds of thousands of them:
// the count of digits comes from the number's bit width, and the digits go two at a time from a
// table, last first. The parts of a CHS tuple, all below 1024, are copied whole from a table of
// their texts.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace vexmar::inspect {

inline constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& each : powers) {
        each = power;
        power *= 10;
    }
    return powers;
}();

inline constexpr char kDigitPairs[] = "00010203040506070809"
                                      "10111213141516171819"
                                      "20212223242526272829"
                                      "30313233343536373839"
                                      "40414243444546474849"
                                      "50515253545556575859"
                                      "60616263646566676869"
                                      "70717273747576777879"
                                      "80818283848586878889"
                                      "90919293949596979899";

// The text of each number below 1024, padded to four characters, and its length.
struct SmallDecimal {
    std::array<char, 4> text;
    std::uint8_t size;
};

inline constexpr std::uint64_t kSmallDecimals = 1024;

inline constexpr auto kSmallDecimalTexts = [] {
    std::array<SmallDecimal, kSmallDecimals> texts{};
    for (std::uint64_t number = 0; number < kSmallDecimals; ++number) {
        SmallDecimal& small = texts[number];
        small.size = static_cast<std::uint8_t>(number < 10     ? 1
                                               : number < 100  ? 2
                                               : number < 1000 ? 3
                                                               : 4);
        std::uint64_t rest = number;
        for (std::size_t digit = small.size; digit-- > 0; rest /= 10) {
            small.text[digit] = static_cast<char>('0' + rest % 10);
        }
    }
    return texts;
}();

inline std::size_t DecimalDigits(std::uint64_t number) {
    if (number < kSmallDecimals) {
        return kSmallDecimalTexts[number].size;
    }
    // 1233 / 4096 is just below log10(2): the guess is the count of digits or one less.
    const auto guess =
        static_cast<std::size_t>((static_cast<unsigned>(std::bit_width(number)) * 1233U) >> 12U);
    return guess + (number >= kPowersOfTen[guess] ? 1 : 0);
}

// Writes the digits of number at at, which has room for 20; returns how many. The characters
// past those it returns may be overwritten too.
inline std::size_t PutDecimal(char* at, std::uint64_t number) {
    if (number < kSmallDecimals) {
        const SmallDecimal& small = kSmallDecimalTexts[number];
        std::memcpy(at, small.text.data(), small.text.size());
        return small.size;
    }
    const std::size_t digits = DecimalDigits(number);
    char* end = at + digits;
    for (; number >= 100; number /= 100) {
        end -= 2;
        std::memcpy(end, kDigitPairs + 2 * (number % 100), 2);
    }
    if (number >= 10) {
        std::memcpy(end - 2, kDigitPairs + 2 * number, 2);
    } else {
        end[-1] = static_cast<char>('0' + number);
    }
    return digits;
}

} // namespace vexmar::inspect
