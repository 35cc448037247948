// Planning the byte changes that repair a boot record.
#include "BootRecordRepair.h"

#include "ExfatBootRegion.h"
#include "FatBootSector.h"
#include "LittleEndian.h"

#include <algorithm>

namespace vexmar {
namespace {

// Turns the verdicts of a checked boot record into byte changes, without reading or writing a
// disk. PlanBootRepair first collects the fields to change, then looks for a refusal, and only
// without one patches copies of the main region and, where its state allows, the backup. Each
// patched copy is compared with the bytes as read, so a change carries both old and new bytes. A
// refusal leaves the field list filled and the changes empty.
struct FieldSlot {
    std::size_t offset;
    std::size_t width;
};

// For exFAT the field is not looked at. Elsewhere whatever is neither sectors per track nor heads
// lands on the hidden sectors, so sector size and total sectors must not get here; WantsRepair
// keeps them out.
FieldSlot SlotOf(BootKind kind, BootField field) {
    if (kind == BootKind::Exfat) {
        return {kExfatPartitionOffsetOffset, 8};
    }
    switch (field) {
    case BootField::SectorsPerTrack:
        return {kSectorsPerTrackOffset, 2};
    case BootField::Heads:
        return {kHeadsOffset, 2};
    default:
        return {kHiddenSectorsOffset, 4};
    }
}

bool WantsRepair(const BootFieldCheck& check, const BootRepairOptions& options) {
    if (check.field == BootField::BytesPerSector || check.field == BootField::TotalSectors) {
        return false;
    }
    return check.verdict == BootVerdict::Mismatch ||
           (check.verdict == BootVerdict::Relative && options.absoluteHidden);
}

// The first reason found wins. The named problems come before the catch-all, which would otherwise
// report each of them as Unusable.
std::optional<BootRepairRefusal> RefusalOf(const BootRecordCheck& check) {
    const BootRecord& record = check.record;
    if (record.Has(BootProblem::StartShifted)) {
        return BootRepairRefusal::StartShifted;
    }
    if (record.Has(BootProblem::Truncated)) {
        return BootRepairRefusal::CutOff;
    }
    if (record.Has(BootProblem::MainChecksumWrong) ||
        record.Has(BootProblem::BackupChecksumWrong)) {
        return BootRepairRefusal::ChecksumWrong;
    }
    if (record.Has(BootProblem::BackupUnreadable)) {
        return BootRepairRefusal::BackupUnreadable;
    }
    // A backup that is no copy is left alone, and the main copy repaired by itself.
    const bool ownProblem =
        std::any_of(record.problems.begin(), record.problems.end(),
                    [](BootProblem problem) { return problem != BootProblem::BackupNotCopy; });
    if (ownProblem || check.fields.empty()) {
        return BootRepairRefusal::Unusable;
    }
    // Find's result is used without a null test here and below, which relies on a non-empty field
    // list holding both sizes.
    if (check.Find(BootField::BytesPerSector)->verdict != BootVerdict::Match) {
        return BootRepairRefusal::SectorSize;
    }
    if (check.Find(BootField::TotalSectors)->verdict != BootVerdict::Fits) {
        return BootRepairRefusal::Larger;
    }
    return std::nullopt;
}

// The changed runs of bytes between a region as read and as repaired.
void AddDifferences(std::uint64_t offset, const Bytes& before, const Bytes& after,
                    std::vector<ByteChange>& changes) {
    // Neighbouring changed bytes form one change: 63 to 2048 in four bytes is 3F 00 00 00 to 00 08
    // 00 00, giving a single run of two bytes. The regions must be equally long.
    for (std::size_t i = 0; i < before.size();) {
        if (before[i] == after[i]) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < before.size() && before[end] != after[end]) {
            ++end;
        }
        const auto from = static_cast<std::ptrdiff_t>(i);
        const auto to = static_cast<std::ptrdiff_t>(end);
        changes.push_back({offset + i, Bytes(before.begin() + from, before.begin() + to),
                           Bytes(after.begin() + from, after.begin() + to)});
        i = end;
    }
}

void RepairRegion(const BootRecordCheck& check, const std::vector<BootField>& fields,
                  std::uint64_t offset, const Bytes& region, std::vector<ByteChange>& changes) {
    const BootKind kind = check.record.kind;
    Bytes repaired = region;
    for (const BootField field : fields) {
        const FieldSlot slot = SlotOf(kind, field);
        PutLittleEndian(repaired, slot.offset, slot.width, check.Find(field)->expected);
    }
    // Comes after the field writes, because the checksum covers the partition offset just changed.
    if (kind == BootKind::Exfat) {
        WriteExfatChecksum(repaired, static_cast<std::size_t>(check.record.fields.bytesPerSector));
    }
    AddDifferences(offset, region, repaired, changes);
}

} // namespace

BootRepair PlanBootRepair(const BootRecordCheck& check, const BootRepairOptions& options) {
    BootRepair repair;
    for (const BootFieldCheck& field : check.fields) {
        if (WantsRepair(field, options)) {
            repair.fields.push_back(field.field);
        }
    }
    if (repair.fields.empty()) {
        // Absurd fields or a region cut off: nothing can be named, and yet nothing is repaired.
        if (check.record.kind != BootKind::Unknown && check.fields.empty()) {
            repair.refusal = RefusalOf(check);
        }
        return repair;
    }
    repair.refusal = RefusalOf(check);
    for (const BootField field : repair.fields) {
        const std::size_t width = SlotOf(check.record.kind, field).width;
        // The width test also avoids shifting a 64-bit value by 64, which is undefined. In a
        // two-byte field 65535 >> 16 is 0 and fits, while 65536 >> 16 is 1 and is refused.
        if (!repair.refusal && width < 8 && check.Find(field)->expected >> (8 * width) != 0) {
            repair.refusal = BootRepairRefusal::DoesNotFit;
        }
    }
    if (repair.refusal) {
        return repair;
    }
    const BootRecord& record = check.record;
    RepairRegion(check, repair.fields, record.offset, record.main, repair.changes);
    // The backup is patched from its own bytes, not overwritten with the main copy, so its other
    // differences stay.
    if (record.backupState == BackupState::Same || record.backupState == BackupState::Differs) {
        RepairRegion(check, repair.fields, record.backupOffset, record.backup, repair.changes);
    }
    return repair;
}

} // namespace vexmar
