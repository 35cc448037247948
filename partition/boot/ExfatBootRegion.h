#pragma once
// The exFAT boot region: 12 sectors, the boot sector ("EXFAT   " at byte 3) first and a sector
// of its checksum, repeated, last; the backup region is the next 12. exFAT stores no geometry. Its
// partition offset (byte 64, 0 meaning "ignore") is its start on the disk, its volume length
// (byte 72) its size, and the sector size is 2 to the power of byte 108.

#include "BootTypes.h"

#include <span>

namespace vexmar {

inline constexpr std::size_t kExfatRegionSectors = 12;
inline constexpr std::size_t kExfatPartitionOffsetOffset = 64;

bool IsExfat(std::span<const std::uint8_t> sector);

// Sectors of 512 to 4096 bytes, clusters up to 32 MiB, one or two FATs and a volume length.
bool ExfatFieldsSane(std::span<const std::uint8_t> sector);

BootFields ExfatFields(std::span<const std::uint8_t> sector);

// The volume serial number the formatter chose.
std::uint64_t ExfatSerial(std::span<const std::uint8_t> sector);

// The checksum of a region's first 11 sectors. It leaves out the volume flags and the percent in
// use, which change while the volume is in use.
std::uint32_t ExfatChecksum(std::span<const std::uint8_t> region, std::size_t sectorSize);

bool ExfatChecksumHolds(std::span<const std::uint8_t> region, std::size_t sectorSize);

// Fills the region's last sector with its checksum.
void WriteExfatChecksum(std::span<std::uint8_t> region, std::size_t sectorSize);

// Two regions are the same but for the bytes the checksum leaves out.
bool SameExfatRegions(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

} // namespace vexmar
