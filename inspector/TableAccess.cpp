/*
 * Stands between the window and the partition library: reads a table, turns inspections of it into
 * view values and texts, and carries out repairs and restores. OpenedTable::Read takes the table
 * from the disk once; Check, the reports, PlanText and HasRepair inspect that kept table anew for
 * the geometry chosen, without going back to the disk. Repair does not rely on it: it opens the
 * disk again, demands that a fresh plan reads the same as the one handed in, and saves a backup
 * before it writes. The library's PartitionError is turned into ReadFailure or WriteFailure on the
 * way out.
 */
#include "TableAccess.h"

#include "BackupFormat.h"
#include "Describe.h"
#include "FileSource.h"
#include "JsonReport.h"
#include "TextReport.h"
#include "TypeNames.h"

#include <cerrno>
#include <sstream>
#include <unistd.h>

namespace vexmar::inspector {
namespace {

// A backup holds a few sectors; anything much larger is not one.
constexpr std::size_t kBackupLimit = 16U << 20U;

// Counts the sectors read for the progress shown, and stops the reading when asked to.
class WatchedSource final : public ByteSource {
public:
    WatchedSource(ByteSource& watched, ReadProgress& shared)
        : source(watched)
        , progress(shared) {}
    std::uint64_t Size() const override { return source.Size(); }
    void Read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        // Looked at before each read, so a read under way is finished before the cancel takes
        // effect.
        if (progress.cancel.load()) {
            throw ReadCancelled();
        }
        source.Read(offset, out);
        // Adds one for each call that succeeds, whatever its length; a read that throws is not
        // counted.
        progress.sectorsRead.fetch_add(1);
    }
    void Write(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        source.Write(offset, bytes);
    }
    void Sync() override { source.Sync(); }

private:
    ByteSource& source;
    ReadProgress& progress;
};

// Asks the system afresh after a failure, so the failed call's own errno is not needed. errno is
// looked at only when access fails; a missing file gives ENOENT and so false.
bool MayNotRead(const std::string& path) {
    return ::access(path.c_str(), R_OK) != 0 && (errno == EACCES || errno == EPERM);
}

Tuple TupleOf(const ChsTuple& chs) {
    return {chs.cylinder, chs.head, chs.sector};
}

// Without a default label a compiler can warn when a new verdict lacks its case. A value outside
// the enumeration counts as Invalid, never as a match.
FieldVerdict VerdictOf(Verdict verdict) {
    switch (verdict) {
    case Verdict::Match:
        return FieldVerdict::Match;
    case Verdict::Marker:
        return FieldVerdict::Marker;
    case Verdict::Mismatch:
        return FieldVerdict::Mismatch;
    case Verdict::Invalid:
        return FieldVerdict::Invalid;
    case Verdict::NotUsed:
        return FieldVerdict::NotUsed;
    }
    return FieldVerdict::Invalid;
}

GeometryOrigin OriginOf(GeometrySource source) {
    switch (source) {
    case GeometrySource::User:
        return GeometryOrigin::Chosen;
    case GeometrySource::Table:
        return GeometryOrigin::Table;
    case GeometrySource::Device:
        return GeometryOrigin::Device;
    case GeometrySource::Default:
        return GeometryOrigin::Default;
    }
    return GeometryOrigin::Default;
}

// The values go to FieldView by position, so their order here must follow its declaration.
FieldView FieldOf(const ChsCheck& check, const DiskGeometry& geometry) {
    return {check.lba,
            check.stored,
            TupleOf(check.storedTuple),
            check.expected,
            TupleOf(check.expectedTuple),
            VerdictOf(check.verdict),
            inspect::VerdictName(check.verdict),
            inspect::CheckDetail(check, geometry),
            check.storedLba};
}

// The window's words for an entry whose LBA fields are the likelier damage.
std::string SuspicionText(const LbaSuspicion& suspicion) {
    std::string text = "has LBA fields that are suspect: ";
    switch (suspicion.kind) {
    case SuspicionKind::OwnProblem:
        text += "the entry has a problem of its own";
        break;
    case SuspicionKind::StartDisagrees:
        text += "its CHS tuples agree with its size but not with its start";
        break;
    case SuspicionKind::CountDisagrees:
        text += "its size is one bit away from the one its CHS tuples give";
        break;
    }
    if (suspicion.firstFromChs) {
        text += "; its stored first tuple gives sector " + std::to_string(*suspicion.firstFromChs);
    }
    return text + "; a repair leaves its CHS fields as they are";
}

EntryView EntryOf(const EntryReport& report, const DiskGeometry& geometry,
                  const PartitionTable& table) {
    const TableEntry& entry = report.entry;
    std::vector<std::string> problems;
    for (const EntryProblem& problem : report.problems) {
        problems.push_back(inspect::ProblemText(problem, entry, table));
    }
    if (report.suspicion) {
        problems.push_back(SuspicionText(*report.suspicion));
    }
    return {entry.number,
            entry.role == EntryRole::Link,
            inspect::RoleName(entry.role),
            entry.raw.IsBootable(),
            inspect::HexByte(entry.raw.type),
            std::string(PartitionTypeName(entry.raw.type)),
            entry.start,
            LastSectorOf(entry.start, entry.count),
            entry.count,
            FieldOf(report.first, geometry),
            FieldOf(report.last, geometry),
            std::move(problems)};
}

// An empty choice stays empty and leaves the decision to ChooseGeometry, which is also handed the
// table and the device's reported geometry.
std::optional<DiskGeometry> LibraryGeometry(std::optional<Geometry> chosen) {
    if (!chosen) {
        return std::nullopt;
    }
    return DiskGeometry{chosen->heads, chosen->sectors};
}

// file answers for the sector size and the reported geometry, source supplies the bytes; Repair
// passes the same object as both. A file that reports no sector size is read with 512.
Inspection ReadAndInspect(FileSource& file, ByteSource& source, std::optional<Geometry> chosen) {
    const std::uint32_t sectorSize = file.LogicalSectorSize().value_or(512);
    PartitionTable table = ReadTable(source, sectorSize);
    // The geometry is chosen before the table is moved into Inspect, as table's contents cannot be
    // relied on after that.
    const GeometryChoice geometry =
        ChooseGeometry(table, LibraryGeometry(chosen), file.ReportedGeometry());
    return Inspect(std::move(table), geometry);
}

// PlanText and Repair both come here: Repair compares the texts whole, so a plan worded in another
// way would be refused as changed.
std::string PlanTextOf(const std::string& path, const Inspection& inspection) {
    std::ostringstream text;
    inspect::PrintPlan(text, path, inspection, PlanRepair(inspection));
    return text.str();
}

// Reads the file back and compares it before Repair goes on, so that no sector is changed without
// a backup that parses to the same contents.
void SaveBackup(const std::string& path, const Backup& backup) {
    try {
        SaveNewFile(path, FormatBackup(backup));
        if (ParseBackup(ReadSmallFile(path, kBackupLimit)) != backup) {
            // Goes to the catch just below, which puts the path in front.
            throw PartitionError("reads back different from what was saved");
        }
    } catch (const PartitionError& failure) {
        throw WriteFailure(path + ": " + failure.what());
    }
}

} // namespace

