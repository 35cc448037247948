/*
 * Flattens one library inspection into an InspectionView of strings, numbers and the window's own
 * enums. ViewOf fills the part about the whole disk, then hands each entry report to EntryOf,
 * which has FieldOf convert its first and last CHS fields. The views are aggregates filled by
 * position, so the initializers here must keep the order of the members in TableAccess.h.
 */
#include "TableViews.h"

#include "BootText.h"
#include "Describe.h"
#include "TextReport.h"
#include "TypeNames.h"

namespace vexmar::inspector {
namespace {

Tuple TupleOf(const ChsTuple& chs) {
    return {chs.cylinder, chs.head, chs.sector};
}

// With no default label, a compiler can warn when the library gains a verdict. A value outside the
// list becomes Invalid, which FieldView::IsWrong() counts as wrong rather than letting it pass.
FieldVerdict VerdictOf(Verdict verdict) {
    switch (verdict) {
    case Verdict::Match:
        return FieldVerdict::Match;
    case Verdict::Marker:
        return FieldVerdict::Marker;
    case Verdict::Mismatch:
        return FieldVerdict::Mismatch;
    case Verdict::Invalid:
        return FieldVerdict::Invalid;
    case Verdict::NotUsed:
        return FieldVerdict::NotUsed;
    }
    return FieldVerdict::Invalid;
}

GeometryOrigin OriginOf(GeometrySource source) {
    switch (source) {
    case GeometrySource::User:
        return GeometryOrigin::Chosen;
    case GeometrySource::Table:
        return GeometryOrigin::Table;
    case GeometrySource::BootRecords:
        return GeometryOrigin::BootRecords;
    case GeometrySource::Image:
        return GeometryOrigin::Image;
    case GeometrySource::Device:
        return GeometryOrigin::Device;
    case GeometrySource::Default:
        return GeometryOrigin::Default;
    }
    return GeometryOrigin::Default;
}

// The verdict and both tuples are taken from the check as they are; the geometry serves only to
// word the explanation.
FieldView FieldOf(const ChsCheck& check, const DiskGeometry& geometry) {
    return {check.lba,
            check.stored,
            TupleOf(check.storedTuple),
            check.expected,
            TupleOf(check.expectedTuple),
            VerdictOf(check.verdict),
            inspect::VerdictName(check.verdict),
            inspect::CheckDetail(check, geometry),
            check.storedLba};
}

// The window's words for an entry whose LBA fields are the likelier damage.
std::string SuspicionText(const LbaSuspicion& suspicion) {
    std::string text =
        "has LBA fields that are suspect: " + inspect::SuspicionReason(suspicion.kind);
    // With a value of 2048 the text gains "; its stored first tuple gives sector 2048" before the
    // closing words on the repair; without a value that part is left out.
    if (suspicion.firstFromChs) {
        text += "; its stored first tuple gives sector " + std::to_string(*suspicion.firstFromChs);
    }
    return text + "; a repair leaves its CHS fields as they are";
}

EntryView EntryOf(const EntryReport& report, const DiskGeometry& geometry,
                  const PartitionTable& table) {
    const TableEntry& entry = report.entry;
    std::vector<std::string> problems;
    for (const EntryProblem& problem : report.problems) {
        problems.push_back(inspect::ProblemText(problem, entry, table));
    }
    // The suspicion is listed after the entry's other problems, and the same optional sets the
    // suspect flag below, so the flag and the text cannot disagree.
    if (report.suspicion) {
        problems.push_back(SuspicionText(*report.suspicion));
    }
    // An entry without a checked boot record gets an empty line and a false bootRecordWrong, so
    // false alone does not mean that a boot record was found good.
    return {entry.number,
            entry.role == EntryRole::Link,
            inspect::RoleName(entry.role),
            entry.raw.IsBootable(),
            inspect::HexByte(entry.raw.type),
            std::string(PartitionTypeName(entry.raw.type)),
            entry.start,
            LastSectorOf(entry.start, entry.count),
            entry.count,
            FieldOf(report.first, geometry),
            FieldOf(report.last, geometry),
            std::move(problems),
            report.suspicion.has_value(),
            report.boot ? inspect::BootLine(*report.boot) : std::string(),
            report.boot && !report.boot->IsConsistent()};
}

} // namespace

InspectionView ViewOf(const std::string& path, const Inspection& inspection,
                      const ImageFacts& image) {
    const PartitionTable& table = inspection.table;
    const GeometryChoice& choice = inspection.geometry;
    // The empty braces hold the place of the entries, which the loop below appends. Whether the
    // disk is consistent is the inspection's own answer, not worked out from the views.
    InspectionView view{path,
                        table.sectorCount,
                        table.sectorSize,
                        inspect::LabelName(table.label),
                        inspect::DiskIdText(table.diskId),
                        {{choice.geometry.heads, choice.geometry.sectors},
                         OriginOf(choice.source),
                         inspect::SourceText(choice.source, "chosen here"),
                         inspect::CandidatesText(choice.candidates),
                         choice.pairs,
                         choice.fitted,
                         choice.WarrantsWriting()},
                        {},
                        inspection.IsConsistent(),
                        inspect::ImageText(image, table.sectorCount),
                        inspect::ImageGeometriesText(image)};
    for (const EntryReport& report : inspection.entries) {
        // The geometry passed on is the one shown as used, so the fields' explanations refer to
        // the same heads and sectors as the rest of the view.
        view.entries.push_back(EntryOf(report, choice.geometry, table));
    }
    return view;
}

} // namespace vexmar::inspector
