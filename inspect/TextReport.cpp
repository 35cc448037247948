/*
 * Prints an inspection, or a repair plan, as text for a person to read. The report gives the disk,
 * its geometry and the entry table, then the explanations as notes, collected first so that the
 * blank line before them appears only if there are some. The plan starts from the same geometry
 * lines and then lists changes to CHS fields and boot records in one aligned block. Both stop
 * early for disks where their later parts have nothing to say. The problem and image texts are
 * separate functions that return strings and print nothing themselves.
 */
#include "TextReport.h"

#include "AlignedTable.h"
#include "BootText.h"
#include "Describe.h"
#include "EntryTable.h"
#include "TranslationText.h"

#include <algorithm>
#include <span>

namespace vexmar::inspect {
namespace {

// Names one CHS field of an entry, the same way in the notes and in the plan. Each role other than
// Link is named as Primary, so a logical partition gets the wording of a primary one.
std::string FieldName(const EntryReport& report, bool last) {
    const EntryRole role =
        report.entry.role == EntryRole::Link ? EntryRole::Link : EntryRole::Primary;
    return EntryName(report.entry.number, role) + (last ? ", last" : ", first");
}

// "; 32/63: LBA-assisted translation of a 1000 MiB disk", or nothing.
std::string PresentedBySuffix(const GeometryChoice& choice, const DiskGeometry& geometry,
                              std::uint64_t sectors) {
    // The separator is added only to a text that has something in it, so callers can append the
    // result without a test.
    const std::string text = PresentedByText(choice, geometry, sectors);
    return text.empty() ? text : "; " + text;
}

// Prints the geometry in use and then, separately, what the stored tuples suggest. The two can
// differ, for instance when the geometry was given on the command line.
void PrintGeometry(std::ostream& out, const GeometryChoice& choice, std::uint64_t sectors) {
    out << "Geometry: " << choice.geometry.heads << " heads, " << choice.geometry.sectors
        << " sectors per track (" << SourceText(choice.source, "given on the command line");
    if (choice.BootRecordsDisagree()) {
        out << "; the boot records disagree: " << StoredGeometriesText(choice.bootGeometries);
    }
    out << ")" << PresentedBySuffix(choice, choice.geometry, sectors) << "\n";
    // The table's own geometry is named where it is not the one in use.
    const std::optional<DiskGeometry> table = choice.TableGeometry();
    const std::string tableSuffix = table && *table != choice.geometry
                                        ? PresentedBySuffix(choice, *table, sectors)
                                        : std::string();
    const std::string counted = std::to_string(choice.fitted) + " of the " +
                                std::to_string(choice.pairs) + " stored CHS tuples";
    // The order of these cases matters. With no tuples at all, 2 * 0 <= 0 would hold in the third
    // case, so the empty table is dealt with first, and the missing candidates before their list
    // is printed.
    if (choice.pairs == 0) {
        out << "Inferred: nothing; the table stores no CHS tuple to infer from\n";
    } else if (choice.candidates.empty()) {
        out << "Inferred: nothing; no geometry fits any of the " << choice.pairs
            << " stored CHS tuples\n";
    } else if (2 * choice.fitted <= choice.pairs) {
        // A geometry has to fit more than half of the tuples to be called inferred: 3 of 6 is
        // nothing certain, since 6 <= 6, while 4 of 6 goes on to the cases below.
        out << "Inferred: nothing certain; the best, " << CandidatesText(choice.candidates)
            << ", fit only " << counted << "\n";
    } else if (choice.namedByNone) {
        out << "Inferred: nothing; " << GenericMarkersText(choice) << "\n";
    } else if (choice.PairsDisagree()) {
        // More than half fit but not all, so the count is printed. The last case is left with
        // tuples that agree, and names just their total.
        out << "Inferred: " << CandidatesText(choice.candidates) << " (heads/sectors fitting "
            << counted << "; no geometry fits them all)" << tableSuffix << "\n";
    } else {
        out << "Inferred: " << CandidatesText(choice.candidates) << " (heads/sectors fitting all "
            << choice.pairs << " stored CHS tuples)" << tableSuffix << "\n";
    }
    if (choice.image) {
        out << "Image: " << ImageGeometryText(choice) << "\n";
    }
}

// Dereferences the suspicion, so callers test for one first.
std::string SuspicionLine(const EntryReport& report) {
    return EntryName(report.entry.number, report.entry.role) + ": " +
           SuspicionText(*report.suspicion, report.entry);
}

// Joins the bytes with single spaces and none at either end; no bytes give an empty text.
std::string HexBytes(const Bytes& bytes) {
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (!text.empty()) {
            text += ' ';
        }
        text += HexByte(byte);
    }
    return text;
}

// Which copies the repair changes: FAT12 and FAT16 keep no backup.
std::string CopiesText(const BootRecord& record) {
    // No backup and an unreadable one both give an empty text, so the plan line then ends after
    // its fields. The other states say where the change goes.
    switch (record.backupState) {
    case BackupState::Same:
    case BackupState::Differs:
        return ", in the main copy and the backup";
    case BackupState::NotCopy:
        return ", in the main copy alone: " + BootProblemText(record, BootProblem::BackupNotCopy);
    case BackupState::None:
    case BackupState::Unreadable:
        break;
    }
    return {};
}

// What changes in a boot record, field by field, then byte by byte; or why nothing does.
template <typename Sink>
void AddBootPlanRows(Sink& rows, const EntryReport& report, const BootRepair& repair) {
    // The report must have a boot record check, as it is dereferenced without a test.
    const BootRecord& record = report.boot->record;
    const std::string volume = "partition " + std::to_string(report.entry.number) + " boot record";
    std::string fields;
    for (const BootField field : repair.fields) {
        // Each field to repair must be among those checked, since the result of Find is
        // dereferenced. A stored 63 where 2048 is expected reads "63 -> 2048" after the field's
        // name.
        const BootFieldCheck& check = *report.boot->Find(field);
        fields += (fields.empty() ? "" : ", ") + BootFieldText(record, field) + " " +
                  std::to_string(check.stored) + " -> " + std::to_string(check.expected);
    }
    // A refused repair gives its reason in place of the byte changes. The fields that are wrong
    // still come first, if there are any, so the reader sees what stays as it is.
    if (repair.refusal) {
        rows.Line("  " + volume + ": " + (fields.empty() ? "" : fields + ": ") +
                  "not repaired: " + RefusalText(*repair.refusal));
        return;
    }
    rows.Line("  " + volume + ": " + fields + CopiesText(record));
    for (const ByteChange& change : repair.changes) {
        // These seven columns match the first seven of the CHS rows in PrintPlan: indent, name,
        // place, offset, old bytes, arrow, new bytes. Changing their number or order in one place
        // puts the two kinds of row out of step.
        rows.Row(Text{""}, Text{volume}, Text{"at byte"}, Text{std::to_string(change.offset) + ":"},
                 Text{HexBytes(change.before)}, Text{"->"}, Text{HexBytes(change.after)});
    }
}

// The problems of a boot record that standard error names too.
void AddBootProblemLines(const EntryReport& report, std::vector<std::string>& lines) {
    // Called for a report whose boot check exists and is not consistent; the check is dereferenced
    // here without a test.
    const std::string partition = "partition " + std::to_string(report.entry.number);
    const std::string boot = partition + " boot record: ";
    const BootRecord& record = report.boot->record;
    for (const BootProblem problem : record.problems) {
        // A shifted start has a sentence of its own that continues "partition 1's ...", while the
        // other problems follow the "boot record:" prefix.
        lines.push_back(problem == BootProblem::StartShifted
                            ? partition + "'s " + ShiftText(record)
                            : boot + BootProblemText(record, problem));
    }
    // An oversized volume is a verdict on a field and is looked up there, apart from the list
    // above. Find may return null, when the record has no such field, so that is tested before the
    // verdict.
    if (const BootFieldCheck* size = report.boot->Find(BootField::TotalSectors);
        size != nullptr && size->verdict == BootVerdict::Larger) {
        lines.push_back(boot + "the volume's " + std::to_string(size->stored) +
                        " sectors are more than the partition's " + std::to_string(size->expected));
    }
}

} // namespace

