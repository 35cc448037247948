#pragma once
// The readable reports: the inspection as an aligned table, and the repair plan.

#include "Repair.h"
#include "TableVolumes.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vexmar::inspect {

void PrintInspection(std::ostream& out, const std::string& name, const Inspection& inspection);
void PrintPlan(std::ostream& out, const std::string& name, const Inspection& inspection,
               const std::vector<FieldChange>& plan, const std::vector<VolumeRepair>& volumes);
// One line for each problem of a whole entry, for standard error.
std::vector<std::string> EntryProblemLines(const Inspection& inspection);
// One line for each EBR entry that nothing reads, for standard error too.
std::vector<std::string> IgnoredEntryLines(const PartitionTable& table);
// Where the geometry used came from: "inferred from the table", ...; a geometry the user gave is
// given in the words of the program that took it (userGiven: "given on the command line").
std::string SourceText(GeometrySource source, std::string_view userGiven);

} // namespace vexmar::inspect
