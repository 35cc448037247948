#pragma once
// The stored fields as text, for both reports: "0/32/33", "20 21 00", "83", "0x5ec70125". The
// tuples and bytes of a long chain are written in place as well as made into strings.

#include "Inspection.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vexmar::inspect {

std::string TupleText(const ChsTuple& chs);
// The same into out, which holds kTupleTextSize characters; returns how many it wrote.
inline constexpr std::size_t kTupleTextSize = 32;
std::size_t PutTuple(char* out, const ChsTuple& chs);
// How many characters PutTuple writes.
std::size_t TupleTextSize(const ChsTuple& chs);
std::string BytesText(const PackedChs& packed);
// The same into out, which holds kBytesTextSize characters; returns how many it wrote.
inline constexpr std::size_t kBytesTextSize = 8;
std::size_t PutBytes(char* out, const PackedChs& packed);
std::string HexByte(std::uint8_t byte);
std::string DiskIdText(std::uint32_t id);

} // namespace vexmar::inspect
