// The verdicts on a boot record's fields.
#include "BootRecordCheck.h"

#include "GeometryChoice.h"

#include <algorithm>

namespace vexmar {
namespace {

bool IsUsable(const BootRecord& record) {
    return record.kind != BootKind::Unknown &&
           std::none_of(record.problems.begin(), record.problems.end(), [](BootProblem problem) {
               return problem == BootProblem::Unreadable || problem == BootProblem::InvalidFields ||
                      problem == BootProblem::Truncated;
           });
}

BootFieldCheck Compare(BootField field, std::uint64_t stored, std::uint64_t expected) {
    return {field, stored, expected,
            stored == expected ? BootVerdict::Match : BootVerdict::Mismatch};
}

BootFieldCheck CheckStart(const BootRecord& record, const TableEntry& entry) {
    BootFieldCheck check =
        Compare(BootField::HiddenSectors, record.fields.hiddenSectors, entry.start);
    if (check.verdict == BootVerdict::Match) {
        return check;
    }
    if (record.kind == BootKind::Exfat && check.stored == 0) {
        check.verdict = BootVerdict::Ignored;
    } else if (entry.role == EntryRole::Logical &&
               check.stored == entry.start - entry.tableSector) {
        check.verdict = BootVerdict::Relative;
    }
    return check;
}

// What the volume uses reaches to the end of its backup where that lies further: NTFS keeps it
// in the sector past the volume, and a tiny exFAT volume may end inside its boot regions.
BootFieldCheck CheckSize(const BootRecord& record, const TableEntry& entry,
                         std::uint32_t diskSectorSize) {
    const std::uint64_t bytesPerSector = record.fields.bytesPerSector;
    const std::uint64_t room = entry.count * diskSectorSize / bytesPerSector;
    const std::uint64_t backupEnd =
        record.backupOffset == 0
            ? 0
            : (record.backupOffset - record.offset + record.main.size()) / bytesPerSector;
    const std::uint64_t used = std::max(record.fields.totalSectors, backupEnd);
    return {BootField::TotalSectors, record.fields.totalSectors, room,
            used <= room ? BootVerdict::Fits : BootVerdict::Larger};
}

// A backup that differs in a field which a repair leaves as it is would still differ after the
// repair: it is not taken for a copy of the record, and left alone.
void JudgeBackup(BootRecordCheck& check) {
    BootRecord& record = check.record;
    const bool onlyRepairable =
        std::all_of(record.backupDiffers.begin(), record.backupDiffers.end(), [&](BootField field) {
            const BootFieldCheck* found = check.Find(field);
            return found != nullptr && (found->verdict == BootVerdict::Mismatch ||
                                        found->verdict == BootVerdict::Relative);
        });
    if (record.backupState == BackupState::Differs && !onlyRepairable) {
        record.backupState = BackupState::NotCopy;
        record.backupDiffers.clear();
        record.problems.push_back(BootProblem::BackupNotCopy);
    }
}

} // namespace

const BootFieldCheck* BootRecordCheck::Find(BootField field) const {
    const auto found =
        std::find_if(fields.begin(), fields.end(),
                     [field](const BootFieldCheck& check) { return check.field == field; });
    return found == fields.end() ? nullptr : &*found;
}

bool BootRecordCheck::HasMismatch() const {
    return std::any_of(fields.begin(), fields.end(), [](const BootFieldCheck& check) {
        return check.verdict == BootVerdict::Mismatch;
    });
}

bool BootRecordCheck::IsConsistent() const {
    // The record's own state first: the reports ask this of every volume of a chain, several
    // times, and a record of no kind we know has no fields to look through.
    return record.problems.empty() && record.backupState != BackupState::Differs &&
           std::none_of(fields.begin(), fields.end(), [](const BootFieldCheck& check) {
               return check.verdict == BootVerdict::Mismatch ||
                      check.verdict == BootVerdict::Larger;
           });
}

BootRecordCheck CheckBootRecord(BootRecord record, const TableEntry& entry,
                                std::uint32_t diskSectorSize, const DiskGeometry& geometry) {
    BootRecordCheck check{std::move(record), {}};
    const BootRecord& read = check.record;
    if (!IsUsable(read)) {
        return check;
    }
    check.fields.push_back(
        Compare(BootField::BytesPerSector, read.fields.bytesPerSector, diskSectorSize));
    if (read.kind != BootKind::Exfat) {
        check.fields.push_back(
            Compare(BootField::SectorsPerTrack, read.fields.sectorsPerTrack, geometry.sectors));
        check.fields.push_back(Compare(BootField::Heads, read.fields.heads, geometry.heads));
    }
    check.fields.push_back(CheckStart(read, entry));
    check.fields.push_back(CheckSize(read, entry, diskSectorSize));
    JudgeBackup(check);
    return check;
}

std::vector<StoredGeometry> BootGeometries(const std::vector<BootRecord>& records) {
    std::vector<StoredGeometry> stored;
    for (const BootRecord& record : records) {
        if (!record.HasGeometry() || !IsUsable(record)) {
            continue;
        }
        // Both fields are 16 bits wide in the boot sector.
        const DiskGeometry geometry{static_cast<std::uint32_t>(record.fields.heads),
                                    static_cast<std::uint32_t>(record.fields.sectorsPerTrack)};
        const auto same = std::find_if(stored.begin(), stored.end(), [&](const StoredGeometry& s) {
            return s.geometry == geometry;
        });
        if (same == stored.end()) {
            stored.push_back({geometry, 1});
        } else {
            ++same->records;
        }
    }
    std::stable_sort(
        stored.begin(), stored.end(),
        [](const StoredGeometry& a, const StoredGeometry& b) { return a.records > b.records; });
    return stored;
}

} // namespace vexmar