// What Read leaves behind. Its file is not kept, so the device's geometry is stored beside the
// table for later inspections.
struct OpenedTable::State {
    std::string path;
    PartitionTable table;
    std::optional<DiskGeometry> deviceGeometry;

    Inspection InspectWith(std::optional<Geometry> chosen) const {
        return Inspect(table, ChooseGeometry(table, LibraryGeometry(chosen), deviceGeometry));
    }
};

OpenedTable::OpenedTable(std::unique_ptr<State> read)
    : state(std::move(read)) {}

// Defined where State is complete, since std::unique_ptr cannot delete a type that is only
// declared.
OpenedTable::~OpenedTable() = default;

std::shared_ptr<const OpenedTable> OpenedTable::Read(const std::string& path,
                                                     ReadProgress& progress) {
    try {
        const auto file = FileSource::Open(path, Access::ReadOnly);
        WatchedSource watched(*file, progress);
        const std::uint32_t sectorSize = file->LogicalSectorSize().value_or(512);
        auto read = std::make_unique<State>(
            State{path, ReadTable(watched, sectorSize), file->ReportedGeometry()});
        return std::shared_ptr<const OpenedTable>(new OpenedTable(std::move(read)));
    } catch (const PartitionError& failure) {
        throw ReadFailure(failure.what(), MayNotRead(path));
    }
}

