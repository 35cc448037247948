#pragma once
// The words and figures both reports share.

#include "Inspection.h"

#include <string>

namespace vexmar::inspect {

std::string TupleText(const ChsTuple& chs);
std::string BytesText(const PackedChs& packed);
std::string HexByte(std::uint8_t byte);
std::string DiskIdText(std::uint32_t id);
std::string RoleName(EntryRole role);
std::string LabelName(Label label);
std::string VerdictName(Verdict verdict);
std::string SourceName(GeometrySource source);
std::string GeometryText(const DiskGeometry& geometry);
// "255/63", or runs of heads sharing one sector count: "33-255/63".
std::string CandidatesText(const std::vector<DiskGeometry>& candidates);
std::uint64_t LastSector(const TableEntry& entry);

} // namespace vexmar::inspect
