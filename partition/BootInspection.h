#pragma once
// The boot records of a table's partitions: read once for every primary and logical partition
// (never an extended partition, a link or a GPT's protective entry), checked beside the CHS
// fields, and repaired with them.
//
// The geometry fields are repaired only when the geometry is evidence of its own (the user's,
// the table's, or the one all boot records agree on); a volume whose geometry the device or the
// default alone contradicts is refused with WeakGeometry, and --heads/--sectors settle it.

#include "BootRecordRepair.h"
#include "Inspection.h"

#include <vector>

namespace vexmar {

// One record for each of the table's entries, in their order; those not read are Unknown.
std::vector<BootRecord> ReadBootRecords(ByteSource& source, const PartitionTable& table);

bool HasBootRecord(const TableEntry& entry, Label label);

// Checks each read record against its entry and the inspection's geometry.
void AddBootChecks(Inspection& inspection, std::vector<BootRecord> records);

struct VolumeRepair {
    const EntryReport* entry;
    BootRepair repair;
};

// The volumes with a field to change, refused or not, in the order of the entries.
std::vector<VolumeRepair> PlanBootRepairs(const Inspection& inspection,
                                          const BootRepairOptions& options);

std::vector<ByteChange> PlannedChanges(const std::vector<VolumeRepair>& repairs);

} // namespace vexmar
