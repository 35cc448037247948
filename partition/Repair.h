#pragma once
// Repairing a table changes nothing but the 3-byte CHS fields found wrong. The plan lists each
// field's old and new bytes; a Backup holds every sector the plan changes, whole, before and
// after, so that the repair is written and undone sector by sector.
//
// A GPT's protective or hybrid MBR is never repaired: its CHS fields belong to the GPT's tools.
// Nor is an entry whose LBA fields are suspect (Inspection.h), unless its number is among the
// trusted ones: the user has checked that its LBA fields are right.

#include "Inspection.h"

#include <cstdint>
#include <vector>

namespace vexmar {

struct FieldChange {
    const EntryReport* entry;
    bool last; // the last-sector field, otherwise the first-sector one
    std::uint64_t byteOffset;
    PackedChs before;
    PackedChs after;
};

std::vector<FieldChange> PlanRepair(const Inspection& inspection,
                                    const std::vector<int>& trustedLba = {});

struct SectorRecord {
    std::uint64_t offset; // in bytes
    Bytes before;
    Bytes after;
    friend bool operator==(const SectorRecord&, const SectorRecord&) = default;
};

struct Backup {
    std::uint64_t targetSize;
    std::uint32_t sectorSize;
    std::vector<SectorRecord> sectors;
    friend bool operator==(const Backup&, const Backup&) = default;
};

// Reads the sectors the plan touches from the target, as they are now.
Backup PrepareBackup(ByteSource& target, const std::vector<FieldChange>& plan,
                     std::uint32_t sectorSize);

// Writes each sector's new bytes whole, syncs, reads it back and compares.
void ApplyRepair(ByteSource& target, const Backup& backup);

// Puts each sector's old bytes back, the same way. Refuses, before writing anything, a target of
// another size or with a byte that is neither its old nor its new value: a sector that a repair
// left half-written restores, one that something else has changed since does not.
void RestoreBackup(ByteSource& target, const Backup& backup);

} // namespace vexmar
