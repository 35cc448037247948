#pragma once
// The boot records of a table's partitions: read once for every primary and logical partition
// (never an extended partition, a link or a GPT's protective entry), checked beside the CHS
// fields, and repaired with them.
//
// The geometry fields are repaired only on a geometry that warrants writing (GeometryChoice.h);
// otherwise the volume is refused with WeakGeometry, and --heads/--sectors settle it. The start
// is the entry's, so a volume whose entry has a problem of its own or looks damaged in its LBA
// fields is refused with EntryInDoubt, unless the user trusts that entry's LBA fields.
// A volume whose bytes to change share a sector with the MBR or an EBR is refused with
// HoldsTable: its boot region and the chain cannot both be what they claim.
// Reading also looks for the volume's main boot record near an entry's start where the first
// sector holds none or a backup copy (StartShift.h); a volume found there is refused.

#include "BootRecordRepair.h"
#include "Inspection.h"

#include <vector>

namespace vexmar {

// One record for each of the table's entries that has one (HasBootRecord), in their order: a
// long chain's links take no room.
std::vector<BootRecord> ReadBootRecords(ByteSource& source, const PartitionTable& table);

bool HasBootRecord(const TableEntry& entry, Label label);

// Checks each record ReadBootRecords read against its entry and the inspection's geometry.
void AddBootChecks(Inspection& inspection, std::vector<BootRecord> records);

struct VolumeRepair {
    const EntryReport* entry;
    BootRepair repair;
};

// The volumes with a field to change, refused or not, and those refused with none to name (absurd
// fields, a region cut off), in the order of the entries; none on a GPT's protective or hybrid
// MBR.
std::vector<VolumeRepair> PlanBootRepairs(const Inspection& inspection,
                                          const BootRepairOptions& options);

std::vector<ByteChange> PlannedChanges(const std::vector<VolumeRepair>& repairs);

} // namespace vexmar
