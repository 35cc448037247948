/*
 * Runs a repair on one opened target, keeping the reading options, the plan and the backup between
 * steps. Plan must come before Refusal and PrepareBackup, which read the plan, and PrepareBackup
 * before SaveBackup and Write, which use the stored backup.
 */
#include "RepairSequence.h"

namespace vexmar {

RepairSequence::RepairSequence(const std::string& path, Access access)
    : target(DiskImage::Open(path, access)) {}

const RepairPlan& RepairSequence::Plan(const ReadingOptions& readingOptions,
                                       const RepairOptions& options) {
    // Kept so that ReadBack inspects the target with the same options after the write.
    reading = readingOptions;
    plan.emplace(InspectTarget(), options);
    return *plan;
}

std::optional<RefusedRepair> RepairSequence::Refusal(const RepairPlan* confirmed) const {
    const Inspection& inspection = plan->Inspected();
    const auto refused = [&inspection](RepairRefusal kind) {
        return RefusedRepair{kind, inspection.table.label, inspection.geometry};
    };
    // Comes first, so a plan that no longer matches the confirmed one is reported as such whatever
    // its label or geometry.
    if (confirmed != nullptr && !(*confirmed == *plan)) {
        return refused(RepairRefusal::PlanChanged);
    }
    if (inspection.table.label == Label::GptProtective || inspection.table.label == Label::Hybrid) {
        return refused(RepairRefusal::GptLabel);
    }
    // The CHS fields follow the geometry; a boot record's start does not.
    if (!plan->Fields().empty() && !MayWritePlan(inspection, plan->Fields())) {
        return refused(RepairRefusal::UncertainGeometry);
    }
    return std::nullopt;
}

const Backup& RepairSequence::PrepareBackup() {
    const std::uint32_t sectorSize = plan->Inspected().table.sectorSize;
    // The qualifier is needed: inside the class the plain name finds this member function.
    backup = vexmar::PrepareBackup(*target, plan->Fields(), sectorSize);
    AddToBackup(*target, plan->BootChanges(), backup);
    for (const SectorRecord& sector : backup.sectors) {
        if (const auto refusal = target->WhyNotWritable(sector.offset, sector.after.size())) {
            // Emptied before the throw, so that a later SaveBackup or Write cannot use the backup
            // of a refused plan.
            backup = {};
            throw WriteRefused(*refusal);
        }
    }
    return backup;
}

std::string RepairSequence::SaveBackup(const std::string& path, TakenName taken) const {
    return SaveBackupFile(path, backup, taken);
}

void RepairSequence::Write() const {
    ApplyRepair(*target, backup);
}

Inspection RepairSequence::InspectTarget() {
    DiskContents contents = ReadDisk(*target, SectorSizeToRead(*target, reading.sectorSize),
                                     target->ReportedGeometry(), ImageFactsOf(*target));
    // Must be worked out before contents is moved from below; a translation takes precedence over
    // userGeometry.
    const std::optional<DiskGeometry> user =
        reading.translation ? TranslatedGeometry(contents, *reading.translation)
                            : reading.userGeometry;
    return InspectDisk(std::move(contents), user);
}

} // namespace vexmar
