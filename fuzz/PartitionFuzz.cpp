// Any bytes as a disk image of 512-byte sectors. What reads as a table is inspected and, where
// the plan repairs anything, repaired and restored in memory: the repair must leave every field
// consistent but those of entries with suspect LBA fields, the restore must give back the image
// byte for byte, and a second restore must find nothing left to do. A broken invariant aborts,
// which both libFuzzer and the corpus replay report.
#include "BackupFormat.h"
#include "MemorySource.h"
#include "Repair.h"

#include <cstdlib>

namespace {

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

vexmar::Inspection InspectWith(vexmar::ByteSource& source, const vexmar::GeometryChoice* given) {
    const vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
    return vexmar::Inspect(table, given != nullptr
                                      ? *given
                                      : vexmar::ChooseGeometry(table, std::nullopt, std::nullopt));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const vexmar::Bytes image(data, data + size);
    vexmar::MemorySource source(image);
    vexmar::Inspection inspection;
    try {
        inspection = InspectWith(source, nullptr);
    } catch (const vexmar::PartitionError&) {
        return 0;
    }
    const std::vector<vexmar::FieldChange> plan = vexmar::PlanRepair(inspection);
    if (plan.empty()) {
        return 0;
    }
    const vexmar::Backup backup = vexmar::PrepareBackup(source, plan, 512);
    Require(vexmar::ParseBackup(vexmar::FormatBackup(backup)) == backup);
    vexmar::ApplyRepair(source, backup);
    // Entries whose LBA fields are suspect are left alone; all others are repaired whole. Only
    // CHS fields change, so the table reads back with the same entries in the same order.
    const vexmar::Inspection repaired = InspectWith(source, &inspection.geometry);
    Require(repaired.entries.size() == inspection.entries.size());
    for (std::size_t i = 0; i < repaired.entries.size(); ++i) {
        const vexmar::EntryReport& entry = repaired.entries[i];
        Require(inspection.entries[i].suspicion ||
                (!entry.first.NeedsRepair() && !entry.last.NeedsRepair()));
    }
    Require(vexmar::RestoreBackup(source, backup).restored == backup.sectors.size());
    Require(source.Contents() == image);
    Require(vexmar::RestoreBackup(source, backup).alreadyOriginal == backup.sectors.size());
    return 0;
}
