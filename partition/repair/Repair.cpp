/*
 * Turns an inspection into a list of CHS field changes, copies the sectors they touch, and writes
 * or undoes the result. PlanRepair picks the fields and MayWritePlan judges whether the geometry
 * bears them out; PrepareBackup then reads the target afresh, and AddToBackup lays boot record
 * changes over the same sectors. ApplyRepair and RestoreBackup work from the Backup alone, so it
 * must be complete before either runs. Both write through WriteGuarded, handing it the bytes
 * expected on the target beside the new ones.
 */
#include "Repair.h"

#include <algorithm>
#include <map>

namespace vexmar {
namespace {

std::uint64_t FieldOffset(const TableEntry& entry, bool last, std::uint32_t sectorSize) {
    return entry.tableSector * sectorSize + EntryOffset(entry.slot) +
           (last ? kLastChsOffset : kFirstChsOffset);
}

// Covers the whole entry, so a changed status or sector count counts as much as a change in the
// CHS bytes.
bool SameEntry(const RawEntry& one, const RawEntry& other) {
    return one.status == other.status && one.first == other.first && one.type == other.type &&
           one.last == other.last && one.start == other.start && one.count == other.count;
}

enum class SectorState { Original, WithoutRepair, Repaired, ChangedSince };

// Looks only at bytes that differ from before, and sorts each into the repair's value or a foreign
// one. With before 01 02 and after 01 FE, a current 01 FE is Repaired, 07 02 is WithoutRepair and
// 07 FE is ChangedSince. Current and both halves of the record must have the same length.
SectorState StateOf(const Bytes& current, const SectorRecord& record) {
    bool holdsRepair = false;
    bool holdsOther = false;
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (current[i] != record.before[i]) {
            (current[i] == record.after[i] ? holdsRepair : holdsOther) = true;
        }
    }
    if (!holdsRepair) {
        return holdsOther ? SectorState::WithoutRepair : SectorState::Original;
    }
    return holdsOther ? SectorState::ChangedSince : SectorState::Repaired;
}

} // namespace

// The returned changes point into inspection.entries, so the inspection must outlive the plan and
// keep its entries in place.
std::vector<FieldChange> PlanRepair(const Inspection& inspection,
                                    const std::vector<int>& trustedLba) {
    std::vector<FieldChange> plan;
    if (inspection.table.label != Label::Dos) {
        return plan;
    }
    const std::uint32_t sectorSize = inspection.table.sectorSize;
    for (const EntryReport& report : inspection.entries) {
        if (report.suspicion && std::find(trustedLba.begin(), trustedLba.end(),
                                          report.entry.number) == trustedLba.end()) {
            continue;
        }
        for (const bool last : {false, true}) {
            const ChsCheck& check = last ? report.last : report.first;
            // A field whose expected bytes equal the stored ones is left out, as writing it would
            // change nothing.
            if (check.NeedsRepair() && check.stored != check.expected) {
                plan.push_back({&report, last, FieldOffset(report.entry, last, sectorSize),
                                check.stored, check.expected});
            }
        }
    }
    return plan;
}

bool MayWritePlan(const Inspection& inspection, const std::vector<FieldChange>& plan) {
    const GeometryChoice& choice = inspection.geometry;
    if (choice.WarrantsWriting()) {
        return true;
    }
    // Checking each field under each candidate is cheap for the few fields a repair changes;
    // past this many checks the candidates are too many to call the plan certain anyway.
    constexpr std::size_t kMostChecks = std::size_t{1} << 22U;
    // With 4 planned fields, 1048576 candidates make exactly 4194304 checks and are still tried; a
    // fifth field goes past the limit and the answer is no.
    if (!choice.ExplainsEnough() || plan.size() * choice.candidates.size() > kMostChecks) {
        return false;
    }
    // One candidate that disagrees on one field is enough to turn the whole plan down.
    return std::all_of(plan.begin(), plan.end(), [&choice](const FieldChange& change) {
        const std::uint64_t lba = (change.last ? change.entry->last : change.entry->first).lba;
        return std::all_of(
            choice.candidates.begin(), choice.candidates.end(), [&](const DiskGeometry& candidate) {
                const Verdict verdict = CheckChs(change.after, lba, candidate).verdict;
                return verdict == Verdict::Match || verdict == Verdict::Marker;
            });
    });
}

