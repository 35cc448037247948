// Recognising a FAT boot sector and reading its BPB.
#include "FatBootSector.h"

#include "LittleEndian.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace vexmar {
namespace {

constexpr std::size_t kBytesPerSectorOffset = 11;
constexpr std::size_t kSectorsPerClusterOffset = 13;
constexpr std::size_t kReservedOffset = 14;
constexpr std::size_t kFatCountOffset = 16;
constexpr std::size_t kRootEntriesOffset = 17;
constexpr std::size_t kTotal16Offset = 19;
constexpr std::size_t kFatSize16Offset = 22;
constexpr std::size_t kTotal32Offset = 32;
constexpr std::size_t kFatSize32Offset = 36;
constexpr std::size_t kBackupSectorOffset = 50;
constexpr std::size_t kFat16VolumeIdOffset = 39;
constexpr std::size_t kFat16TypeOffset = 54;
constexpr std::size_t kFat32VolumeIdOffset = 67;
constexpr std::size_t kFat32TypeOffset = 82;
// Fewer clusters than these make a FAT12, then a FAT16 volume.
constexpr std::uint64_t kFat12Clusters = 4085;
constexpr std::uint64_t kFat16Clusters = 65525;

std::uint64_t Get(std::span<const std::uint8_t> sector, std::size_t offset, std::size_t width) {
    return GetLittleEndian(sector, offset, width);
}

// The short jump EB has a one-byte distance and a NOP after it; E9 takes its distance from both
// following bytes, so nothing more can be tested there.
bool HasJump(std::span<const std::uint8_t> sector) {
    return (sector[0] == 0xEB && sector[2] == 0x90) || sector[0] == 0xE9;
}

bool HasText(std::span<const std::uint8_t> sector, std::size_t offset, std::string_view text) {
    return std::equal(text.begin(), text.end(),
                      sector.begin() + static_cast<std::ptrdiff_t>(offset),
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// The 16-bit size wins when it is set. Zero sends the read to FAT32's 32-bit field, whose bytes
// mean something else on FAT12 and FAT16.
std::uint64_t FatSize(std::span<const std::uint8_t> sector) {
    const std::uint64_t small = Get(sector, kFatSize16Offset, 2);
    return small != 0 ? small : Get(sector, kFatSize32Offset, 4);
}

std::uint64_t TotalSectors(std::span<const std::uint8_t> sector) {
    const std::uint64_t small = Get(sector, kTotal16Offset, 2);
    return small != 0 ? small : Get(sector, kTotal32Offset, 4);
}

// The kind the cluster count makes of a sane BPB.
BootKind KindOfSane(std::span<const std::uint8_t> sector) {
    // A zero 16-bit FAT size settles the kind before any counting, so a FAT32 volume with few
    // clusters is still FAT32.
    if (Get(sector, kFatSize16Offset, 2) == 0) {
        return BootKind::Fat32;
    }
    const std::uint64_t bytesPerSector = Get(sector, kBytesPerSectorOffset, 2);
    // Root entries take 32 bytes each, rounded up to whole sectors: 512 entries fill 32 sectors of
    // 512 bytes, 513 need 33.
    const std::uint64_t rootSectors =
        (Get(sector, kRootEntriesOffset, 2) * 32 + bytesPerSector - 1) / bytesPerSector;
    const std::uint64_t metadata =
        Get(sector, kReservedOffset, 2) + sector[kFatCountOffset] * FatSize(sector) + rootSectors;
    const std::uint64_t total = TotalSectors(sector);
    // For 2880 sectors with 1 reserved, two FATs of 9 and 14 root sectors, the metadata is 33 and
    // 2847 clusters remain: FAT12. A total no larger than the metadata counts as 0 clusters, since
    // the unsigned subtraction would wrap.
    const std::uint64_t clusters =
        total > metadata ? (total - metadata) / sector[kSectorsPerClusterOffset] : 0;
    return clusters < kFat12Clusters   ? BootKind::Fat12
           : clusters < kFat16Clusters ? BootKind::Fat16
                                       : BootKind::Fat32;
}

} // namespace

bool FatFieldsSane(std::span<const std::uint8_t> sector) {
    const std::uint64_t bytesPerSector = Get(sector, kBytesPerSectorOffset, 2);
    const std::uint8_t sectorsPerCluster = sector[kSectorsPerClusterOffset];
    const std::uint8_t fats = sector[kFatCountOffset];
    // has_single_bit is false for 0, so this also rules out the zero divisors that KindOfSane
    // would otherwise meet.
    return std::has_single_bit(bytesPerSector) && bytesPerSector >= 512 && bytesPerSector <= 4096 &&
           std::has_single_bit(sectorsPerCluster) && Get(sector, kReservedOffset, 2) >= 1 &&
           fats >= 1 && fats <= 2 && FatSize(sector) != 0 && TotalSectors(sector) != 0;
}

std::optional<BootKind> FatKind(std::span<const std::uint8_t> sector) {
    // The sector must hold at least 512 bytes. The signature stays at byte 510 even when sectors
    // are larger.
    if (!HasJump(sector) || sector[510] != 0x55 || sector[511] != 0xAA) {
        return std::nullopt;
    }
    if (FatFieldsSane(sector)) {
        return KindOfSane(sector);
    }
    // With a BPB that is not sane the cluster count means nothing, so the type name alone decides
    // and a damaged boot sector still gets a kind.
    if (HasText(sector, kFat32TypeOffset, "FAT32")) {
        return BootKind::Fat32;
    }
    if (HasText(sector, kFat16TypeOffset, "FAT12")) {
        return BootKind::Fat12;
    }
    // The bare name "FAT " does not tell 12 from 16 bits; it is taken as FAT16.
    if (HasText(sector, kFat16TypeOffset, "FAT16") || HasText(sector, kFat16TypeOffset, "FAT ")) {
        return BootKind::Fat16;
    }
    return std::nullopt;
}

BootFields FatFields(std::span<const std::uint8_t> sector) {
    return {Get(sector, kBytesPerSectorOffset, 2), Get(sector, kSectorsPerTrackOffset, 2),
            Get(sector, kHeadsOffset, 2), Get(sector, kHiddenSectorsOffset, 4),
            TotalSectors(sector)};
}

std::uint64_t FatBackupSector(std::span<const std::uint8_t> sector) {
    const std::uint64_t backup = Get(sector, kBackupSectorOffset, 2);
    // The backup must lie among the reserved sectors: with 32 reserved, sector 6 is accepted and
    // 40 gives 0. The kind is not tested here, so ask only for FAT32; on FAT12 and FAT16 these
    // bytes belong to the volume label.
    return backup == 0xFFFF || backup >= Get(sector, kReservedOffset, 2) ? 0 : backup;
}

std::uint64_t FatVolumeId(std::span<const std::uint8_t> sector) {
    // Uses the same test as KindOfSane, not the type name, to choose between the two layouts.
    const bool fat32 = Get(sector, kFatSize16Offset, 2) == 0;
    return Get(sector, fat32 ? kFat32VolumeIdOffset : kFat16VolumeIdOffset, 4);
}

} // namespace vexmar
