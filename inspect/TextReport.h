#pragma once
// The readable reports: the inspection as an aligned table, and the repair plan.

#include "DiskInspection.h"
#include "Repair.h"
#include "TableVolumes.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace vexmar::inspect {

void PrintInspection(std::ostream& out, const std::string& name, const Inspection& inspection,
                     const ImageFacts& image = {});
// "VHD (dynamic), a virtual disk of 204800 sectors"; empty for a raw disk.
std::string ImageText(const ImageFacts& image, std::uint64_t sectors);
// "1004/12/17 in its VHD footer (cylinders/heads/sectors)", "none"; empty for a raw disk.
std::string ImageGeometriesText(const ImageFacts& image);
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
