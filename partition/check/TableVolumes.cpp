// Reading, checking and planning the boot records of a whole table.
#include "TableVolumes.h"

#include "StartShift.h"

#include <algorithm>
#include <memory>

namespace vexmar {
namespace {

// Widens each change to whole sectors and looks for a table sector among them by binary search, so
// tableOffsets must be sorted and hold sector starts. With 512-byte sectors, 4 bytes at 1022 span
// the sectors at 512 and 1024, and a table at 1024 is met.
bool TouchesTable(const BootRepair& repair, const std::vector<std::uint64_t>& tableOffsets,
                  std::uint32_t sectorSize) {
    return std::any_of(repair.changes.begin(), repair.changes.end(), [&](const ByteChange& c) {
        const std::uint64_t first = c.offset / sectorSize * sectorSize;
        const std::uint64_t last = (c.offset + c.after.size() - 1) / sectorSize * sectorSize;
        const auto found = std::lower_bound(tableOffsets.begin(), tableOffsets.end(), first);
        return found != tableOffsets.end() && *found <= last;
    });
}

// Looks at the fields named in the repair, not at its bytes; a repair that names neither of these
// two can go ahead on a weak geometry.
bool ChangesGeometry(const BootRepair& repair) {
    for (const BootField field : repair.fields) {
        if (field == BootField::SectorsPerTrack || field == BootField::Heads) {
            return true;
        }
    }
    return false;
}

} // namespace

// ReadBootRecords and AddBootChecks both ask this same question, which keeps the records in step
// with the entries.
bool HasBootRecord(const TableEntry& entry, Label label) {
    return (entry.role == EntryRole::Primary || entry.role == EntryRole::Logical) &&
           entry.count != 0 && entry.raw.type != kProtectiveType && label != Label::GptProtective;
}

std::vector<BootRecord> ReadBootRecords(ByteSource& source, const PartitionTable& table) {
    const auto hasRecord = [&table](const TableEntry& entry) {
        return HasBootRecord(entry, table.label);
    };
    std::vector<BootRecord> records;
    records.reserve(static_cast<std::size_t>(
        std::count_if(table.entries.begin(), table.entries.end(), hasRecord)));
    for (const TableEntry& entry : table.entries) {
        if (hasRecord(entry)) {
            BootRecord& record = records.emplace_back(
                ReadBootRecord(source, entry.start * table.sectorSize, table.sectorSize));
            // The search is given the record just read at the entry's own start, so it has to
            // follow that read.
            record.shift = FindStartShift(source, table, entry, record);
            if (record.shift) {
                record.problems.push_back(BootProblem::StartShifted);
            }
        }
    }
    return records;
}

// Pairs records with entries by order alone, so the records must come from this same table, with
// its entries unchanged since.
void AddBootChecks(Inspection& inspection, std::vector<BootRecord> records) {
    const PartitionTable& table = inspection.table;
    // Room for every check at once: the reports point into the block, which never moves.
    const auto checks = std::make_shared<std::vector<BootRecordCheck>>();
    // At most one check is pushed per record, so this capacity suffices; a reallocation would
    // leave the pointers handed out below dangling.
    checks->reserve(records.size());
    auto record = records.begin();
    for (EntryReport& report : inspection.entries) {
        if (record != records.end() && HasBootRecord(report.entry, table.label)) {
            checks->push_back(CheckBootRecord(std::move(*record++), report.entry, table.sectorSize,
                                              inspection.geometry.geometry));
            // The pointer names one check but shares ownership of the whole block, which lives as
            // long as some report still refers to it.
            report.boot = std::shared_ptr<const BootRecordCheck>(checks, &checks->back());
        }
    }
}

// The first refusal to apply is kept: the one PlanBootRepair gave, then a doubtful entry, a weak
// geometry, a shared table sector. The results point into inspection.entries, so the inspection
// must outlive them.
std::vector<VolumeRepair> PlanBootRepairs(const Inspection& inspection,
                                          const BootRepairOptions& options) {
    std::vector<VolumeRepair> repairs;
    if (inspection.table.label != Label::Dos) {
        return repairs; // a GPT's partitions belong to the GPT's tools
    }
    const bool strongGeometry = inspection.geometry.WarrantsWriting();
    const std::uint32_t sectorSize = inspection.table.sectorSize;
    // Offset 0 is the MBR's sector; offsets that repeat do the search no harm.
    std::vector<std::uint64_t> tableOffsets{0};
    for (const TableEntry& entry : inspection.table.entries) {
        tableOffsets.push_back(entry.tableSector * sectorSize);
    }
    std::sort(tableOffsets.begin(), tableOffsets.end());
    for (const EntryReport& report : inspection.entries) {
        if (!report.boot) {
            continue;
        }
        BootRepair repair = PlanBootRepair(*report.boot, options);
        // A refusal with no fields is kept, so that its reason can be reported.
        if (repair.fields.empty() && !repair.refusal) {
            continue;
        }
        // Trust waives only the doubt about the entry; the geometry and table tests below still
        // run.
        const bool trusted = std::find(options.trustedLba.begin(), options.trustedLba.end(),
                                       report.entry.number) != options.trustedLba.end();
        if (!repair.refusal && !trusted && (!report.problems.empty() || report.suspicion)) {
            repair.refusal = BootRepairRefusal::EntryInDoubt;
        } else if (!repair.refusal && !strongGeometry && ChangesGeometry(repair)) {
            repair.refusal = BootRepairRefusal::WeakGeometry;
        } else if (!repair.refusal && TouchesTable(repair, tableOffsets, sectorSize)) {
            repair.refusal = BootRepairRefusal::HoldsTable;
        }
        // The fields stay for the report, but with no changes left PlannedChanges takes nothing
        // from a refused volume.
        if (repair.refusal) {
            repair.changes.clear();
        }
        repairs.push_back({&report, std::move(repair)});
    }
    return repairs;
}

// Does not look at refusals itself: it relies on PlanBootRepairs having emptied their changes.
std::vector<ByteChange> PlannedChanges(const std::vector<VolumeRepair>& repairs) {
    std::vector<ByteChange> changes;
    for (const VolumeRepair& volume : repairs) {
        changes.insert(changes.end(), volume.repair.changes.begin(), volume.repair.changes.end());
    }
    return changes;
}

} // namespace vexmar