// The words for a geometry given by the user come from the caller; PrintGeometry passes "given on
// the command line". The other sources have fixed words.
std::string SourceText(GeometrySource source, std::string_view userGiven) {
    switch (source) {
    case GeometrySource::User:
        return std::string(userGiven);
    case GeometrySource::Table:
        return "inferred from the table";
    case GeometrySource::BootRecords:
        return "stored alike in every boot record";
    case GeometrySource::Image:
        return "stored in the image's container";
    case GeometrySource::Device:
        return "reported by the device";
    case GeometrySource::Default:
        return "the default";
    }
    // Reached just for a value outside the enumeration, since each case above returns.
    return {};
}

// Goes entry by entry, the table problems of each before those of its boot record, so the lines
// about one partition stay together.
std::vector<std::string> EntryProblemLines(const Inspection& inspection) {
    std::vector<std::string> lines;
    for (const EntryReport& report : inspection.entries) {
        // An extended partition keeps the words of a partition here.
        const EntryRole role =
            report.entry.role == EntryRole::Link ? EntryRole::Link : EntryRole::Primary;
        for (const EntryProblem& problem : report.problems) {
            lines.push_back(EntryName(report.entry.number, role) + " " +
                            ProblemText(problem, report.entry, inspection.table));
        }
        // Without this test a null check would be dereferenced in AddBootProblemLines.
        if (report.boot && !report.boot->IsConsistent()) {
            AddBootProblemLines(report, lines);
        }
    }
    return lines;
}

