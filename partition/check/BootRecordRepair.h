#pragma once
// Repairing a boot record changes only its geometry and its start (hidden sectors, exFAT's
// partition offset), in the main boot sector and its backup together, and for exFAT the checksum
// sector of both regions after them. Its size and sector size are never changed: a wrong one
// means the data lies elsewhere, which rewriting a field cannot mend. A backup that is not a
// copy of the record (BackupState::NotCopy) is never written, since its place may be computed
// from a wrong field: the main copy is repaired alone.
//
// A volume is refused, whole, when it has a problem of its own (a start that may be off, absurd
// fields, a truncated region, an unreadable backup, an exFAT checksum that was already wrong), a
// sector size other than the disk's, a size larger than its partition, or a value its field
// cannot hold. One whose fields are absurd or whose region is cut off is refused although no
// field can be named.

#include "BootRecordCheck.h"

#include <optional>
#include <vector>

namespace vexmar {

struct ByteChange {
    std::uint64_t offset; // on the disk
    Bytes before;
    Bytes after;
    friend bool operator==(const ByteChange&, const ByteChange&) = default;
};

enum class BootRepairRefusal {
    StartShifted,     // the partition's first sector may not be its volume's start
    CutOff,           // the boot region runs past the end of the disk
    Unusable,         // unreadable or absurd fields
    ChecksumWrong,    // exFAT: a region's checksum did not hold before
    BackupUnreadable, // the backup could not be changed with the main one
    SectorSize,       // the volume's bytes per sector are not the disk's
    Larger,           // the volume is larger than its partition
    DoesNotFit,       // the value is too large for its field
    WeakGeometry,     // the geometry to write does not warrant writing
    EntryInDoubt,     // the entry has a problem of its own, or its LBA fields look damaged
    HoldsTable,       // a sector to change holds a partition table
};

struct BootRepairOptions {
    // Also rewrite a hidden-sectors count that starts at the logical partition's EBR.
    bool absoluteHidden = false;
    // Entries whose LBA fields the user vouches for although they look damaged.
    std::vector<int> trustedLba = {};
};

struct BootRepair {
    std::vector<BootField> fields; // to change; empty when all are right
    std::optional<BootRepairRefusal> refusal;
    std::vector<ByteChange> changes; // empty when refused
};

BootRepair PlanBootRepair(const BootRecordCheck& check, const BootRepairOptions& options);

} // namespace vexmar
