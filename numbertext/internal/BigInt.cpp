/*
 * Keeps an unsigned integer as 64-bit limbs, least significant first, so that a decimal value and
 * a binary one can be ordered exactly. CompareScaled multiplies out the powers on either side
 * until both are whole numbers, then compares limbs from the top. Zero is the empty vector and the
 * top limb is never zero; bit length and ordering both depend on that.
 */
#include "BigInt.h"

#include <algorithm>
#include <bit>

namespace vexmar {

BigInt::BigInt(Uint128 value) {
    if (Low64(value) != 0 || High64(value) != 0) {
        limbs_.push_back(Low64(value));
    }
    if (High64(value) != 0) {
        limbs_.push_back(High64(value));
    }
}

void BigInt::MultiplyAdd(std::uint64_t factor, std::uint64_t addend) {
    std::uint64_t carry = addend;
    for (std::uint64_t& limb : limbs_) {
        // Cannot overflow: (2^64 - 1)^2 + (2^64 - 1) is still below 2^128.
        const Uint128 product = static_cast<Uint128>(limb) * factor + carry;
        limb = Low64(product);
        carry = High64(product);
    }
    if (carry != 0) {
        limbs_.push_back(carry);
    }
    // A zero factor leaves zero limbs on top.
    while (!limbs_.empty() && limbs_.back() == 0) {
        limbs_.pop_back();
    }
}

void BigInt::MultiplyByPowerOf5(int exponent) {
    constexpr int kStep = 27; // 5^27 is the largest power of 5 below 2^63
    constexpr std::uint64_t kStepFactor = 7'450'580'596'923'828'125ULL;
    for (; exponent >= kStep; exponent -= kStep) {
        MultiplyAdd(kStepFactor, 0);
    }
    // At most 26 fives remain, so the factor fits; exponent 60 takes two steps, then 5^6 = 15625.
    std::uint64_t factor = 1;
    for (; exponent > 0; --exponent) {
        factor *= 5;
    }
    MultiplyAdd(factor, 0);
}

void BigInt::ShiftLeft(int bits) {
    // Zero must stay empty: inserted low limbs would break the top-limb rule.
    if (limbs_.empty() || bits == 0) {
        return;
    }
    const int limbShift = bits / 64;
    const int bitShift = bits % 64;
    // Skipped for whole limbs, since shifting a limb by 64 is undefined.
    if (bitShift != 0) {
        std::uint64_t carry = 0;
        for (std::uint64_t& limb : limbs_) {
            const std::uint64_t next = limb >> (64 - bitShift);
            limb = (limb << bitShift) | carry;
            carry = next;
        }
        if (carry != 0) {
            limbs_.push_back(carry);
        }
    }
    limbs_.insert(limbs_.begin(), static_cast<std::size_t>(limbShift), 0);
}

int BigInt::BitLength() const {
    if (limbs_.empty()) {
        return 0;
    }
    return static_cast<int>(limbs_.size() * 64) - std::countl_zero(limbs_.back());
}

Uint128 BigInt::LeadingBits() const {
    const std::size_t count = limbs_.size();
    const std::uint64_t second = count >= 2 ? limbs_[count - 2] : 0;
    const std::uint64_t third = count >= 3 ? limbs_[count - 3] : 0;
    const int top = std::countl_zero(limbs_.back());
    const Uint128 bits = MakeUint128(limbs_.back(), second);
    // Missing limbs count as zero, so 1 gives 2^127.
    return top == 0 ? bits : (bits << top) | (third >> (64 - top));
}

std::strong_ordering operator<=>(const BigInt& a, const BigInt& b) {
    if (a.limbs_.size() != b.limbs_.size()) {
        return a.limbs_.size() <=> b.limbs_.size();
    }
    return std::lexicographical_compare_three_way(a.limbs_.rbegin(), a.limbs_.rend(),
                                                  b.limbs_.rbegin(), b.limbs_.rend());
}

std::strong_ordering CompareScaled(BigInt decimal, int powerOf10, BigInt binary, int powerOf2) {
    // 10^p = 5^p * 2^p: the fives go to whichever side keeps them whole, then the twos.
    if (powerOf10 >= 0) {
        decimal.MultiplyByPowerOf5(powerOf10);
    } else {
        binary.MultiplyByPowerOf5(-powerOf10);
    }
    // Both sides are divided by 2^powerOf2. For 5 * 10^-1 against 1 * 2^-1, binary becomes 5, twos
    // is 0, and they compare equal.
    const int twos = powerOf10 - powerOf2;
    if (twos >= 0) {
        decimal.ShiftLeft(twos);
    } else {
        binary.ShiftLeft(-twos);
    }
    return decimal <=> binary;
}

} // namespace vexmar
