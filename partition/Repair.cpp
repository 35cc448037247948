/*
 * Plans, writes and undoes the correction of CHS fields. PlanRepair turns an inspection into field
 * changes, PrepareBackup turns those into whole sectors before and after, and ApplyRepair and
 * RestoreBackup write one side or the other. The plan points into the inspection's reports, so the
 * inspection must outlive it unchanged. The target must not change between PrepareBackup and
 * ApplyRepair, which writes whole sectors without checking the old ones again.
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

std::string AtByte(std::uint64_t offset) {
    return "the sector at byte " + std::to_string(offset);
}

// The sync comes before the reading back, so that a write error the system had put off is raised
// here.
void WriteChecked(ByteSource& target, std::uint64_t offset, const Bytes& bytes) {
    target.Write(offset, bytes);
    target.Sync();
    if (ReadBytes(target, offset, bytes.size()) != bytes) {
        throw PartitionError(AtByte(offset) + " reads back different from what was written");
    }
}

// Judged byte by byte, so a half-written sector passes: with before 01 02 and after 05 06, 05 02
// is accepted and 05 07 is not. Both sides must be at least as long as current.
bool IsBeforeOrAfter(const Bytes& current, const SectorRecord& record) {
    for (std::size_t i = 0; i < current.size(); ++i) {
        if (current[i] != record.before[i] && current[i] != record.after[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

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
            if (check.NeedsRepair() && check.stored != check.expected) {
                plan.push_back({&report, last, FieldOffset(report.entry, last, sectorSize),
                                check.stored, check.expected});
            }
        }
    }
    return plan;
}

Backup PrepareBackup(ByteSource& target, const std::vector<FieldChange>& plan,
                     std::uint32_t sectorSize) {
    std::map<std::uint64_t, Bytes> changed;
    for (const FieldChange& change : plan) {
        const std::uint64_t sectorOffset = change.byteOffset / sectorSize * sectorSize;
        // A sector is read only at its first change; reading it again for a second one would lose
        // the first.
        auto [where, added] = changed.try_emplace(sectorOffset);
        if (added) {
            where->second = ReadBytes(target, sectorOffset, sectorSize);
        }
        std::copy(change.after.begin(), change.after.end(),
                  where->second.begin() +
                      static_cast<std::ptrdiff_t>(change.byteOffset - sectorOffset));
    }
    Backup backup{target.Size(), sectorSize, {}};
    for (auto& [offset, after] : changed) {
        // The old bytes are read afresh, since the copy in the map already carries the changes.
        // The map yields sectors in ascending order.
        backup.sectors.push_back({offset, ReadBytes(target, offset, sectorSize), std::move(after)});
    }
    return backup;
}

void ApplyRepair(ByteSource& target, const Backup& backup) {
    // A failure stops the loop with earlier sectors already written, a mixed state that
    // RestoreBackup accepts.
    for (const SectorRecord& record : backup.sectors) {
        WriteChecked(target, record.offset, record.after);
    }
}

void RestoreBackup(ByteSource& target, const Backup& backup) {
    if (target.Size() != backup.targetSize) {
        throw PartitionError("is " + std::to_string(target.Size()) +
                             " bytes long, the backup was made of " +
                             std::to_string(backup.targetSize) + " bytes; nothing restored");
    }
    // All sectors are checked before the first is written, so a refusal leaves the target as it
    // was.
    for (const SectorRecord& record : backup.sectors) {
        if (!IsBeforeOrAfter(ReadBytes(target, record.offset, record.before.size()), record)) {
            throw PartitionError(AtByte(record.offset) +
                                 " has changed since the repair; nothing restored");
        }
    }
    for (const SectorRecord& record : backup.sectors) {
        WriteChecked(target, record.offset, record.before);
    }
}

} // namespace vexmar
