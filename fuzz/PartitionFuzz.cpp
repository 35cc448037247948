// Any bytes as a disk image of 512-byte sectors. What reads as a table is inspected, with the
// boot record at the start of each partition, and, where the plan repairs anything, repaired
// and restored in memory: the repair must leave every planned CHS field and boot record
// consistent (entries with suspect LBA fields are left alone), the restore must give back the
// image byte for byte, and a second restore must find nothing left to do. A broken invariant
// aborts, which both libFuzzer and the corpus replay report.
#include "BackupFormat.h"
#include "MemorySource.h"
#include "Repair.h"
#include "TableVolumes.h"

#include <cstdlib>

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

vexmar::Inspection InspectWith(vexmar::ByteSource& source, const vexmar::GeometryChoice* given,
                               std::optional<vexmar::DiskGeometry> user) {
    const vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
    std::vector<vexmar::BootRecord> records = vexmar::ReadBootRecords(source, table);
    vexmar::Inspection inspection = vexmar::Inspect(
        table, given != nullptr ? *given
                                : vexmar::ChooseGeometry(table, user, std::nullopt,
                                                         vexmar::BootGeometries(records)));
    vexmar::AddBootChecks(inspection, std::move(records));
    return inspection;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const vexmar::Bytes image(data, data + size);
    vexmar::MemorySource source(image);
    // The last byte chooses whether a relative hidden-sectors count is rewritten too, and whether
    // the user names 255/63, on which anything may be written.
    const std::uint8_t choice = size == 0 ? 0 : data[size - 1];
    const vexmar::BootRepairOptions options{(choice & 1U) != 0, {}};
    const std::optional<vexmar::DiskGeometry> user =
        (choice & 2U) != 0 ? std::optional<vexmar::DiskGeometry>({255, 63}) : std::nullopt;
    vexmar::Inspection inspection;
    try {
        inspection = InspectWith(source, nullptr, user);
    } catch (const vexmar::PartitionError&) {
        return 0;
    }
    const std::vector<vexmar::FieldChange> plan = vexmar::PlanRepair(inspection);
    const std::vector<vexmar::VolumeRepair> volumes = vexmar::PlanBootRepairs(inspection, options);
    const std::vector<vexmar::ByteChange> bootChanges = vexmar::PlannedChanges(volumes);
    if (plan.empty() && bootChanges.empty()) {
        return 0;
    }
    vexmar::Backup backup = vexmar::PrepareBackup(source, plan, 512);
    try {
        vexmar::AddToBackup(source, bootChanges, backup);
    } catch (const vexmar::PartitionError&) {
        return 0; // a boot record sharing bytes with a CHS field: refused, nothing written
    }
    Require(vexmar::ParseBackup(vexmar::FormatBackup(backup)) == backup);
    vexmar::ApplyRepair(source, backup);
    const vexmar::Inspection repaired = InspectWith(source, &inspection.geometry, user);
    Require(repaired.entries.size() == inspection.entries.size());
    for (std::size_t i = 0; i < repaired.entries.size(); ++i) {
        const vexmar::EntryReport& entry = repaired.entries[i];
        if (inspection.table.label == vexmar::Label::Dos && !inspection.entries[i].suspicion) {
            Require(!entry.first.NeedsRepair() && !entry.last.NeedsRepair());
        }
    }
    for (const vexmar::VolumeRepair& volume : volumes) {
        if (volume.repair.refusal) {
            continue;
        }
        const auto index = static_cast<std::size_t>(volume.entry - inspection.entries.data());
        const vexmar::EntryReport& after = repaired.entries[index];
        // A backup that is no copy is left alone, and stays what it was.
        Require(after.boot && after.boot->record.problems == volume.entry->boot->record.problems);
        Require(vexmar::PlanBootRepair(*after.boot, options).fields.empty());
    }
    Require(vexmar::RestoreBackup(source, backup).restored == backup.sectors.size());
    Require(source.Contents() == image);
    Require(vexmar::RestoreBackup(source, backup).alreadyOriginal == backup.sectors.size());
    return 0;
}
