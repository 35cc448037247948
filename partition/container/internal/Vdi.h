#pragma once
// VDI: a little-endian header after a line of text, its signature at byte 64, then a map of
// blocks (4 bytes each: the block's index in the data area, or unallocated, or zero).

#include "Container.h"

namespace vexmar {

inline constexpr std::size_t kVdiSignatureAt = 64;

bool HasVdiSignature(std::span<const std::uint8_t> head);
Container ReadVdi(ByteSource& file);

} // namespace vexmar
