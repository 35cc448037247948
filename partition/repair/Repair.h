#pragma once
// Repairing a table changes nothing but the 3-byte CHS fields found wrong. The plan lists each
// field's old and new bytes; a Backup holds every sector the plan changes, whole, before and
// after, so that the repair is written and undone sector by sector.
//
// A GPT's protective or hybrid MBR is never repaired: its CHS fields belong to the GPT's tools.
// Nor is an entry whose LBA fields are suspect (Inspection.h), unless its number is among the
// trusted ones: the user has checked that its LBA fields are right.

#include "BootRecordRepair.h"
#include "GuardedWrite.h"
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
    // The same field changed the same way, in whichever inspection: the entry pointed to is one
    // inspection's own, so it is left out, and the byte offset says which field it is.
    friend bool operator==(const FieldChange& one, const FieldChange& other) {
        return one.last == other.last && one.byteOffset == other.byteOffset &&
               one.before == other.before && one.after == other.after;
    }
};

std::vector<FieldChange> PlanRepair(const Inspection& inspection,
                                    const std::vector<int>& trustedLba = {});

// Whether the plan may be written on the inspection's geometry: one the user gave, one that
// warrants writing, or one that explains enough and whose every planned field is also right
// under each of the other best candidates, as a broken marker rewritten as 1023/254/63 is.
bool MayWritePlan(const Inspection& inspection, const std::vector<FieldChange>& plan);

struct SectorRecord {
    std::uint64_t offset; // in bytes
    Bytes before;
    Bytes after;
    friend bool operator==(const SectorRecord&, const SectorRecord&) = default;
};

struct Backup {
    std::uint64_t targetSize;
    std::uint32_t sectorSize;
    std::vector<SectorRecord> sectors; // in the order of their offsets, each once
    friend bool operator==(const Backup&, const Backup&) = default;
};

// Reads each sector the plan touches from the target, once: that read is the backup's before,
// and its after is the same bytes with only the planned fields changed, so that a byte written
// by another program since the table was read is kept, never reverted. Refuses when an entry
// to repair no longer holds what the plan was made from.
Backup PrepareBackup(ByteSource& target, const std::vector<FieldChange>& plan,
                     std::uint32_t sectorSize);

// Adds the sectors of sectorSize bytes that the changes touch to the backup, whole, as they are
// now and as the changes leave them; a sector the backup already holds gets the changes on top.
// Throws PartitionError, adding nothing, when a byte to change no longer holds its before value,
// or when the backup changes it already.
void AddToBackup(ByteSource& target, const std::vector<ByteChange>& changes, Backup& backup);

// Writes each sector's after, guarded (see GuardedWrite.h): stops with WriteStopped before a
// sector that no longer holds its before.
void ApplyRepair(ByteSource& target, const Backup& backup);

struct RestoreOutcome {
    std::size_t restored = 0;        // written back to their bytes before the repair
    std::size_t alreadyOriginal = 0; // held those bytes already
    std::size_t leftAlone = 0;       // changed by another program, with none of the repair
};

// Puts each sector's old bytes back, guarded. Refuses, before writing anything, a target of
// another size or a sector that holds some of the repair beside a byte that is neither its old
// nor its new value: a sector that a repair left half-written restores, one that something
// else has changed since does not. A sector whose repaired bytes all hold their old values has
// nothing to undo and is left as it is, also when another program has changed its other bytes
// (a run that stopped before that sector).
RestoreOutcome RestoreBackup(ByteSource& target, const Backup& backup);

} // namespace vexmar
