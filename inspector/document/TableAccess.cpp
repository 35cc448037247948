#include "TableAccess.h"

#include "BackupFile.h"
#include "BootInspection.h"
#include "Describe.h"
#include "FileSource.h"
#include "JsonReport.h"
#include "TableViews.h"
#include "TextReport.h"

#include <cerrno>
#include <sstream>
#include <unistd.h>

namespace vexmar::inspector {
namespace {

// Counts the sectors read for the progress shown, and stops the reading when asked to.
class WatchedSource final : public ByteSource {
public:
    WatchedSource(ByteSource& watched, ReadProgress& shared)
        : source(watched)
        , progress(shared) {}
    std::uint64_t Size() const override { return source.Size(); }
    void Read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        if (progress.cancel.load()) {
            throw ReadCancelled();
        }
        source.Read(offset, out);
        progress.sectorsRead.fetch_add(1);
    }
    void Write(std::uint64_t offset, std::span<const std::uint8_t> bytes) override {
        source.Write(offset, bytes);
    }
    void Sync() override { source.Sync(); }
    void RequireSameFile() const override { source.RequireSameFile(); }

private:
    ByteSource& source;
    ReadProgress& progress;
};

bool MayNotRead(const std::string& path) {
    return ::access(path.c_str(), R_OK) != 0 && (errno == EACCES || errno == EPERM);
}

std::optional<DiskGeometry> LibraryGeometry(std::optional<Geometry> chosen) {
    if (!chosen) {
        return std::nullopt;
    }
    return DiskGeometry{chosen->heads, chosen->sectors};
}

// The table checked as the command line checks it: the boot records' agreed geometry comes after
// the table's own and before the device's.
Inspection InspectRead(PartitionTable table, const std::vector<BootRecord>& records,
                       std::optional<Geometry> chosen, std::optional<DiskGeometry> device) {
    const GeometryChoice geometry =
        ChooseGeometry(table, LibraryGeometry(chosen), device, BootGeometries(records));
    Inspection inspection = Inspect(std::move(table), geometry);
    AddBootChecks(inspection, records);
    return inspection;
}

Inspection ReadAndInspect(FileSource& file, std::optional<Geometry> chosen) {
    PartitionTable table = ReadTable(file, file.LogicalSectorSize().value_or(512));
    const std::vector<BootRecord> records = ReadBootRecords(file, table);
    return InspectRead(std::move(table), records, chosen, file.ReportedGeometry());
}

BootRepairOptions BootOptions(const std::vector<int>& trusted) {
    return {false, trusted};
}

std::string PlanTextOf(const std::string& path, const Inspection& inspection,
                       const std::vector<int>& trusted) {
    std::ostringstream text;
    inspect::PrintPlan(text, path, inspection, PlanRepair(inspection, trusted),
                       PlanBootRepairs(inspection, BootOptions(trusted)));
    return text.str();
}

// The user chose the name, so a file there is refused rather than numbered around.
void SaveBackup(const std::string& path, const Backup& backup) {
    try {
        SaveBackupFile(path, backup, TakenName::Refuse);
    } catch (const PartitionError& failure) {
        throw WriteFailure(path + ": " + failure.what());
    }
}

} // namespace

struct OpenedTable::State {
    std::string path;
    PartitionTable table;
    std::vector<BootRecord> bootRecords;
    std::optional<DiskGeometry> deviceGeometry;

    Inspection InspectWith(std::optional<Geometry> chosen) const {
        return InspectRead(table, bootRecords, chosen, deviceGeometry);
    }
};

OpenedTable::OpenedTable(std::unique_ptr<State> read)
    : state(std::move(read)) {}

OpenedTable::~OpenedTable() = default;

std::shared_ptr<const OpenedTable> OpenedTable::Read(const std::string& path,
                                                     ReadProgress& progress) {
    try {
        const auto file = FileSource::Open(path, Access::ReadOnly);
        WatchedSource watched(*file, progress);
        const std::uint32_t sectorSize = file->LogicalSectorSize().value_or(512);
        PartitionTable table = ReadTable(watched, sectorSize);
        std::vector<BootRecord> records = ReadBootRecords(watched, table);
        auto read = std::make_unique<State>(
            State{path, std::move(table), std::move(records), file->ReportedGeometry()});
        return std::shared_ptr<const OpenedTable>(new OpenedTable(std::move(read)));
    } catch (const PartitionError& failure) {
        throw ReadFailure(failure.what(), MayNotRead(path));
    }
}

InspectionView OpenedTable::Check(std::optional<Geometry> chosen) const {
    return ViewOf(state->path, state->InspectWith(chosen));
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

std::string OpenedTable::PlanText(std::optional<Geometry> chosen,
                                  const std::vector<int>& trusted) const {
    return PlanTextOf(state->path, state->InspectWith(chosen), trusted);
}

bool OpenedTable::HasRepair(std::optional<Geometry> chosen, const std::vector<int>& trusted) const {
    const Inspection inspection = state->InspectWith(chosen);
    return !PlanRepair(inspection, trusted).empty() ||
           !PlannedChanges(PlanBootRepairs(inspection, BootOptions(trusted))).empty();
}

RepairOutcome OpenedTable::Repair(std::optional<Geometry> chosen, const std::vector<int>& trusted,
                                  const std::string& planText,
                                  const std::string& backupPath) const {
    const std::string& path = state->path;
    std::unique_ptr<FileSource> target;
    Backup backup;
    try {
        target = FileSource::Open(path, Access::ReadWrite);
        const Inspection inspection = ReadAndInspect(*target, chosen);
        if (PlanTextOf(path, inspection, trusted) != planText) {
            throw PartitionError("has changed since it was read; open it again and repeat");
        }
        const std::vector<FieldChange> plan = PlanRepair(inspection, trusted);
        // The CHS fields follow the geometry; a boot record's start does not.
        if (!plan.empty() && !MayWritePlan(inspection, plan)) {
            throw PartitionError("the geometry " +
                                 inspect::GeometryText(inspection.geometry.geometry) +
                                 " is not certain enough to write on; choose the disk's heads "
                                 "and sectors per track under \"Check against\"");
        }
        backup = PrepareBackup(*target, plan, inspection.table.sectorSize);
        AddToBackup(*target, PlannedChanges(PlanBootRepairs(inspection, BootOptions(trusted))),
                    backup);
    } catch (const PartitionError& failure) {
        throw WriteFailure(path + ": " + failure.what() + "; nothing written");
    }
    SaveBackup(backupPath, backup);
    try {
        ApplyRepair(*target, backup);
    } catch (const PartitionError& failure) {
        throw WriteFailure(path + ": " + failure.what() + "; \"Undo repair\" with " + backupPath +
                               " puts back what was there",
                           true);
    }
    return {backup.sectors.size(), backupPath};
}

std::size_t RestoreFromBackup(const std::string& path, const std::string& backupPath) {
    Backup backup;
    try {
        backup = LoadBackupFile(backupPath);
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
