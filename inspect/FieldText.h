#pragma once
// The stored fields as text, for both reports: "0/32/33", "20 21 00", "83", "0x5ec70125". The
// tuples and bytes of a long chain are written in place as well as made into strings: both
// reports write two of each a field for every entry of a chain that may be thousands long, so
// those are inline, and built without a string for any part.

#include "Decimal.h"
#include "HexDigits.h"
#include "Inspection.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexmar::inspect {

std::string TupleText(const ChsTuple& chs);
// The same into out, which holds kTupleTextSize characters; returns how many it wrote.
inline constexpr std::size_t kTupleTextSize = 32;
inline std::size_t PutTuple(char* out, const ChsTuple& chs) {
    char* at = out + PutDecimal(out, chs.cylinder);
    *at++ = '/';
    at += PutDecimal(at, chs.head);
    *at++ = '/';
    return static_cast<std::size_t>(at - out) + PutDecimal(at, chs.sector);
}
// How many characters PutTuple writes.
inline std::size_t TupleTextSize(const ChsTuple& chs) {
    return DecimalDigits(chs.cylinder) + 1 + DecimalDigits(chs.head) + 1 +
           DecimalDigits(chs.sector);
}
std::string BytesText(const PackedChs& packed);
// The same into out, which holds kBytesTextSize characters; returns how many it wrote.
inline constexpr std::size_t kBytesTextSize = 8;
inline std::size_t PutBytes(char* out, const PackedChs& packed) {
    const auto hex = [out](std::size_t at, std::uint8_t byte) {
        out[at] = kHexDigits[byte >> 4U];
        out[at + 1] = kHexDigits[byte & 0xFU];
    };
    hex(0, packed[0]);
    out[2] = ' ';
    hex(3, packed[1]);
    out[5] = ' ';
    hex(6, packed[2]);
    return kBytesTextSize;
}
std::string HexByte(std::uint8_t byte);
std::string DiskIdText(std::uint32_t id);

} // namespace vexmar::inspect
