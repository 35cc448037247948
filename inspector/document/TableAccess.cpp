/*
 * Stands between the window's document and the partition library: reads a table once, checks it as
 * often as asked, and repairs or restores the file. OpenedTable::Read keeps the disk's contents in
 * State, and Check and the reports inspect those contents anew under the geometry given, without
 * touching the disk. Repair opens the file again for writing and compares its fresh plan with the
 * one confirmed. Library errors of type PartitionError leave as ReadFailure from reading and as
 * WriteFailure from repairs and backups, worded for the user.
 */
#include "TableAccess.h"

#include "BootText.h"
#include "Describe.h"
#include "FieldText.h"
#include "JsonReport.h"
#include "RepairSequence.h"
#include "TableViews.h"
#include "TextReport.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>
#include <sstream>
#include <unistd.h>

namespace vexmar::inspector {
namespace {

// Counts the sectors read for the progress shown, and stops the reading when asked to.
class WatchedSource final : public ByteSource {
public:
    // Holds references only, so the source and the progress must outlive it.
    WatchedSource(ByteSource& watched, ReadProgress& shared)
        : source(watched)
        , progress(shared) {}
    std::uint64_t Size() const override { return source.Size(); }
    void Read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        // Asked before each read: a read already under way is finished first, so cancelling waits
        // for one slow read at most.
        if (progress.cancel.load()) {
            throw ReadCancelled();
        }
        source.Read(offset, out);
        // Counted after the read returned, so a read that throws does not count.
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

// errno is looked at only after access() has failed. A missing file gives ENOENT and so false:
// advice on permissions would not help there.
bool MayNotRead(const std::string& path) {
    return ::access(path.c_str(), R_OK) != 0 && (errno == EACCES || errno == EPERM);
}

// Without a choice the library gets no geometry and infers one itself.
std::optional<DiskGeometry> LibraryGeometry(std::optional<Geometry> chosen) {
    if (!chosen) {
        return std::nullopt;
    }
    return DiskGeometry{chosen->heads, chosen->sectors};
}

RepairOptions RepairOptionsOf(const std::vector<int>& trusted) {
    return {trusted, false};
}

std::string PlanTextOf(const std::string& path, const RepairPlan& plan) {
    std::ostringstream text;
    inspect::PrintPlan(text, path, plan.Inspected(), plan.Fields(), plan.Volumes());
    return text.str();
}

std::string WhereOf(const EntryReport& report) {
    // Roles other than Link are named as Primary here; PlanNotesOf passes the entry's own role
    // instead.
    const EntryRole role =
        report.entry.role == EntryRole::Link ? EntryRole::Link : EntryRole::Primary;
    return inspect::EntryName(report.entry.number, role);
}

std::string BootWhere(const EntryReport& report) {
    return "partition " + std::to_string(report.entry.number) + " boot record";
}

// One row for each CHS field changed, then one for each boot record field. The columns are where,
// which field, stored value, expected value and the bytes; boot record rows leave the last empty.
// A change with last set and byteOffset 451 reads "last CHS at byte 451".
std::vector<PlanRow> PlanRowsOf(const RepairPlan& plan) {
    std::vector<PlanRow> rows;
    for (const FieldChange& change : plan.Fields()) {
        // The plan writes what the check expected over what it found stored.
        const ChsCheck& check = change.last ? change.entry->last : change.entry->first;
        rows.push_back(
            {WhereOf(*change.entry),
             std::string(change.last ? "last" : "first") + " CHS at byte " +
                 std::to_string(change.byteOffset),
             inspect::TupleText(check.storedTuple), inspect::TupleText(check.expectedTuple),
             inspect::BytesText(change.before) + " -> " + inspect::BytesText(change.after)});
    }
    for (const VolumeRepair& volume : plan.Volumes()) {
        // A refused volume gets no row, as nothing of it is written; PlanNotesOf gives the reason.
        if (volume.repair.refusal) {
            continue;
        }
        // Relies on the plan listing volumes whose entry has a boot record, and below on each
        // field to repair having been checked.
        const BootRecordCheck& boot = *volume.entry->boot;
        for (const BootField field : volume.repair.fields) {
            const BootFieldCheck& check = *boot.Find(field);
            rows.push_back({BootWhere(*volume.entry), inspect::BootFieldText(boot.record, field),
                            std::to_string(check.stored), std::to_string(check.expected), ""});
        }
    }
    return rows;
}

// What the plan leaves alone and why, and a geometry it moves the table from.
std::vector<std::string> PlanNotesOf(const RepairPlan& plan) {
    const Inspection& inspection = plan.Inspected();
    std::vector<std::string> notes;
    if (const std::string moved = inspect::WholeFitText(inspection.geometry); !moved.empty()) {
        notes.push_back(moved);
    }
    for (const EntryReport& report : inspection.entries) {
        // Matched by address: the changes point into this very inspection's entries. Looping over
        // copies of the entries would match none and add a note for suspicious entries that are
        // repaired.
        const bool planned =
            std::any_of(plan.Fields().begin(), plan.Fields().end(),
                        [&report](const FieldChange& change) { return change.entry == &report; });
        if (report.suspicion && !planned) {
            notes.push_back(inspect::EntryName(report.entry.number, report.entry.role) + ": " +
                            inspect::SuspicionText(*report.suspicion, report.entry));
        }
    }
    for (const VolumeRepair& volume : plan.Volumes()) {
        if (volume.repair.refusal) {
            notes.push_back(BootWhere(*volume.entry) +
                            ": not repaired: " + inspect::RefusalText(*volume.repair.refusal));
        }
    }
    return notes;
}

// The window's words are in its language; what they quote of the library's stays as it is.
QString Quoted(const std::string& text) {
    return QString::fromStdString(text);
}

// The library's reasons for a write it refused end in "nothing written" already, or not.
std::string NothingWritten(const std::string& reason) {
    // The search is for the library's untranslated words, so that the user does not read them
    // twice: "file too short" becomes "file too short; nothing written", and a reason that has
    // them stays as it is.
    return reason.find("nothing written") == std::string::npos
               ? reason +
                     QCoreApplication::translate("TableAccess", "; nothing written").toStdString()
               : reason;
}

// In the window's words, which name its own controls.
std::string RefusalReason(const RefusedRepair& refusal) {
    switch (refusal.kind) {
    case RepairRefusal::PlanChanged:
        return QCoreApplication::translate("TableAccess",
                                           "has changed since it was read; open it again and "
                                           "repeat")
            .toStdString();
    case RepairRefusal::UncertainGeometry:
        return QCoreApplication::translate(
                   "TableAccess", "the geometry %1 is not certain enough to write on; choose the "
                                  "disk's heads and sectors per track under \"Check against\"")
            .arg(Quoted(inspect::GeometryText(refusal.geometry.geometry)))
            .toStdString();
    case RepairRefusal::GptLabel:
        // Leaves the switch for the GPT text below it.
        break;
    }
    return QCoreApplication::translate("TableAccess", "the CHS fields of a GPT's %1 MBR are never "
                                                      "repaired; the GPT's own tools keep them")
        .arg(Quoted(inspect::LabelName(refusal.label)))
        .toStdString();
}

} // namespace

// What one reading found. Checks under another geometry or trust start from these same contents,
// so their results differ by the choice alone.
struct OpenedTable::State {
    std::string path;
    DiskContents contents;
};

// A ShownPlan not yet filled by a check has a null plan and changes nothing.
bool ShownPlan::ChangesAnything() const {
    return plan && plan->ChangesAnything();
}

OpenedTable::OpenedTable(std::unique_ptr<State> read)
    : state(std::move(read)) {}

// Defined here, where State is complete, as the unique_ptr needs to delete it.
OpenedTable::~OpenedTable() = default;

std::shared_ptr<const OpenedTable> OpenedTable::Read(const std::string& path,
                                                     ReadProgress& progress) {
    try {
        const auto file = DiskImage::Open(path, Access::ReadOnly);
        // Reads made through watched are counted and can be cancelled; what is asked of *file
        // directly is not.
        WatchedSource watched(*file, progress);
        auto read = std::make_unique<State>(
            State{path, ReadDisk(watched, SectorSizeToRead(*file, std::nullopt),
                                 file->ReportedGeometry(), ImageFactsOf(*file))});
        return std::shared_ptr<const OpenedTable>(new OpenedTable(std::move(read)));
    } catch (const PartitionError& failure) {
        // Permission is asked after the failure, to tell a refused file from a damaged or missing
        // one.
        throw ReadFailure(failure.what(), MayNotRead(path));
    }
}

CheckedTable OpenedTable::Check(std::optional<Geometry> chosen,
                                const std::vector<int>& trusted) const {
    // Shared, because the plan travels on in ShownPlan and comes back to Repair as the one
    // confirmed.
    auto plan = std::make_shared<const RepairPlan>(
        InspectDisk(state->contents, LibraryGeometry(chosen)), RepairOptionsOf(trusted));
    // Braces evaluate from left to right, so plan is moved away after its last use. Moving it any
    // earlier would leave the other calls a null pointer.
    return {
        ViewOf(state->path, plan->Inspected(), state->contents.image),
        {PlanTextOf(state->path, *plan), PlanRowsOf(*plan), PlanNotesOf(*plan), std::move(plan)}};
}

// Takes no trusted entries: trust alters the plan, not the inspection reported.
std::string OpenedTable::ReportText(std::optional<Geometry> chosen) const {
    std::ostringstream text;
    inspect::PrintInspection(text, state->path,
                             InspectDisk(state->contents, LibraryGeometry(chosen)),
                             state->contents.image);
    return text.str();
}

std::string OpenedTable::ReportJson(std::optional<Geometry> chosen) const {
    std::ostringstream text;
    inspect::PrintJson(text, state->path, InspectDisk(state->contents, LibraryGeometry(chosen)),
                       state->contents.image);
    return text.str();
}

// Both sides use the inferred geometry, so the user's choice cannot make equal tables differ. The
// report is also given the path, so compare tables opened under the same one.
bool OpenedTable::ReadsAlike(const OpenedTable& other) const {
    // The JSON report says everything read: each entry's bytes and each boot record's fields.
    return ReportJson(std::nullopt) == other.ReportJson(std::nullopt);
}

// Three stages, each with its own failure text: plan and prepare, save the backup, write. The
// order matters: no table sector is written until the backup is saved, so failures of the first
// two stages can say that nothing was written.
RepairOutcome OpenedTable::Repair(std::optional<Geometry> chosen, const std::vector<int>& trusted,
                                  const ShownPlan& confirmed, const std::string& backupPath) const {
    const std::string& path = state->path;
    std::unique_ptr<RepairSequence> repair;
    std::size_t sectors = 0;
    try {
        repair = std::make_unique<RepairSequence>(path, Access::ReadWrite);
        repair->Plan({std::nullopt, LibraryGeometry(chosen)}, RepairOptionsOf(trusted));
        // The plan made just now from the file is held against the one the user confirmed.
        if (const std::optional<RefusedRepair> refusal = repair->Refusal(confirmed.plan.get())) {
            // Thrown to the handler just below, so a refusal gets the path and the "nothing
            // written" ending like a library error.
            throw PartitionError(RefusalReason(*refusal));
        }
        sectors = repair->PrepareBackup().sectors.size();
    } catch (const PartitionError& failure) {
        throw WriteFailure(path + ": " + NothingWritten(failure.what()));
    }
    // The user chose the name, so a file there is refused rather than numbered around.
    try {
        repair->SaveBackup(backupPath, TakenName::Refuse);
    } catch (const PartitionError& failure) {
        // With "/tmp/a.bak" the last slash is at 4 and the folder is "/tmp/". Without a slash npos
        // + 1 wraps to 0, the folder is empty, and "." stands for it.
        const std::string folder = backupPath.substr(0, backupPath.find_last_of('/') + 1);
        // Creating a file takes both write and search permission on its folder. When these are
        // there, the cause lies elsewhere and the library's own reason is shown.
        if (::access(folder.empty() ? "." : folder.c_str(), W_OK | X_OK) != 0) {
            throw WriteFailure(QCoreApplication::translate(
                                   "TableAccess", "%1: cannot be created: this folder may not be "
                                                  "written; choose another place for the backup; "
                                                  "nothing written")
                                   .arg(Quoted(backupPath))
                                   .toStdString());
        }
        throw WriteFailure(QCoreApplication::translate("TableAccess", "%1: %2; nothing written")
                               .arg(Quoted(backupPath), Quoted(failure.what()))
                               .toStdString());
    }
    try {
        repair->Write();
    } catch (const PartitionError& failure) {
        // The true at the end sets backupSaved, by which Document keeps the backup for the undo.
        // Passing the texts to one arg() call matters: chained calls would replace a "%2" that is
        // part of a file name.
        throw WriteFailure(
            QCoreApplication::translate("TableAccess",
                                        "%1: %2; \"Undo Repair\" with %3 puts back what was there")
                .arg(Quoted(path), Quoted(failure.what()), Quoted(backupPath))
                .toStdString(),
            true);
    }
    return {sectors, backupPath};
}

// The name is a proposal: if a file turns up there before the repair, SaveBackup refuses it.
std::string FreeDefaultBackupPath(const std::string& target, const std::string& folder) {
    return FreeBackupPath(DefaultBackupPath(target, folder));
}

// Loads the whole backup to count, so a file that does not load as one fails here already.
std::size_t SectorsInBackup(const std::string& backupPath) {
    try {
        return LoadBackupFile(backupPath).sectors.size();
    } catch (const PartitionError& failure) {
        throw WriteFailure(backupPath + ": " + failure.what());
    }
}

std::size_t RestoreFromBackup(const std::string& path, const std::string& backupPath) {
    Backup backup;
    try {
        // Loaded before the target is opened for writing, so an unreadable backup leaves the
        // target alone. The two handlers differ in the file they name: the backup here, the target
        // below.
        backup = LoadBackupFile(backupPath);
    } catch (const PartitionError& failure) {
        throw WriteFailure(backupPath + ": " + failure.what());
    }
    try {
        // The image opened here is a temporary and is released when the statement ends, before the
        // caller reads the file again.
        RestoreBackup(*DiskImage::Open(path, Access::ReadWrite), backup);
    } catch (const PartitionError& failure) {
        throw WriteFailure(path + ": " + failure.what());
    }
    return backup.sectors.size();
}

} // namespace vexmar::inspector
