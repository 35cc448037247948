// Looking for a volume's main boot record near the start its partition's entry gives.
#include "StartShift.h"

#include "ExfatBootRegion.h"
#include "FatBootSector.h"

#include <algorithm>
#include <array>

namespace vexmar {
namespace {

// A track of the most sectors a CHS tuple can name.
constexpr std::uint64_t kFarthest = 63;

// FAT12, FAT16, FAT32, NTFS and exFAT types, and the same hidden.
constexpr std::array<std::uint8_t, 14> kVolumeTypes = {0x01, 0x04, 0x06, 0x07, 0x0B, 0x0C, 0x0E,
                                                       0x11, 0x14, 0x16, 0x17, 0x1B, 0x1C, 0x1E};

bool NamesVolume(std::uint8_t type) {
    return std::find(kVolumeTypes.begin(), kVolumeTypes.end(), type) != kVolumeTypes.end();
}

// A boot record of its own: sane, read whole, and for exFAT sealed by its checksum.
bool IsWhole(const BootRecord& record) {
    return record.kind != BootKind::Unknown && !record.Has(BootProblem::InvalidFields) &&
           !record.Has(BootProblem::Truncated) && !record.Has(BootProblem::MainChecksumWrong);
}

// How far before the record its main copy lies if the record is the volume's backup; 0 when
// the kind keeps none.
std::uint64_t BackupDistance(const BootRecord& record) {
    const std::uint64_t bytesPerSector = record.fields.bytesPerSector;
    switch (record.kind) {
    case BootKind::Fat32:
        return FatBackupSector(record.main) * bytesPerSector;
    case BootKind::Exfat:
        return kExfatRegionSectors * bytesPerSector;
    case BootKind::Ntfs:
        return record.fields.totalSectors * bytesPerSector;
    default:
        return 0;
    }
}

std::optional<StartShift> MainOfBackup(ByteSource& source, const BootRecord& first) {
    const std::uint64_t distance = BackupDistance(first);
    const std::uint32_t sectorSize = first.diskSectorSize;
    if (distance == 0 || distance > first.offset || distance % sectorSize != 0) {
        return std::nullopt;
    }
    const BootRecord main = ReadBootRecord(source, first.offset - distance, sectorSize);
    if (!IsWhole(main) || main.kind != first.kind ||
        !SameVolume(first.kind, main.main, first.main) ||
        (first.kind == BootKind::Fat32 &&
         FatBackupSector(main.main) != FatBackupSector(first.main))) {
        return std::nullopt;
    }
    return StartShift{main.offset / sectorSize, main.kind, main.fields.hiddenSectors, true};
}

bool IsOtherStart(const PartitionTable& table, const TableEntry& entry, std::uint64_t sector) {
    return std::any_of(table.entries.begin(), table.entries.end(), [&](const TableEntry& other) {
        return &other != &entry && other.start == sector;
    });
}

// The boot record at sector, when it names that sector as its volume's start.
std::optional<StartShift> NamingItself(ByteSource& source, const TableEntry& entry,
                                       std::span<const std::uint8_t> bytes, std::uint64_t sector,
                                       std::uint32_t sectorSize) {
    const BootKind kind = KindOf(bytes);
    if (kind == BootKind::Unknown || !FieldsSane(kind, bytes)) {
        return std::nullopt;
    }
    const std::uint64_t named = FieldsOf(kind, bytes).hiddenSectors;
    const bool fromEbr = entry.role == EntryRole::Logical && named + entry.tableSector == sector;
    if (named != sector && !fromEbr) {
        return std::nullopt;
    }
    if (!IsWhole(ReadBootRecord(source, sector * sectorSize, sectorSize))) {
        return std::nullopt;
    }
    return StartShift{sector, kind, named, false};
}

std::optional<StartShift> NearbyMain(ByteSource& source, const PartitionTable& table,
                                     const TableEntry& entry) {
    const std::uint32_t sectorSize = table.sectorSize;
    const std::uint64_t first = entry.start > kFarthest ? entry.start - kFarthest : 1;
    const std::uint64_t end = std::min(source.Size() / sectorSize, entry.start + kFarthest + 1);
    if (first >= end) {
        return std::nullopt;
    }
    // One read for the whole window: most of it is looked at only in its first bytes.
    const Bytes window =
        ReadBytes(source, first * sectorSize, static_cast<std::size_t>((end - first) * sectorSize));
    for (std::uint64_t distance = 1; distance <= kFarthest; ++distance) {
        for (const bool before : {true, false}) {
            if (before && distance > entry.start) {
                continue;
            }
            const std::uint64_t sector = before ? entry.start - distance : entry.start + distance;
            if (sector < first || sector >= end || IsOtherStart(table, entry, sector)) {
                continue;
            }
            const std::span<const std::uint8_t> bytes(window.data() + (sector - first) * sectorSize,
                                                      sectorSize);
            if (std::optional<StartShift> found =
                    NamingItself(source, entry, bytes, sector, sectorSize)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

} // namespace

std::optional<StartShift> FindStartShift(ByteSource& source, const PartitionTable& table,
                                         const TableEntry& entry, const BootRecord& first) {
    if (first.kind != BootKind::Unknown) {
        return IsWhole(first) ? MainOfBackup(source, first) : std::nullopt;
    }
    if (first.Has(BootProblem::Unreadable) || !NamesVolume(entry.raw.type)) {
        return std::nullopt;
    }
    return NearbyMain(source, table, entry);
}

} // namespace vexmar
