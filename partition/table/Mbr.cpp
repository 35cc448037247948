/*
 * Picks the fields of a partition table sector out by fixed offsets and classifies its tuples and
 * types. Nothing here checks a length or a slot: callers pass a sector of at least 512 bytes and a
 * slot below kEntryCount.
 */
#include "Mbr.h"

namespace vexmar {
namespace {

// The casts come before the shifts because a byte would otherwise be promoted to a signed int,
// which a shift by 24 can overflow.
std::uint32_t ReadLittleEndian32(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint32_t>(bytes[offset]) |
           static_cast<std::uint32_t>(bytes[offset + 1]) << 8U |
           static_cast<std::uint32_t>(bytes[offset + 2]) << 16U |
           static_cast<std::uint32_t>(bytes[offset + 3]) << 24U;
}

PackedChs ReadPacked(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return {bytes[offset], bytes[offset + 1], bytes[offset + 2]};
}

} // namespace

bool IsGenericMarker(const ChsTuple& chs) {
    return chs.cylinder == kLastChsCylinder && (chs.head == 254 || chs.head == 255) &&
           chs.sector == 63;
}

// With 16 heads and 63 sectors, 1023/15/63 passes here, as do the generic forms.
bool IsMarkerFor(const ChsTuple& chs, const DiskGeometry& geometry) {
    return IsGenericMarker(chs) ||
           (chs.cylinder == kLastChsCylinder && chs.head + 1 == geometry.heads &&
            chs.sector == geometry.sectors);
}

bool HasSignature(std::span<const std::uint8_t> sector) {
    return sector[kSignatureOffset] == 0x55 && sector[kSignatureOffset + 1] == 0xAA;
}

std::uint32_t DiskId(std::span<const std::uint8_t> sector) {
    return ReadLittleEndian32(sector, kDiskIdOffset);
}

// Slot 1 starts at 462; slot 3 ends at 510, right where the signature begins.
std::size_t EntryOffset(std::size_t slot) {
    return kEntriesOffset + slot * kEntrySize;
}

RawEntry ReadEntry(std::span<const std::uint8_t> sector, std::size_t slot) {
    const std::size_t at = EntryOffset(slot);
    return {sector[at],
            ReadPacked(sector, at + kFirstChsOffset),
            sector[at + 4],
            ReadPacked(sector, at + kLastChsOffset),
            ReadLittleEndian32(sector, at + 8),
            ReadLittleEndian32(sector, at + 12)};
}

// ReadTable() finds the extended partition by this and ChainReader follows links by it, so a type
// added here changes both.
bool IsExtendedType(std::uint8_t type) {
    return type == 0x05 || type == 0x0F || type == 0x85;
}

} // namespace vexmar
