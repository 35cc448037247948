#include "Commands.h"

#include "BackupFile.h"
#include "BootInspection.h"
#include "Describe.h"
#include "FileSource.h"
#include "JsonReport.h"
#include "TextReport.h"
#include "WriteReport.h"

#include <algorithm>
#include <ctime>
#include <optional>

namespace vexmar::inspect {
namespace {

// A failure of one file, with the status to exit with and its kind in a word for --json.
struct FileFailure {
    std::string file;
    std::string reason;
    int status;
    std::string_view kind;
};

// What fails with kUnreadable after the target is open is the reading of its table.
template <typename Step> auto OnFile(const std::string& file, int status, Step step) {
    try {
        return step();
    } catch (const PartitionError& failure) {
        throw FileFailure{file, failure.what(), status,
                          status == kUnreadable ? "no-table" : "write-failed"};
    }
}

// Writing refused is a failed write, whatever the mode; a target that cannot be read at all has
// no table.
std::unique_ptr<FileSource> OpenTarget(const std::string& path, Access access) {
    try {
        return FileSource::Open(path, access);
    } catch (const WriteRefused& refused) {
        throw FileFailure{path, refused.what(), kWriteFailed, "write-refused"};
    } catch (const PartitionError& failure) {
        throw FileFailure{path, failure.what(), kUnreadable, "open"};
    }
}

std::uint32_t OtherSectorSize(std::uint32_t sectorSize) {
    return sectorSize == 512 ? 4096 : 512;
}

// Says so when the table reads whole in the other sector size only.
std::string SectorSizeHint(FileSource& source, std::uint32_t sectorSize) {
    const std::uint32_t other = OtherSectorSize(sectorSize);
    if (ReadsWhole(source, sectorSize) || !ReadsWhole(source, other)) {
        return {};
    }
    return "read as " + std::to_string(other) +
           "-byte sectors the table is whole: the sector size may be wrong (--sector-size " +
           std::to_string(other) + ")";
}

Inspection InspectSource(FileSource& source, const Options& options) {
    const std::uint32_t sectorSize =
        options.sectorSize.value_or(source.LogicalSectorSize().value_or(512));
    PartitionTable table;
    try {
        table = ReadTable(source, sectorSize);
    } catch (const PartitionError& failure) {
        const std::string hint = SectorSizeHint(source, sectorSize);
        throw PartitionError(hint.empty() ? failure.what() : failure.what() + ("; " + hint));
    }
    std::vector<BootRecord> records = ReadBootRecords(source, table);
    const GeometryChoice geometry =
        ChooseGeometry(table, options.geometry, source.ReportedGeometry(), BootGeometries(records));
    Inspection inspection = Inspect(std::move(table), geometry);
    AddBootChecks(inspection, std::move(records));
    return inspection;
}

int StatusOf(const Inspection& inspection) {
    return inspection.IsConsistent() ? kConsistent : kInconsistent;
}

void ReportEntryProblems(std::ostream& err, const std::string& name, FileSource& source,
                         const Inspection& inspection) {
    for (const std::string& line : EntryProblemLines(inspection)) {
        err << "vexmar-inspect: " << name << ": " << line << '\n';
    }
    for (const std::string& line : IgnoredEntryLines(inspection.table)) {
        err << "vexmar-inspect: " << name << ": " << line << '\n';
    }
    const auto pastEnd = [](const EntryReport& report) {
        return std::any_of(
            report.problems.begin(), report.problems.end(),
            [](const EntryProblem& p) { return p.kind == ProblemKind::PastDiskEnd; });
    };
    if (std::any_of(inspection.entries.begin(), inspection.entries.end(), pastEnd)) {
        if (const std::string hint = SectorSizeHint(source, inspection.table.sectorSize);
            !hint.empty()) {
            err << "vexmar-inspect: " << name << ": " << hint << '\n';
        }
    }
}

// Why the plan may not be written with this geometry, or nothing.
std::optional<std::string> WriteRefusal(const Inspection& inspection,
                                        const std::vector<FieldChange>& plan) {
    if (MayWritePlan(inspection, plan)) {
        return std::nullopt;
    }
    return "nothing written: " + UncertainGeometryText(inspection.geometry) +
           "; pass --heads and --sectors to name the disk's geometry";
}

std::string DefaultBackupPath(const std::string& target) {
    const std::string base = target.substr(target.find_last_of('/') + 1);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[20];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    return "vexmar-inspect-" + base + "-" + stamp + ".backup";
}

int RunInspect(const Options& options, std::ostream& out, std::ostream& err) {
    const auto source = OpenTarget(options.target, Access::ReadOnly);
    const Inspection inspection =
        OnFile(options.target, kUnreadable, [&] { return InspectSource(*source, options); });
    if (options.json) {
        PrintJson(out, options.target, inspection);
    } else {
        PrintInspection(out, options.target, inspection);
    }
    ReportEntryProblems(err, options.target, *source, inspection);
    return StatusOf(inspection);
}

std::string SaveBackup(const Options& options, const Backup& backup) {
    try {
        if (options.backupPath) {
            return SaveBackupFile(*options.backupPath, backup, TakenName::Refuse);
        }
        return SaveBackupFile(DefaultBackupPath(options.target), backup, TakenName::NextFree);
    } catch (const BackupFileError& failure) {
        throw FileFailure{failure.Name(), failure.what(), kWriteFailed, "write-failed"};
    }
}

int RunFix(const Options& options, std::ostream& out, std::ostream& err) {
    const auto target =
        OpenTarget(options.target, options.write ? Access::ReadWrite : Access::ReadOnly);
    const Inspection inspection =
        OnFile(options.target, kUnreadable, [&] { return InspectSource(*target, options); });
    const std::vector<FieldChange> plan = PlanRepair(inspection, options.trustedLba);
    const std::vector<VolumeRepair> volumes =
        PlanBootRepairs(inspection, {options.absoluteHidden, options.trustedLba});
    PrintPlan(out, options.target, inspection, plan, volumes);
    if (options.write && (inspection.table.label == Label::GptProtective ||
                          inspection.table.label == Label::Hybrid)) {
        throw FileFailure{options.target,
                          "nothing written: the CHS fields of a GPT's " +
                              LabelName(inspection.table.label) +
                              " MBR are never repaired; the GPT's own tools keep them",
                          kWriteFailed, "write-refused"};
    }
    const std::vector<ByteChange> bootChanges = PlannedChanges(volumes);
    const bool refused = std::any_of(volumes.begin(), volumes.end(), [](const VolumeRepair& v) {
        return v.repair.refusal.has_value();
    });
    if (plan.empty() && bootChanges.empty()) {
        ReportEntryProblems(err, options.target, *target, inspection);
        return refused && options.write ? kWriteFailed : StatusOf(inspection);
    }
    // The CHS fields follow the geometry; a boot record's start does not.
    const std::optional<std::string> refusal =
        plan.empty() ? std::nullopt : WriteRefusal(inspection, plan);
    if (!options.write) {
        out << (refusal ? "Nothing written; --write writes nothing until --heads and --sectors "
                          "name the geometry.\n"
                        : "Nothing written; --write applies the plan.\n");
        return kInconsistent;
    }
    if (refusal) {
        throw FileFailure{options.target, *refusal, kWriteFailed, "write-refused"};
    }
    const Backup backup = OnFile(options.target, kWriteFailed, [&] {
        Backup sectors = PrepareBackup(*target, plan, inspection.table.sectorSize);
        AddToBackup(*target, bootChanges, sectors);
        return sectors;
    });
    const std::string backupPath = SaveBackup(options, backup);
    out << "Saved the " << SectorCount(backup.sectors.size()) << " to change in " << backupPath
        << "; to undo: " << RestoreCommand(backupPath, options.target)
        << std::endl; // seen before the first write, whatever happens then
    try {
        ApplyRepair(*target, backup);
    } catch (const WriteStopped& stopped) {
        throw FileFailure{options.target,
                          StoppedRepairText(stopped, backup, backupPath, options.target),
                          kWriteFailed, "write-failed"};
    }
    out << "Wrote, synced and read back " << SectorCount(backup.sectors.size()) << ".\n";
    const Inspection repaired =
        OnFile(options.target, kUnreadable, [&] { return InspectSource(*target, options); });
    ReportEntryProblems(err, options.target, *target, repaired);
    return refused ? kWriteFailed : StatusOf(repaired);
}

int RunRestore(const Options& options, std::ostream& out) {
    const std::string& backupPath = *options.restorePath;
    const Backup backup =
        OnFile(backupPath, kWriteFailed, [&] { return LoadBackupFile(backupPath); });
    const auto target = OnFile(options.target, kWriteFailed,
                               [&] { return FileSource::Open(options.target, Access::ReadWrite); });
    try {
        PrintRestored(out, RestoreBackup(*target, backup), options.target, backupPath);
    } catch (const WriteStopped& stopped) {
        throw FileFailure{options.target, StoppedRestoreText(stopped, backup), kWriteFailed,
                          "write-failed"};
    } catch (const PartitionError& failure) {
        throw FileFailure{options.target, failure.what(), kWriteFailed, "write-failed"};
    }
    return kConsistent;
}

} // namespace

int Run(const Options& options, std::ostream& out, std::ostream& err) {
    try {
        switch (options.mode) {
        case Mode::Inspect:
            return RunInspect(options, out, err);
        case Mode::Fix:
            return RunFix(options, out, err);
        case Mode::Restore:
            return RunRestore(options, out);
        case Mode::Help:
            out << kUsage;
            return kConsistent;
        case Mode::Version:
            out << "vexmar-inspect " << VEXMAR_VERSION << '\n';
            return kConsistent;
        }
    } catch (const FileFailure& failure) {
        err << "vexmar-inspect: " << failure.file << ": " << failure.reason << '\n';
        if (options.json) {
            PrintJsonError(out, failure.file, failure.kind, failure.reason);
        }
        return failure.status;
    }
    return kUnreadable;
}

} // namespace vexmar::inspect
