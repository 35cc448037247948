#pragma once
// Integer arithmetic shared by the number text code: 128-bit unsigned values (GCC and Clang both
// provide the type; __extension__ keeps -Wpedantic quiet about it) and small tables of powers.

#include <array>
#include <bit>
#include <cstddef>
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

// base^0 .. base^(Count-1), for a Count small enough that none overflows T.
template <typename T, std::size_t Count> constexpr std::array<T, Count> PowersOf(T base) {
    std::array<T, Count> powers{};
    T power = 1;
    for (T& entry : powers) {
        entry = power;
        power *= base;
    }
    return powers;
}

} // namespace vexmar