Backup PrepareBackup(ByteSource& target, const std::vector<FieldChange>& plan,
                     std::uint32_t sectorSize) {
    std::map<std::uint64_t, SectorRecord> changed;
    for (const FieldChange& change : plan) {
        // Rounds down to the start of the sector: with 512-byte sectors, byte 447 belongs to the
        // sector at 0 and byte 1471 to the one at 1024.
        const std::uint64_t sectorOffset = change.byteOffset / sectorSize * sectorSize;
        auto [where, added] = changed.try_emplace(sectorOffset);
        SectorRecord& record = where->second;
        if (added) {
            record = {sectorOffset, ReadBytes(target, sectorOffset, sectorSize), {}};
            record.after = record.before;
        }
        const TableEntry& entry = change.entry->entry;
        // Compared with before, not after: an earlier turn of this loop may already have put the
        // entry's other field into after.
        if (!SameEntry(ReadEntry(record.before, entry.slot), entry.raw)) {
            throw PartitionError("the entry at byte " +
                                 std::to_string(sectorOffset + EntryOffset(entry.slot)) +
                                 " has changed since the table was read; nothing written");
        }
        std::copy(change.after.begin(), change.after.end(),
                  record.after.begin() +
                      static_cast<std::ptrdiff_t>(change.byteOffset - sectorOffset));
    }
    Backup backup{target.Size(), sectorSize, {}};
    backup.sectors.reserve(changed.size());
    // The map is sorted by offset, which gives the backup its order and holds each sector once.
    for (auto& [offset, record] : changed) {
        backup.sectors.push_back(std::move(record));
    }
    return backup;
}

void AddToBackup(ByteSource& target, const std::vector<ByteChange>& changes, Backup& backup) {
    const std::uint32_t sectorSize = backup.sectorSize;
    std::map<std::uint64_t, SectorRecord> sectors;
    // Works on a copy of the records, so that a throw below leaves the backup as it was.
    for (const SectorRecord& record : backup.sectors) {
        sectors.emplace(record.offset, record);
    }
    for (const ByteChange& change : changes) {
        // Goes byte by byte because a change may run across a sector boundary, and each byte then
        // finds its own record.
        for (std::size_t i = 0; i < change.after.size(); ++i) {
            const std::uint64_t at = change.offset + i;
            const std::uint64_t sectorOffset = at / sectorSize * sectorSize;
            auto [where, added] = sectors.try_emplace(sectorOffset);
            SectorRecord& record = where->second;
            if (added) {
                const Bytes now = ReadBytes(target, sectorOffset, sectorSize);
                record = {sectorOffset, now, now};
            }
            const auto within = static_cast<std::size_t>(at - sectorOffset);
            if (record.before[within] != change.before[i]) {
                throw PartitionError("the byte at " + std::to_string(at) +
                                     " has changed since it was read; nothing planned");
            }
            // An after that already differs from before was set by another change, and a second
            // one would silently overwrite it.
            if (record.after[within] != record.before[within]) {
                throw PartitionError("the byte at " + std::to_string(at) +
                                     " is both a CHS field and a boot record's; nothing planned");
            }
            record.after[within] = change.after[i];
        }
    }
    backup.sectors.clear();
    for (auto& [offset, record] : sectors) {
        backup.sectors.push_back(std::move(record));
    }
}

void ApplyRepair(ByteSource& target, const Backup& backup) {
    std::vector<SectorWrite> writes;
    writes.reserve(backup.sectors.size());
    for (const SectorRecord& record : backup.sectors) {
        writes.push_back({record.offset, record.before, record.after});
    }
    WriteGuarded(target, writes);
}

RestoreOutcome RestoreBackup(ByteSource& target, const Backup& backup) {
    if (target.Size() != backup.targetSize) {
        throw PartitionError("is " + std::to_string(target.Size()) +
                             " bytes long, the backup was made of " +
                             std::to_string(backup.targetSize) + " bytes; nothing restored");
    }
    // The sectors are all read first and judged next, so a ChangedSince sector ends the restore
    // while the target is still untouched.
    std::vector<Bytes> current;
    current.reserve(backup.sectors.size());
    for (const SectorRecord& record : backup.sectors) {
        current.push_back(ReadBytes(target, record.offset, record.before.size()));
    }
    RestoreOutcome outcome;
    std::vector<SectorWrite> writes;
    for (std::size_t i = 0; i < backup.sectors.size(); ++i) {
        const SectorRecord& record = backup.sectors[i];
        switch (StateOf(current[i], record)) {
        case SectorState::Original:
            ++outcome.alreadyOriginal;
            break;
        case SectorState::WithoutRepair:
            ++outcome.leftAlone;
            break;
        case SectorState::Repaired:
            // The guard is given the bytes just read, not record.after, since a half-written
            // sector holds a mix of old and repaired bytes.
            writes.push_back({record.offset, current[i], record.before});
            break;
        case SectorState::ChangedSince:
            throw PartitionError(SectorAt(record.offset) +
                                 " has changed since the repair; nothing restored");
        }
    }
    WriteGuarded(target, writes);
    outcome.restored = writes.size();
    return outcome;
}

} // namespace vexmar
