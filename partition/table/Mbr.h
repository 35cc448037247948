#pragma once
// The bytes of a DOS partition table sector (the MBR, and each EBR of an extended partition):
// four 16-byte entries at offset 446 and the signature 55 AA at offset 510.
//
// An entry: status (0x80 bootable), first CHS, type, last CHS, LBA start, LBA count, the two
// numbers little-endian. A packed CHS: byte 0 the head; byte 1 the sector in bits 0 to 5 and
// cylinder bits 8 and 9 in bits 6 and 7; byte 2 the low 8 bits of the cylinder.

#include "Chs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace vexmar {

inline constexpr std::size_t kDiskIdOffset = 440;
inline constexpr std::size_t kEntriesOffset = 446;
inline constexpr std::size_t kEntrySize = 16;
inline constexpr std::size_t kEntryCount = 4;
inline constexpr std::size_t kFirstChsOffset = 1;
inline constexpr std::size_t kLastChsOffset = 5;
inline constexpr std::size_t kSignatureOffset = 510;
inline constexpr std::uint8_t kProtectiveType = 0xEE;
// The largest cylinder a packed CHS can hold.
inline constexpr std::uint32_t kLastChsCylinder = 1023;

// Whether a tuple is the overflow marker that stands for a sector past cylinder 1023 on a disk
// of this geometry, in one of the forms the partitioning tools write: 1023/H-1/S, or
// 1023/254/63 and 1023/255/63, which some write whatever the geometry. Another head or sector
// at cylinder 1023 is a broken marker, and the other tools' checks say so too.
bool IsMarkerFor(const ChsTuple& chs, const DiskGeometry& geometry);
// Whether its head and sector are a form written whatever the geometry.
bool IsGenericMarker(const ChsTuple& chs);

using PackedChs = std::array<std::uint8_t, 3>;

// Inline: the checks and the geometry tally take every tuple of a chain apart, twice an entry.
inline ChsTuple DecodeChs(const PackedChs& packed) {
    const std::uint32_t cylinderHigh = (packed[1] & 0xC0U) << 2U;
    return {cylinderHigh | packed[2], packed[0], packed[1] & 0x3FU};
}
// The tuple's head must fit in a byte, its sector in 6 bits and its cylinder in 10.
inline PackedChs EncodeChs(const ChsTuple& chs) {
    return {static_cast<std::uint8_t>(chs.head),
            static_cast<std::uint8_t>((chs.sector & 0x3FU) | ((chs.cylinder >> 2U) & 0xC0U)),
            static_cast<std::uint8_t>(chs.cylinder & 0xFFU)};
}

struct RawEntry {
    std::uint8_t status;
    PackedChs first;
    std::uint8_t type;
    PackedChs last;
    std::uint32_t start;
    std::uint32_t count;
    // Type 00 marks a free slot only while the slot holds no sectors: partitioning tools list
    // an entry of type 00 with a size, and so must a check.
    bool IsUnused() const { return type == 0 && count == 0; }
    bool IsBootable() const { return (status & 0x80) != 0; }
};

// The sector must hold at least 512 bytes.
bool HasSignature(std::span<const std::uint8_t> sector);
std::uint32_t DiskId(std::span<const std::uint8_t> sector);
RawEntry ReadEntry(std::span<const std::uint8_t> sector, std::size_t slot);
std::size_t EntryOffset(std::size_t slot);

bool IsExtendedType(std::uint8_t type);

} // namespace vexmar
