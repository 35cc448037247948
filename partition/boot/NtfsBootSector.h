#pragma once
// The NTFS boot sector: "NTFS    " at byte 3, the BPB's geometry and hidden sectors where FAT
// keeps them, and a 64-bit total at byte 40. The backup is the sector past the volume's last one,
// the partition's last sector when the volume fills it.

#include "BootTypes.h"

#include <span>

namespace vexmar {

bool IsNtfs(std::span<const std::uint8_t> sector);

// Bytes per sector a power of two from 512 to 4096 and a total.
bool NtfsFieldsSane(std::span<const std::uint8_t> sector);

BootFields NtfsFields(std::span<const std::uint8_t> sector);

// The 64-bit serial number the formatter chose.
std::uint64_t NtfsSerial(std::span<const std::uint8_t> sector);

} // namespace vexmar
