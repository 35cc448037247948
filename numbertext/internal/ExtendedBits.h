#pragma once
// The fields of the 80-bit extended type: a 64-bit significand with an explicit integer bit,
// a 15-bit biased exponent and a sign.

#include "NumberText.h"

#include <cstdint>
#include <cstring>

namespace vexmar {

inline constexpr int kExponentBias = 16383;
// The value of the significand's last bit in a subnormal (and in the smallest normals).
inline constexpr int kSubnormalUnit = -16445;

struct ExtendedBits {
    std::uint64_t significand;
    std::uint16_t biasedExponent; // 0 for zero and subnormals, 0x7fff for infinities and NaNs
    bool negative;
};

inline ExtendedBits BitsOf(Number number) {
    unsigned char bytes[sizeof(Number)];
    std::memcpy(bytes, &number, sizeof bytes);
    ExtendedBits bits{};
    std::memcpy(&bits.significand, bytes, 8);
    std::uint16_t top = 0;
    std::memcpy(&top, bytes + 8, 2);
    bits.biasedExponent = top & 0x7fff;
    bits.negative = (top >> 15) != 0;
    return bits;
}

inline Number NumberOf(const ExtendedBits& bits) {
    unsigned char bytes[sizeof(Number)] = {};
    std::memcpy(bytes, &bits.significand, 8);
    const auto top = static_cast<std::uint16_t>(bits.biasedExponent | (bits.negative ? 0x8000 : 0));
    std::memcpy(bytes + 8, &top, 2);
    Number number;
    std::memcpy(&number, bytes, sizeof bytes);
    return number;
}

} // namespace vexmar
