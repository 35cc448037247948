#pragma once
// The FAT boot sector: a jump, the BIOS parameter block (BPB) and the signature 55 AA at byte 510.
// FAT12 and FAT16 differ only in the number of clusters; FAT32 has no 16-bit FAT size and names
// the sector of its backup boot sector at byte 50.

#include "BootTypes.h"

#include <optional>
#include <span>

namespace vexmar {

// The geometry and start, at the same place in the FAT and the NTFS boot sector.
inline constexpr std::size_t kSectorsPerTrackOffset = 24;
inline constexpr std::size_t kHeadsOffset = 26;
inline constexpr std::size_t kHiddenSectorsOffset = 28;

// A jump and the signature, and either a sane BPB or a FAT type name where one belongs: the kind,
// otherwise nothing.
std::optional<BootKind> FatKind(std::span<const std::uint8_t> sector);

// Bytes per sector a power of two from 512 to 4096, sectors per cluster a power of two, at least
// one reserved sector, one or two FATs, a FAT size and a total.
bool FatFieldsSane(std::span<const std::uint8_t> sector);

BootFields FatFields(std::span<const std::uint8_t> sector);

// FAT32's backup boot sector, counted from the volume's start; 0 when there is none.
std::uint64_t FatBackupSector(std::span<const std::uint8_t> sector);

// The volume ID that the formatter chose, in FAT32's extended BPB or FAT12/16's.
std::uint64_t FatVolumeId(std::span<const std::uint8_t> sector);

} // namespace vexmar
