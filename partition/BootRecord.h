#pragma once
// The boot record at the start of a partition, recognised from its own bytes: a FAT12, FAT16 or
// FAT32 boot sector, an NTFS boot sector or an exFAT boot region. Each stores its own copy of
// where it lies: the bytes per sector, the geometry its boot code reads with (FAT and NTFS) and
// its start on the disk (hidden sectors; exFAT's partition offset), and its size. Most keep a
// backup: FAT32 at the sector its BPB names, NTFS in the sector past the volume's end, exFAT in
// the 12 sectors after its boot region.
//
// A backup is taken for one only when it is the same volume's (SameVolume); a sector in its
// place that is not, such as a file's data at the sector a wrong total names, is left alone.
//
// Reading throws only when the source does: what lies past its end or makes no sense is a
// problem of the record.

#include "ByteSource.h"

#include <cstdint>
#include <optional>
#include <span>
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

// Reads what starts at byte offset: the first sector of sectorSize bytes, and where the kind has
// them the rest of the boot region and the backup.
BootRecord ReadBootRecord(ByteSource& source, std::uint64_t offset, std::uint32_t sectorSize);

// The kind a first sector's bytes make it, and whether its sizes are sane for that kind.
BootKind KindOf(std::span<const std::uint8_t> sector);
bool FieldsSane(BootKind kind, std::span<const std::uint8_t> sector);
BootFields FieldsOf(BootKind kind, std::span<const std::uint8_t> sector);

// Whether two first sectors are one volume's boot record: both sane and of the kind, with the
// same signature, bytes per sector, total sectors and serial number (a FAT32, NTFS or exFAT
// volume's). The geometry and start may differ: those are the fields a repair changes.
bool SameVolume(BootKind kind, std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

} // namespace vexmar
