#pragma once
// Little-endian numbers of any width up to 8 bytes inside a byte buffer, as boot sectors store
// them. The caller keeps offset + width within the buffer.

#include <cstddef>
#include <cstdint>
#include <span>

namespace vexmar {

inline std::uint64_t GetLittleEndian(std::span<const std::uint8_t> bytes, std::size_t offset,
                                     std::size_t width) {
    std::uint64_t value = 0;
    for (std::size_t i = width; i > 0; --i) {
        value = value << 8U | bytes[offset + i - 1];
    }
    return value;
}

inline void PutLittleEndian(std::span<std::uint8_t> bytes, std::size_t offset, std::size_t width,
                            std::uint64_t value) {
    for (std::size_t i = 0; i < width; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

} // namespace vexmar
