#pragma once
// 128-bit unsigned arithmetic shared by the number text code. GCC and Clang both provide the
// type; __extension__ keeps -Wpedantic quiet about it.

#include <bit>
#include <cstdint>

namespace vexmar {

__extension__ typedef unsigned __int128 Uint128;

inline constexpr Uint128 MakeUint128(std::uint64_t high, std::uint64_t low) {
    return (static_cast<Uint128>(high) << 64) | low;
}

inline constexpr std::uint64_t High64(Uint128 value) {
    return static_cast<std::uint64_t>(value >> 64);
}

inline constexpr std::uint64_t Low64(Uint128 value) {
    return static_cast<std::uint64_t>(value);
}

inline constexpr int LeadingZeros(Uint128 value) {
    return High64(value) != 0 ? std::countl_zero(High64(value))
                              : 64 + std::countl_zero(Low64(value));
}

// The high 128 bits of the 256-bit product, rounded down.
inline constexpr Uint128 MultiplyHigh(Uint128 a, Uint128 b) {
    const Uint128 lowLow = static_cast<Uint128>(Low64(a)) * Low64(b);
    const Uint128 lowHigh = static_cast<Uint128>(Low64(a)) * High64(b);
    const Uint128 highLow = static_cast<Uint128>(High64(a)) * Low64(b);
    const Uint128 highHigh = static_cast<Uint128>(High64(a)) * High64(b);
    const Uint128 middle = static_cast<Uint128>(High64(lowLow)) + Low64(lowHigh) + Low64(highLow);
    return highHigh + High64(lowHigh) + High64(highLow) + High64(middle);
}

} // namespace vexmar