std::vector<std::string> IgnoredEntryLines(const PartitionTable& table) {
    std::vector<std::string> lines;
    for (const IgnoredEntry& ignored : table.ignored) {
        lines.push_back(IgnoredEntryText(ignored));
    }
    return lines;
}

// Empty for a raw image. The sector count is passed in because the image facts are not where it is
// taken from.
std::string ImageText(const ImageFacts& image, std::uint64_t sectors) {
    if (image.kind == ContainerKind::Raw) {
        return {};
    }
    return std::string(ContainerName(image.kind)) + ", a virtual disk of " +
           std::to_string(sectors) + " sectors";
}

// Tells two cases apart: a raw image gives an empty text, a container that stores no geometry
// gives "none".
std::string ImageGeometriesText(const ImageFacts& image) {
    if (image.kind == ContainerKind::Raw) {
        return {};
    }
    if (image.geometries.empty()) {
        return "none";
    }
    std::string text;
    for (const ContainerGeometry& stored : image.geometries) {
        // Each geometry reads like "1024/16/63 in its ..." and they are joined by commas. The
        // closing parenthesis text explains the order of the numbers once for the whole list.
        text += (text.empty() ? "" : ", ") + std::to_string(stored.cylinders) + "/" +
                std::to_string(stored.heads) + "/" + std::to_string(stored.sectors) + " in its " +
                stored.where;
    }
    return text + " (cylinders/heads/sectors)";
}

void PrintInspection(std::ostream& out, const std::string& name, const Inspection& inspection,
                     const ImageFacts& image) {
    const PartitionTable& table = inspection.table;
    out << "Disk " << name << ": " << table.sectorCount << " sectors of " << table.sectorSize
        << " bytes\n";
    // What the emulated controller presents stands beside what the table was written at.
    const std::string storedLine =
        image.kind == ContainerKind::Raw
            ? std::string()
            : "Stored by the image: " + ImageGeometriesText(image) + "\n";
    if (image.kind != ContainerKind::Raw) {
        out << "Container: " << ImageText(image, table.sectorCount) << '\n';
    }
    // Returns before the label, geometry and entry table. The stored geometries are printed here
    // because the usual place for them, after the geometry, is not reached.
    if (table.label == Label::Superfloppy) {
        out << storedLine;
        out << "No partition table: the whole disk is one " << BootKindText(table.volume)
            << " volume (a superfloppy), whose boot sector is sector 0; there are no CHS fields "
               "to check.\n";
        return;
    }
    out << "Label: " << LabelName(table.label) << ", identifier " << DiskIdText(table.diskId)
        << '\n';
    // Neither message ends the report: the geometry and the table are still printed after it.
    if (table.label == Label::GptProtective) {
        out << "A GPT protective MBR: CHS is not used there, so there is nothing to check.\n";
    } else if (table.label == Label::Hybrid) {
        out << "Warning: a hybrid MBR (type ee beside other entries). The GPT is what counts; "
               "its CHS fields are checked but never repaired.\n";
    }
    PrintGeometry(out, inspection.geometry, table.sectorCount);
    out << storedLine << '\n';
    PrintEntryTable(out, inspection);
    std::vector<std::string> notes;
    for (const EntryReport& report : inspection.entries) {
        // False comes first, so a note on the first sector precedes the one on the last. Notes are
        // gathered in three groups: field details with suspicions, entry problems, then ignored
        // entries.
        for (const bool last : {false, true}) {
            const ChsCheck& check = last ? report.last : report.first;
            if (!check.NeedsRepair()) {
                continue; // nothing to explain
            }
            // A check can need repair and still have no detail, in which case it gets no note.
            if (std::string detail = CheckDetail(check, inspection.geometry.geometry);
                !detail.empty()) {
                notes.push_back(FieldName(report, last) + ": " + detail);
            }
        }
        if (report.suspicion) {
            notes.push_back(SuspicionLine(report));
        }
    }
    for (const std::string& problem : EntryProblemLines(inspection)) {
        notes.push_back(problem);
    }
    for (const std::string& ignored : IgnoredEntryLines(table)) {
        notes.push_back(ignored);
    }
    if (!notes.empty()) {
        out << '\n';
    }
    for (const std::string& note : notes) {
        out << note << '\n';
    }
    out << '\n'
        << (inspection.IsConsistent() ? "Every entry is consistent."
                                      : "Some entries are not consistent.")
        << '\n';
}

