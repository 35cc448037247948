#pragma once
// The boot record at the start of a partition, recognised from its own bytes: a FAT12, FAT16 or
// FAT32 boot sector, an NTFS boot sector or an exFAT boot region. Each stores its own copy of
// where it lies: the bytes per sector, the geometry its boot code reads with (FAT and NTFS) and
// its start on the disk (hidden sectors; exFAT's partition offset), and its size. Most keep a
// backup: FAT32 at the sector its BPB names, NTFS in the sector past the volume's end, exFAT in
// the 12 sectors after its boot region.
//
// Reading throws only when the source does: what lies past its end or makes no sense is a
// problem of the record.

#include "ByteSource.h"

#include <cstdint>
#include <vector>

namespace vexmar {

enum class BootKind { Unknown, Fat12, Fat16, Fat32, Ntfs, Exfat };

enum class BootField { BytesPerSector, SectorsPerTrack, Heads, HiddenSectors, TotalSectors };

// Geometry fields are 0 for exFAT, which stores none; hiddenSectors holds its partition offset.
struct BootFields {
    std::uint64_t bytesPerSector = 0;
    std::uint64_t sectorsPerTrack = 0;
    std::uint64_t heads = 0;
    std::uint64_t hiddenSectors = 0;
    std::uint64_t totalSectors = 0;
    friend bool operator==(const BootFields&, const BootFields&) = default;
};

std::uint64_t FieldValue(const BootFields& fields, BootField field);

enum class BootProblem {
    Unreadable,          // the partition's first sector lies past the end of the disk
    InvalidFields,       // a recognised kind whose sizes are zero or absurd
    Truncated,           // the boot region itself runs past the end of the disk
    MainChecksumWrong,   // exFAT: sector 11 of the boot region is not its checksum
    BackupChecksumWrong, // exFAT: the same of the backup region
    BackupUnreadable,    // the backup lies past the end of the disk
};

enum class BackupState { None, Same, Differs, Unreadable };

struct BootRecord {
    BootKind kind = BootKind::Unknown;
    std::uint64_t offset = 0;       // the main boot sector's first byte on the disk
    std::uint64_t backupOffset = 0; // the backup's, when the kind has one
    BootFields fields;
    Bytes main;   // the boot sector, or exFAT's 12-sector boot region
    Bytes backup; // its backup, as read
    BackupState backupState = BackupState::None;
    // The fields whose backup value differs; empty with Differs when other bytes do.
    std::vector<BootField> backupDiffers;
    std::vector<BootProblem> problems;
    bool Has(BootProblem problem) const;
    bool HasGeometry() const {
        return kind != BootKind::Unknown && kind != BootKind::Exfat &&
               !Has(BootProblem::InvalidFields);
    }
};

// Reads what starts at byte offset: the first sector of sectorSize bytes, and where the kind has
// them the rest of the boot region and the backup.
BootRecord ReadBootRecord(ByteSource& source, std::uint64_t offset, std::uint32_t sectorSize);

} // namespace vexmar
