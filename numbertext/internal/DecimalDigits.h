#pragma once
// The significant digits of a decimal text, first non-zero to last non-zero, read across the
// separator without copying them.

#include "Wide.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace vexmar {

// Eight bytes as one little-endian word, and whether all of them are '0'..'9'.
inline std::uint64_t EightBytes(const char* bytes) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

inline bool AreEightDigits(std::uint64_t word) {
    // A byte below '0' borrows into its top bit when '0' is taken away; one above '9' carries
    // into it when 0x46 (0x80 - ':') is added.
    return (((word - 0x3030303030303030ULL) | (word + 0x4646464646464646ULL)) &
            0x8080808080808080ULL) == 0;
}

// The value of eight digits, the first the most significant: pairs, then fours, then all
// eight, each step one multiply that weighs the higher part and adds the lower.
inline std::uint64_t EightDigitsValue(const char* digits) {
    std::uint64_t word = EightBytes(digits) - 0x3030303030303030ULL;
    word = (word * 10 + (word >> 8)) & 0x00ff00ff00ff00ffULL;
    word = (word * 100 + (word >> 16)) & 0x0000ffff0000ffffULL;
    return (word * 10'000 + (word >> 32)) & 0xffffffffULL;
}

struct SignificantDigits {
    std::string_view head;
    std::string_view tail;
    std::size_t Size() const { return head.size() + tail.size(); }
    char operator[](std::size_t i) const {
        return i < head.size() ? head[i] : tail[i - head.size()];
    }
    // The digits from start on as one integer of `length` digits (19 at most), zeros past the
    // last.
    std::uint64_t ValueAt(std::size_t start, std::size_t length) const {
        std::uint64_t value = 0;
        std::size_t i = start;
        const std::size_t end = start + length;
        value = AppendDigits(value, head, i, std::min(end, head.size()));
        if (i >= head.size()) {
            std::size_t inTail = i - head.size();
            value = AppendDigits(value, tail, inTail, std::min(end - head.size(), tail.size()));
            i = inTail + head.size();
        }
        return i < end ? value * kPowersOf10[end - i] : value;
    }

private:
    static constexpr auto kPowersOf10 = PowersOf<std::uint64_t, 20>(10);

    // value followed by digits[i, end), eight at a time where it can; i ends at end.
    static std::uint64_t AppendDigits(std::uint64_t value, std::string_view digits, std::size_t& i,
                                      std::size_t end) {
        for (; i + 8 <= end; i += 8) {
            value = value * 100'000'000 + EightDigitsValue(digits.data() + i);
        }
        for (; i < end; ++i) {
            value = value * 10 + static_cast<std::uint64_t>(digits[i] - '0');
        }
        return value;
    }
};

// The value is 0.d1d2d3... * 10^pointPosition.
struct DecimalDigits {
    SignificantDigits digits;
    std::int64_t pointPosition = 0;
};

} // namespace vexmar
