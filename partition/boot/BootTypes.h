#pragma once
// What every kind of boot record is described with: its kind, the fields it stores, its
// problems, its backup's state and the record as read. The kinds' own headers and the reading
// of a record share these.

#include "ByteSource.h"

#include <cstdint>
#include <optional>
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
    BackupNotCopy,       // what lies where the backup belongs is not the same volume's
    StartShifted,        // the volume's main boot record lies near the entry's start, not at it
};

// NotCopy: the sector in the backup's place is not the same volume's boot record, or differs
// from it in a field that a repair would not change.
enum class BackupState { None, Same, Differs, Unreadable, NotCopy };

// The evidence that a partition's entry starts a few sectors off its volume: the volume's main
// boot record found where its own fields place it, near the entry's start.
struct StartShift {
    std::uint64_t sector = 0; // the disk sector that holds the volume's main boot record
    BootKind kind = BootKind::Unknown;
    std::uint64_t named = 0;       // the start that record stores (exFAT: 0 for none)
    bool firstHoldsBackup = false; // the partition's first sector holds that record's backup
    friend bool operator==(const StartShift&, const StartShift&) = default;
};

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
    std::uint32_t diskSectorSize = 512;
    std::optional<StartShift> shift; // with StartShifted
    bool Has(BootProblem problem) const;
    bool HasGeometry() const {
        return kind != BootKind::Unknown && kind != BootKind::Exfat &&
               !Has(BootProblem::InvalidFields);
    }
};

} // namespace vexmar
