// I * 10^z, for the decimal's integer part I and the zeros z its exponent adds, is
// I * 5^z * 2^z. I * 5^z is at most I * 10^z, so its limbs never outgrow a fixed array;
// multiplying in 19 digits at a time costs one pass over the limbs per 19 digits, with no
// allocation at all.
//
// Against a halfway point odd * 2^p it is I * 5^z against odd * 2^(p - z), and the point needs
// no limbs: its bit length settles most comparisons, and otherwise its 65 bits are set against
// the limbs' top bits, the limbs' lower bits deciding only an equal top.
#include "WholeDecimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>

namespace vexmar {
namespace {

constexpr std::size_t kChunk = 19;
constexpr std::uint64_t kChunkScale = 10'000'000'000'000'000'000ULL;
constexpr auto kPowersOf10 = PowersOf<std::uint64_t, kChunk + 1>(10);
constexpr auto kPowersOf5 = PowersOf<std::uint64_t, 28>(5);

// 10^4933 < 2^16388: 257 limbs. A product's carry is stored only where it is not zero, so no
// step ever holds more limbs than its value needs.
constexpr std::size_t kCapacity = 257;

// A non-negative integer of up to kCapacity 64-bit limbs, least significant first.
class StackInteger {
public:
    void MultiplyAdd(std::uint64_t factor, std::uint64_t addend) {
        std::uint64_t carry = addend;
        // The count held apart: a limb's store could change it, to the compiler's eye.
        const std::size_t size = size_;
        for (std::size_t i = 0; i < size; ++i) {
            const Uint128 product = static_cast<Uint128>(limbs_[i]) * factor + carry;
            limbs_[i] = Low64(product);
            carry = High64(product);
        }
        if (carry != 0) {
            limbs_[size_++] = carry;
        }
    }

    void MultiplyByPowerOf5(std::int64_t exponent) {
        constexpr std::int64_t kStep = 27; // 5^27 is the largest power of 5 below 2^63
        for (; exponent >= kStep; exponent -= kStep) {
            MultiplyAdd(kPowersOf5[kStep], 0);
        }
        if (exponent > 0) {
            MultiplyAdd(kPowersOf5[static_cast<std::size_t>(exponent)], 0);
        }
    }

    std::int64_t BitLength() const {
        if (size_ == 0) {
            return 0;
        }
        return static_cast<std::int64_t>(size_ * 64) - std::countl_zero(limbs_[size_ - 1]);
    }

    // floor(value / 2^shift) modulo 2^128.
    Uint128 BitsFrom(std::int64_t shift) const {
        const auto first = static_cast<std::size_t>(shift / 64);
        const auto offset = static_cast<int>(shift % 64);
        const Uint128 low = MakeUint128(Limb(first + 1), Limb(first));
        if (offset == 0) {
            return low;
        }
        return (low >> offset) | (static_cast<Uint128>(Limb(first + 2)) << (128 - offset));
    }

    bool Bit(std::int64_t index) const { return (BitsFrom(index) & 1) != 0; }

    // Whether value modulo 2^count is zero.
    bool LowBitsAreZero(std::int64_t count) const {
        const auto whole = static_cast<std::size_t>(count / 64);
        const auto rest = static_cast<int>(count % 64);
        for (std::size_t i = 0; i < whole && i < size_; ++i) {
            if (limbs_[i] != 0) {
                return false;
            }
        }
        return rest == 0 || (Limb(whole) & ((std::uint64_t{1} << rest) - 1)) == 0;
    }

private:
    std::uint64_t Limb(std::size_t i) const { return i < size_ ? limbs_[i] : 0; }

    std::array<std::uint64_t, kCapacity> limbs_;
    std::size_t size_ = 0;
};

// The first `count` significant digits as an integer, 19 at a time, the shortest piece first.
void ReadInteger(StackInteger& integer, const SignificantDigits& digits, std::size_t count) {
    std::size_t piece = count % kChunk == 0 ? kChunk : count % kChunk;
    for (std::size_t start = 0; start < count; start += piece, piece = kChunk) {
        const std::uint64_t value = digits.ValueAt(start, piece);
        integer.MultiplyAdd(piece == kChunk ? kChunkScale : kPowersOf10[piece], value);
    }
}

int BitLength(Uint128 value) {
    return 128 - LeadingZeros(value);
}

// integer * 2^-shift against odd, for a shift of either sign: where the bit lengths agree,
// odd's up to 65 bits against the integer's top bits, then the bits below them.
std::strong_ordering CompareShifted(const StackInteger& integer, std::int64_t shift, Uint128 odd) {
    const std::int64_t length = integer.BitLength() - shift;
    if (length != BitLength(odd)) {
        return length <=> BitLength(odd);
    }
    if (shift <= 0) {
        return integer.BitsFrom(0) << -shift <=> odd;
    }
    if (const auto order = integer.BitsFrom(shift) <=> odd; order != 0) {
        return order;
    }
    return integer.LowBitsAreZero(shift) ? std::strong_ordering::equal
                                         : std::strong_ordering::greater;
}

// The decimal's integer part times 5^z, and z.
std::int64_t ReadWhole(StackInteger& integer, const DecimalDigits& decimal) {
    const std::size_t count =
        std::min(static_cast<std::size_t>(decimal.pointPosition), decimal.digits.Size());
    ReadInteger(integer, decimal.digits, count);
    const std::int64_t zeros = decimal.pointPosition - static_cast<std::int64_t>(count);
    integer.MultiplyByPowerOf5(zeros);
    return zeros;
}

} // namespace

std::strong_ordering CompareWholeWithHalfway(const DecimalDigits& decimal, Uint128 odd,
                                             int powerOf2) {
    if (decimal.pointPosition <= 0) {
        return std::strong_ordering::less; // below 1, and the point is at least 1
    }
    StackInteger integer;
    const std::int64_t zeros = ReadWhole(integer, decimal);
    const auto order = CompareShifted(integer, powerOf2 - zeros, odd);
    // Digits after the point lift a decimal whose integer part equals the point, never across.
    const bool hasFraction =
        decimal.pointPosition < static_cast<std::int64_t>(decimal.digits.Size());
    return order == 0 && hasFraction ? std::strong_ordering::greater : order;
}

RoundedWhole RoundSmallWhole(const DecimalDigits& decimal) {
    StackInteger integer;
    const std::int64_t zeros = ReadWhole(integer, decimal);
    const std::int64_t dropped = integer.BitLength() - 64;
    const auto kept = static_cast<std::uint64_t>(integer.BitsFrom(dropped));
    const int unit = static_cast<int>(dropped + zeros);
    if (dropped == 0) {
        return {kept, unit};
    }
    // Above half a unit, or exactly half with an odd significand, goes up.
    const bool up =
        integer.Bit(dropped - 1) && (!integer.LowBitsAreZero(dropped - 1) || (kept & 1) != 0);
    return {static_cast<Uint128>(kept) + (up ? 1 : 0), unit};
}

} // namespace vexmar
