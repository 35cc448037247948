#pragma once
// Big-endian numbers inside a byte buffer, as VHD stores them. The caller keeps offset + width
// within the buffer.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vexmar {

inline std::uint64_t GetBigEndian(std::span<const std::uint8_t> bytes, std::size_t offset,
                                  std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value = value << 8U | bytes[offset + i];
    }
    return value;
}

} // namespace vexmar
