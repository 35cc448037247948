#pragma once
// Checks a partition's boot record against the partition table entry it lies in, the disk's
// sector size and the geometry in use.
//
//   bytes per sector        the disk's logical sector size          Match / Mismatch
//   sectors per track, heads (FAT, NTFS) the geometry in use        Match / Mismatch
//   hidden sectors (FAT, NTFS), partition offset (exFAT)
//                           the partition's absolute start          Match / Relative / Mismatch
//                           Relative: a logical partition counted from its EBR, as older
//                           systems wrote it; not an inconsistency. exFAT's offset 0 means
//                           "ignore": Ignored.
//   total sectors           the entry's size                        Fits / Larger
//
// A record with a problem of its own (unreadable, absurd fields, a truncated region) is checked
// no further. The backup's state and problems are the record's; a backup that differs in a field
// whose verdict is not Mismatch or Relative, which a repair would leave, becomes NotCopy.

#include "BootRecord.h"
#include "GeometryChoice.h"
#include "Table.h"

#include <optional>
#include <vector>

namespace vexmar {

enum class BootVerdict { Match, Mismatch, Relative, Ignored, Fits, Larger };

struct BootFieldCheck {
    BootField field;
    std::uint64_t stored;
    std::uint64_t expected;
    BootVerdict verdict;
    friend bool operator==(const BootFieldCheck&, const BootFieldCheck&) = default;
};

struct BootRecordCheck {
    BootRecord record;
    std::vector<BootFieldCheck> fields; // in the order of BootField, those the kind stores
    const BootFieldCheck* Find(BootField field) const;
    bool HasMismatch() const;
    // A mismatch, a volume larger than its partition, a backup that differs, or a problem.
    bool IsConsistent() const;
};

BootRecordCheck CheckBootRecord(BootRecord record, const TableEntry& entry,
                                std::uint32_t diskSectorSize, const DiskGeometry& geometry);

// The heads and sectors per track that the FAT and NTFS records with usable fields store, each
// with how many store it, the most stored first; absurd ones too, which agree with nothing.
std::vector<StoredGeometry> BootGeometries(const std::vector<BootRecord>& records);

} // namespace vexmar
