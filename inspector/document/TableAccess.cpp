#include "TableAccess.h"

#include "Describe.h"
#include "JsonReport.h"
#include "RepairSequence.h"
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

RepairOptions RepairOptionsOf(const std::vector<int>& trusted) {
    return {trusted, false};
}

std::string PlanTextOf(const std::string& path, const RepairPlan& plan) {
    std::ostringstream text;
    inspect::PrintPlan(text, path, plan.Inspected(), plan.Fields(), plan.Volumes());
    return text.str();
}

// In the window's words, which name its own controls.
std::string RefusalReason(const RefusedRepair& refusal) {
    switch (refusal.kind) {
    case RepairRefusal::PlanChanged:
        return "has changed since it was read; open it again and repeat";
    case RepairRefusal::UncertainGeometry:
        return "the geometry " + inspect::GeometryText(refusal.geometry.geometry) +
               " is not certain enough to write on; choose the disk's heads and sectors per "
               "track under \"Check against\"";
    case RepairRefusal::GptLabel:
        break;
    }
    return "the CHS fields of a GPT's " + inspect::LabelName(refusal.label) +
           " MBR are never repaired; the GPT's own tools keep them";
}

} // namespace

struct OpenedTable::State {
    std::string path;
    DiskContents contents;
};

bool ShownPlan::ChangesAnything() const {
    return plan && plan->ChangesAnything();
}

OpenedTable::OpenedTable(std::unique_ptr<State> read)
    : state(std::move(read)) {}

OpenedTable::~OpenedTable() = default;

std::shared_ptr<const OpenedTable> OpenedTable::Read(const std::string& path,
                                                     ReadProgress& progress) {
    try {
        const auto file = DiskImage::Open(path, Access::ReadOnly);
        WatchedSource watched(*file, progress);
        auto read = std::make_unique<State>(
            State{path, ReadDisk(watched, SectorSizeToRead(*file, std::nullopt),
                                 file->ReportedGeometry(), ImageFactsOf(*file))});
        return std::shared_ptr<const OpenedTable>(new OpenedTable(std::move(read)));
    } catch (const PartitionError& failure) {
        throw ReadFailure(failure.what(), MayNotRead(path));
    }
}

CheckedTable OpenedTable::Check(std::optional<Geometry> chosen,
                                const std::vector<int>& trusted) const {
    auto plan = std::make_shared<const RepairPlan>(
        InspectDisk(state->contents, LibraryGeometry(chosen)), RepairOptionsOf(trusted));
    return {ViewOf(state->path, plan->Inspected(), state->contents.image),
            {PlanTextOf(state->path, *plan), std::move(plan)}};
}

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

RepairOutcome OpenedTable::Repair(std::optional<Geometry> chosen, const std::vector<int>& trusted,
                                  const ShownPlan& confirmed, const std::string& backupPath) const {
    const std::string& path = state->path;
    std::unique_ptr<RepairSequence> repair;
    std::size_t sectors = 0;
    try {
        repair = std::make_unique<RepairSequence>(path, Access::ReadWrite);
        repair->Plan({std::nullopt, LibraryGeometry(chosen)}, RepairOptionsOf(trusted));
        if (const std::optional<RefusedRepair> refusal = repair->Refusal(confirmed.plan.get())) {
            throw PartitionError(RefusalReason(*refusal));
        }
        sectors = repair->PrepareBackup().sectors.size();
    } catch (const PartitionError& failure) {
        throw WriteFailure(path + ": " + failure.what() + "; nothing written");
    }
    // The user chose the name, so a file there is refused rather than numbered around.
    try {
        repair->SaveBackup(backupPath, TakenName::Refuse);
    } catch (const PartitionError& failure) {
        throw WriteFailure(backupPath + ": " + failure.what());
    }
    try {
        repair->Write();
    } catch (const PartitionError& failure) {
        throw WriteFailure(path + ": " + failure.what() + "; \"Undo repair\" with " + backupPath +
                               " puts back what was there",
                           true);
    }
    return {sectors, backupPath};
}

std::string FreeDefaultBackupPath(const std::string& target, const std::string& folder) {
    return FreeBackupPath(DefaultBackupPath(target, folder));
}

std::size_t RestoreFromBackup(const std::string& path, const std::string& backupPath) {
    Backup backup;
    try {
        backup = LoadBackupFile(backupPath);
    } catch (const PartitionError& failure) {
        throw WriteFailure(backupPath + ": " + failure.what());
    }
    try {
        RestoreBackup(*DiskImage::Open(path, Access::ReadWrite), backup);
    } catch (const PartitionError& failure) {
        throw WriteFailure(path + ": " + failure.what());
    }
    return backup.sectors.size();
}

} // namespace vexmar::inspector