// Only prints; plan and volumes have been worked out by the caller. The entry pointers inside them
// must still be valid, as the names and old values are read through them.
void PrintPlan(std::ostream& out, const std::string& name, const Inspection& inspection,
               const std::vector<FieldChange>& plan, const std::vector<VolumeRepair>& volumes) {
    if (inspection.table.label == Label::Superfloppy) {
        out << "Repair plan for " << name << ":\n  nothing: a superfloppy has no partition table\n";
        return;
    }
    PrintGeometry(out, inspection.geometry, inspection.table.sectorCount);
    out << "Repair plan for " << name << ":\n";
    // Any label but Dos ends here, after the geometry, whatever the plan contains.
    if (inspection.table.label != Label::Dos) {
        out << "  nothing: the CHS fields of a GPT's " << LabelName(inspection.table.label)
            << " MBR are not repaired\n";
        return;
    }
    for (const EntryReport& report : inspection.entries) {
        // Compares addresses, so the plan must point into the entries of this same inspection.
        // Entries of a copy would match nothing, and the suspicion below would be printed even for
        // an entry that is in the plan.
        const auto planned = [&report](const FieldChange& change) {
            return change.entry == &report;
        };
        // Explains why a suspect entry is missing from the plan. One with a planned change is not
        // mentioned here.
        if (report.suspicion && std::none_of(plan.begin(), plan.end(), planned)) {
            out << "  " << SuspicionLine(report) << "\n";
        }
    }
    // Boot record repairs can exist without any CHS change, and so can the reverse; both must be
    // empty for there to be nothing to do.
    if (plan.empty() && volumes.empty()) {
        out << "  nothing to change\n";
        return;
    }
    if (const std::string moved = WholeFitText(inspection.geometry); !moved.empty()) {
        out << "  " << moved << "\n";
    }
    // Fields that disagree with a geometry nothing settles are no plan: under another candidate
    // they are right, and others are wrong.
    const bool settled = plan.empty() || MayWritePlan(inspection, plan);
    // An empty plan counts as settled, so this message is not printed when boot records are all
    // there is to repair.
    if (!settled) {
        out << "  no CHS field planned: " << UncertainGeometryText(inspection.geometry) << "; "
            << plan.size() << (plan.size() == 1 ? " field disagrees" : " fields disagree")
            << " with it; --heads and --sectors name the disk's geometry and settle which fields "
               "are wrong\n";
    }
    // A view of the plan and no copy. If the geometry is not settled it is empty, which drops the
    // CHS rows but leaves the boot record repairs below.
    const std::span<const FieldChange> listed =
        settled ? std::span<const FieldChange>(plan) : std::span<const FieldChange>();
    // Both kinds of change go through one call, so that they are laid out as a single table.
    PrintAligned(out, [listed, &volumes](auto& rows) {
        for (const FieldChange& change : listed) {
            // The plan writes what the check expected over what it found stored.
            const ChsCheck& check = change.last ? change.entry->last : change.entry->first;
            // The empty first column indents the plan.
            rows.Row(Text{""}, Text{FieldName(*change.entry, change.last)}, Text{"CHS at byte"},
                     Text{std::to_string(change.byteOffset) + ":"}, Text{BytesText(change.before)},
                     Text{"->"}, Text{BytesText(change.after)}, Text{"is"},
                     Text{TupleText(check.storedTuple)}, Text{"->"},
                     Text{TupleText(check.expectedTuple)});
        }
        // Each volume's entry must have a boot record check, which AddBootPlanRows dereferences.
        // Refused repairs are listed as well, with their reason.
        for (const VolumeRepair& volume : volumes) {
            AddBootPlanRows(rows, *volume.entry, volume.repair);
        }
    });
}

} // namespace vexmar::inspect
