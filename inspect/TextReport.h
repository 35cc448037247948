#pragma once
// The readable reports: the inspection as an aligned table, and the repair plan.

#include "BootInspection.h"
#include "Repair.h"

#include <ostream>
#include <string>
#include <vector>

namespace vexmar::inspect {

void PrintInspection(std::ostream& out, const std::string& name, const Inspection& inspection);
void PrintPlan(std::ostream& out, const std::string& name, const Inspection& inspection,
               const std::vector<FieldChange>& plan, const std::vector<VolumeRepair>& volumes);
// One line for each problem of a whole entry, for standard error.
std::vector<std::string> EntryProblemLines(const Inspection& inspection);
// One line for each EBR entry that nothing reads, for standard error too.
std::vector<std::string> IgnoredEntryLines(const PartitionTable& table);

} // namespace vexmar::inspect
