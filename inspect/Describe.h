#pragma once
// The words and figures both reports share: the library's results are data, and this is where
// they become English.

#include "FieldText.h"
#include "Inspection.h"

#include <string>
#include <string_view>

namespace vexmar::inspect {

std::string RoleName(EntryRole role);
std::string LabelName(Label label);
std::string VerdictName(Verdict verdict);
// The same without a string, for the reports' hundreds of thousands of cells.
std::string_view VerdictWord(Verdict verdict);
std::string SourceName(GeometrySource source);
std::string GeometryText(const DiskGeometry& geometry);
// "255/63", or runs of heads sharing one sector count: "33-255/63"; past `runs` runs, how many
// geometries are left.
std::string CandidatesText(const std::vector<DiskGeometry>& candidates, std::size_t runs = 8);
// "2 store 240/63, 1 stores 255/63".
std::string StoredGeometriesText(const std::vector<StoredGeometry>& stored);
// That the tuples the first candidate explains are generic markers alone, and what they fit.
std::string GenericMarkersText(const GeometryChoice& choice);
// What leaves the choice's geometry in doubt: what the table's tuples fit, and the boot records
// when they disagree.
std::string GeometryDoubtText(const GeometryChoice& choice);
// "the geometry 255/63 is not certain enough to write on (...)", with its doubt.
std::string UncertainGeometryText(const GeometryChoice& choice);
// Beside the user's geometry: "the table fits 64/32 wholly; this plan moves it to 255/63".
std::string WholeFitText(const GeometryChoice& choice);
// "partition 5", "extended partition 2", "the link in the EBR of partition 5".
std::string EntryName(int number, EntryRole role);

// Why a check's verdict is Mismatch or Invalid; empty for the others.
std::string CheckDetail(const ChsCheck& check, const DiskGeometry& geometry);
// "mismatch", "invalid-sector-zero", ...; empty when there is nothing to explain.
std::string_view CheckDetailKind(const ChsCheck& check);

std::string ProblemText(const EntryProblem& problem, const TableEntry& entry,
                        const PartitionTable& table);
std::string_view ProblemKindName(ProblemKind kind);

std::string SuspicionText(const LbaSuspicion& suspicion, const TableEntry& entry);
// Why the LBA fields look damaged, in a few words.
std::string SuspicionReason(SuspicionKind kind);
std::string_view SuspicionKindName(SuspicionKind kind);

// "the EBR of partition 5, at sector 43008, holds a second entry of type 0b, ...: ignored, ...".
std::string IgnoredEntryText(const IgnoredEntry& ignored);

} // namespace vexmar::inspect
