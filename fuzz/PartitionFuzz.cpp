// Any bytes as a disk image of 512-byte sectors. What reads as a table is inspected and, where
// the plan repairs anything, repaired and restored in memory: the repair must leave every field
// consistent, the restore must give back the image byte for byte, and a second restore must
// find nothing left to do. A broken invariant aborts, which both libFuzzer and the corpus replay
// report.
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
    for (const vexmar::EntryReport& entry : InspectWith(source, &inspection.geometry).entries) {
        Require(!entry.first.NeedsRepair() && !entry.last.NeedsRepair());
    }
    Require(vexmar::RestoreBackup(source, backup).restored == backup.sectors.size());
    Require(source.Contents() == image);
    Require(vexmar::RestoreBackup(source, backup).alreadyOriginal == backup.sectors.size());
    return 0;
}