InspectionView OpenedTable::Check(std::optional<Geometry> chosen) const {
    const Inspection inspection = state->InspectWith(chosen);
    const GeometryChoice& choice = inspection.geometry;
    InspectionView view{state->path,
                        state->table.sectorCount,
                        state->table.sectorSize,
                        inspect::LabelName(state->table.label),
                        inspect::DiskIdText(state->table.diskId),
                        {{choice.geometry.heads, choice.geometry.sectors},
                         OriginOf(choice.source),
                         inspect::CandidatesText(choice.candidates),
                         choice.pairs,
                         choice.fitted,
                         choice.WarrantsWriting()},
                        {},
                        inspection.IsConsistent()};
    // The entries are worded against the geometry the inspection settled on, since chosen may be
    // empty.
    for (const EntryReport& report : inspection.entries) {
        view.entries.push_back(EntryOf(report, choice.geometry, inspection.table));
    }
    return view;
}

std::string OpenedTable::ReportText(std::optional<Geometry> chosen) const {
    std::ostringstream text;
    inspect::PrintInspection(text, state->path, state->InspectWith(chosen));
    return text.str();
}

std::string OpenedTable::ReportJson(std::optional<Geometry> chosen) const {
    std::ostringstream text;
    inspect::PrintJson(text, state->path, state->InspectWith(chosen));
    return text.str();
}

std::string OpenedTable::PlanText(std::optional<Geometry> chosen) const {
    return PlanTextOf(state->path, state->InspectWith(chosen));
}

// Asks only whether the plan holds changes; Repair tests by itself whether the geometry warrants
// writing.
bool OpenedTable::HasRepair(std::optional<Geometry> chosen) const {
    return !PlanRepair(state->InspectWith(chosen)).empty();
}

// Keeps a fixed order: read the table and compare the plan, check the geometry, gather the backup,
// save and verify it, write. A PartitionError in the steps before the save ends in "nothing
// written". planText must be what PlanText gave for the same chosen geometry, or the repair is
// refused.
RepairOutcome OpenedTable::Repair(std::optional<Geometry> chosen, const std::string& planText,
                                  const std::string& backupPath) const {
    const std::string& path = state->path;
    std::unique_ptr<FileSource> target;
    Backup backup;
    try {
        target = FileSource::Open(path, Access::ReadWrite);
        const Inspection inspection = ReadAndInspect(*target, *target, chosen);
        if (PlanTextOf(path, inspection) != planText) {
            throw PartitionError("has changed since it was read; open it again and repeat");
        }
        if (!inspection.geometry.WarrantsWriting()) {
            throw PartitionError("the geometry " +
                                 inspect::GeometryText(inspection.geometry.geometry) +
                                 " is not certain enough to write on; choose the disk's heads "
                                 "and sectors per track under \"Check against\"");
        }
        backup = PrepareBackup(*target, PlanRepair(inspection), inspection.table.sectorSize);
    } catch (const PartitionError& failure) {
        throw WriteFailure(path + ": " + failure.what() + "; nothing written");
    }
    // Must stay ahead of ApplyRepair: a failure here leaves Repair before any sector is written.
    SaveBackup(backupPath, backup);
    try {
        ApplyRepair(*target, backup);
    } catch (const PartitionError& failure) {
        // The one failure in Repair that passes true: sectors may have been written by now, so the
        // message points to the backup.
        throw WriteFailure(path + ": " + failure.what() + "; \"Undo repair\" with " + backupPath +
                               " puts back what was there",
                           true);
    }
    return {backup.sectors.size(), backupPath};
}

// Parses the backup before the target is opened for writing, so an unreadable one leaves the disk
// untouched. Two try blocks let each message start with the path it concerns. The result counts
// the sectors the backup holds.
std::size_t RestoreFromBackup(const std::string& path, const std::string& backupPath) {
    Backup backup;
    try {
        backup = ParseBackup(ReadSmallFile(backupPath, kBackupLimit));
    } catch (const PartitionError& failure) {
        throw WriteFailure(backupPath + ": " + failure.what());
    }
    try {
        RestoreBackup(*FileSource::Open(path, Access::ReadWrite), backup);
    } catch (const PartitionError& failure) {
        throw WriteFailure(path + ": " + failure.what());
    }
    return backup.sectors.size();
}

} // namespace vexmar::inspector
