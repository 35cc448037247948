/*
 * Runs the mode asked for and turns its outcome into an exit status. Each mode opens its target
 * and works inside small wrappers that turn the library's exceptions into a FileFailure, which Run
 * alone catches, prints and answers with the status it carries. Reports go to out, while entry
 * problems and failures go to err. A repair keeps a strict order: plan, refusals, backup saved,
 * its path told, write, read back; the target is not written before its backup file exists.
 */
#include "Commands.h"

#include "Describe.h"
#include "JsonReport.h"
#include "RepairSequence.h"
#include "TextReport.h"
#include "TranslationText.h"
#include "WriteReport.h"

#include <algorithm>
#include <optional>

namespace vexmar::inspect {
namespace {

// A failure of one file, with the status to exit with and its kind in a word for --json.
struct FileFailure {
    // The file the failure is about, which is the backup file and not the target when that one
    // cannot be loaded or saved.
    std::string file;
    std::string reason;
    int status;
    // Only a view, and it outlives the frame that throws it, so it must point to a string literal,
    // as every throw here does.
    std::string_view kind;
};

// What fails with kUnreadable after the target is open is the reading of its table, or a
// --translation that the disk read gives no geometry for, which is the command line's fault.
template <typename Step> decltype(auto) OnFile(const std::string& file, int status, Step step) {
    try {
        // The decltype(auto) return passes a reference through as it is, so the plan in RunFix is
        // the very object the repair hands out and not a copy.
        return step();
    } catch (const TranslationUnavailable& failure) {
        // The caller's status is not used here: a translation that cannot be had always exits with
        // 2, like any wrong command line.
        throw FileFailure{file,
                          "--translation " + std::string(TranslationName(failure.Asked())) + ": " +
                              failure.what(),
                          kUnreadable, "usage"};
    } catch (const PartitionError& failure) {
        // The status also picks the word for --json: 2 gives "no-table", anything else
        // "write-failed".
        throw FileFailure{file, failure.what(), status,
                          status == kUnreadable ? "no-table" : "write-failed"};
    }
}

// Writing refused is a failed write, whatever the mode; a target that cannot be read at all has
// no table.
template <typename Open> auto OnOpening(const std::string& path, Open open) {
    try {
        return open();
    } catch (const WriteRefused& refused) {
        throw FileFailure{path, refused.what(), kWriteFailed, "write-refused"};
    } catch (const PartitionError& failure) {
        throw FileFailure{path, failure.what(), kUnreadable, "open"};
    }
}

// Any size but 512 leads to 512, so 4096 gives 512 and 512 gives 4096.
std::uint32_t OtherSectorSize(std::uint32_t sectorSize) {
    return sectorSize == 512 ? 4096 : 512;
}

// Says so when the table reads whole in the other sector size only.
std::string SectorSizeHint(ByteSource& source, std::uint32_t sectorSize) {
    const std::uint32_t other = OtherSectorSize(sectorSize);
    // No hint if the table is whole as read, since nothing then speaks against the size, nor if it
    // is whole in neither, since the other size would explain nothing.
    if (ReadsWhole(source, sectorSize) || !ReadsWhole(source, other)) {
        return {};
    }
    return "read as " + std::to_string(other) +
           "-byte sectors the table is whole: the sector size may be wrong (--sector-size " +
           std::to_string(other) + ")";
}

// A table that does not read is told with the sector size it may read in.
template <typename Read> decltype(auto) WithSectorSizeHint(ByteSource& source, Read read) {
    try {
        return read();
    } catch (const TableUnreadable& failure) {
        // Uses the size the failed reading was made with, which need not be one given on the
        // command line.
        const std::string hint = SectorSizeHint(source, failure.SectorSize());
        // Thrown again as a PartitionError, which OnFile turns into a FileFailure. This wrapper
        // must therefore stand inside OnFile, as it does at every call.
        throw PartitionError(hint.empty() ? failure.what() : failure.what() + ("; " + hint));
    }
}

// The values are matched by position, so their order must follow the members of ReadingOptions.
ReadingOptions ReadingOf(const Options& options) {
    return {options.sectorSize, options.geometry, options.translation};
}

int StatusOf(const Inspection& inspection) {
    return inspection.IsConsistent() ? kConsistent : kInconsistent;
}

// All of it goes to err, which keeps the JSON on out parseable.
void ReportEntryProblems(std::ostream& err, const std::string& name, ByteSource& source,
                         const Inspection& inspection) {
    for (const std::string& line : EntryProblemLines(inspection)) {
        err << "vexmar-inspect: " << name << ": " << line << '\n';
    }
    for (const std::string& line : IgnoredEntryLines(inspection.table)) {
        err << "vexmar-inspect: " << name << ": " << line << '\n';
    }
    // An entry past the end is the usual sign of a wrong sector size: LBA 2048 is 1 MiB into the
    // disk with 512-byte sectors but 8 MiB with 4096-byte ones.
    const auto pastEnd = [](const EntryReport& report) {
        return std::any_of(
            report.problems.begin(), report.problems.end(),
            [](const EntryProblem& p) { return p.kind == ProblemKind::PastDiskEnd; });
    };
    // One such entry is enough, and the hint is given once however many there are. The table is
    // read again only in this case.
    if (std::any_of(inspection.entries.begin(), inspection.entries.end(), pastEnd)) {
        if (const std::string hint = SectorSizeHint(source, inspection.table.sectorSize);
            !hint.empty()) {
            err << "vexmar-inspect: " << name << ": " << hint << '\n';
        }
    }
}

int RunInspect(const Options& options, std::ostream& out, std::ostream& err) {
    const auto source = OnOpening(
        options.target, [&] { return DiskImage::Open(options.target, Access::ReadOnly); });
    const ImageFacts image = ImageFactsOf(*source);
    const Inspection inspection = OnFile(options.target, kUnreadable, [&] {
        return WithSectorSizeHint(*source, [&] {
            // The disk is read before the geometry is settled, because TranslatedGeometry works
            // from the contents read.
            DiskContents contents = ReadDisk(*source, SectorSizeToRead(*source, options.sectorSize),
                                             source->ReportedGeometry(), image);
            // A translation takes precedence over a geometry given outright; with neither, user
            // stays empty.
            const std::optional<DiskGeometry> user =
                options.translation ? TranslatedGeometry(contents, *options.translation)
                                    : options.geometry;
            // Moved only here, after TranslatedGeometry has had its look at the contents.
            return InspectDisk(std::move(contents), user);
        });
    });
    if (options.json) {
        PrintJson(out, options.target, inspection, image);
    } else {
        PrintInspection(out, options.target, inspection, image);
    }
    ReportEntryProblems(err, options.target, *source, inspection);
    return StatusOf(inspection);
}

// Returns the path really used, which can differ from the default one, so messages must print this
// result.
std::string SaveBackup(const Options& options, const RepairSequence& repair) {
    try {
        if (options.backupPath) {
            // A path the user named is never swapped for another: if it is taken the repair stops.
            // The default path may move on to the next free name.
            return repair.SaveBackup(*options.backupPath, TakenName::Refuse);
        }
        return repair.SaveBackup(DefaultBackupPath(options.target), TakenName::NextFree);
    } catch (const BackupFileError& failure) {
        throw FileFailure{failure.Name(), failure.what(), kWriteFailed, "write-failed"};
    }
}

int RunFix(const Options& options, std::ostream& out, std::ostream& err) {
    RepairSequence repair = OnOpening(options.target, [&] {
        // Without --write the target is opened read-only, so a mere plan needs no right to write.
        return RepairSequence(options.target, options.write ? Access::ReadWrite : Access::ReadOnly);
    });
    const RepairPlan& plan = OnFile(options.target, kUnreadable, [&]() -> const RepairPlan& {
        return WithSectorSizeHint(repair.Target(), [&]() -> const RepairPlan& {
            return repair.Plan(ReadingOf(options), {options.trustedLba, options.absoluteHidden});
        });
    });
    const Inspection& inspection = plan.Inspected();
    // Printed before any refusal is thrown, so the user sees the plan even when it cannot be
    // applied.
    PrintPlan(out, options.target, inspection, plan.Fields(), plan.Volumes());
    const std::optional<RefusedRepair> refusal = repair.Refusal();
    // A GPT label refuses --write even if the plan changes nothing. Other refusals wait until
    // there is something to write.
    if (options.write && refusal && refusal->kind == RepairRefusal::GptLabel) {
        throw FileFailure{options.target, RefusalText(*refusal), kWriteFailed, "write-refused"};
    }
    if (!plan.ChangesAnything()) {
        ReportEntryProblems(err, options.target, repair.Target(), inspection);
        // The && binds before the ?:, so 3 needs both a refused volume and --write; otherwise the
        // table's own state decides.
        return plan.RefusesAVolume() && options.write ? kWriteFailed : StatusOf(inspection);
    }
    if (!options.write) {
        out << (refusal ? "Nothing written; --write writes nothing until --heads and --sectors "
                          "name the geometry.\n"
                        : "Nothing written; --write applies the plan.\n");
        // The plan has changes to make, so the disk counts as inconsistent whether or not a
        // refusal stands in the way.
        return kInconsistent;
    }
    if (refusal) {
        throw FileFailure{options.target, RefusalText(*refusal), kWriteFailed, "write-refused"};
    }
    const Backup& backup = OnFile(options.target, kWriteFailed,
                                  [&]() -> const Backup& { return repair.PrepareBackup(); });
    // Must succeed before repair.Write below; a failure throws and leaves the target as it was.
    const std::string backupPath = SaveBackup(options, repair);
    out << "Saved the " << SectorCount(backup.sectors.size()) << " to change in " << backupPath
        << "; to undo: " << RestoreCommand(backupPath, options.target)
        << std::endl; // seen before the first write, whatever happens then
    try {
        repair.Write();
    } catch (const WriteStopped& stopped) {
        throw FileFailure{options.target,
                          StoppedRepairText(stopped, backup, backupPath, options.target),
                          kWriteFailed, "write-failed"};
    }
    out << "Wrote, synced and read back " << SectorCount(backup.sectors.size()) << ".\n";
    const Inspection repaired = OnFile(options.target, kUnreadable, [&] {
        return WithSectorSizeHint(repair.Target(), [&] { return repair.ReadBack(); });
    });
    ReportEntryProblems(err, options.target, repair.Target(), repaired);
    // The status comes from the table as read back, not from the plan. A volume left out by
    // refusal still gives 3, though the rest was written.
    return plan.RefusesAVolume() ? kWriteFailed : StatusOf(repaired);
}

int RunRestore(const Options& options, std::ostream& out) {
    // Restore mode requires restorePath to be set; it is dereferenced unchecked.
    const std::string& backupPath = *options.restorePath;
    // Loaded before the target is opened for writing, so a bad backup file ends the run with the
    // target untouched.
    const Backup backup =
        OnFile(backupPath, kWriteFailed, [&] { return LoadBackupFile(backupPath); });
    const auto target = OnOpening(
        options.target, [&] { return DiskImage::Open(options.target, Access::ReadWrite); });
    try {
        PrintRestored(out, RestoreBackup(*target, backup), options.target, backupPath);
    } catch (const WriteStopped& stopped) {
        throw FileFailure{options.target, StoppedRestoreText(stopped, backup), kWriteFailed,
                          "write-failed"};
    } catch (const PartitionError& failure) {
        throw FileFailure{options.target, failure.what(), kWriteFailed, "write-failed"};
    }
    // Means that the restore is done; the restored table is not inspected, and may hold mismatches
    // again.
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
        // The line goes to err in every mode, and --json adds the same failure to out as an
        // object. Exceptions of other types pass on to the caller.
        err << "vexmar-inspect: " << failure.file << ": " << failure.reason << '\n';
        if (options.json) {
            PrintJsonError(out, failure.file, failure.kind, failure.reason);
        }
        return failure.status;
    }
    // Every case above returns, so only a mode outside the enumerators listed gets here.
    return kUnreadable;
}

} // namespace vexmar::inspect
