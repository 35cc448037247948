/*
 * Writes an inspection as one JSON document, straight to the stream in key order, with no tree
 * built first. PrintJson lays down the top-level object and its geometry, then hands each entry to
 * PutEntry, which passes the pieces on to the helpers for checks, problems, suspicion and boot
 * record. Most helpers write a value and no key, so the caller must have written the key just
 * before the call. Commas, brackets and indentation are part of the literal strings, so adding,
 * dropping or moving a key means keeping the neighbouring separators in step. PrintJsonError
 * writes a much smaller object in place of the report.
 */
#include "JsonReport.h"

#include "BootText.h"
#include "Describe.h"
#include "JsonOut.h"
#include "TranslationText.h"
#include "TypeNames.h"

namespace vexmar::inspect {
namespace {

// The most characters a check writes but for its detail: its keys and punctuation take 230,
// its eight numbers at most 20 each, its bytes and words 40.
constexpr std::size_t kCheckMost = 512;
// The same for an entry's first fields but for the name of its type.
constexpr std::size_t kEntryHeadMost = 384;
// The same for a boot record's kind, and for each of its fields.
constexpr std::size_t kBootKindMost = 64;
constexpr std::size_t kBootFieldMost = 192;

// The keys of a tuple and of a check, with what lies between them, are written in one piece.
// The run goes by value, so that it stays in registers whether or not this is inlined.
JsonRun PutTupleObject(JsonRun run, const PackedChs& packed, const ChsTuple& chs) {
    // The opening brace, the quote and the first key go out as one literal. The quote that closes
    // the bytes is the first character of the next literal, so the two have to change together.
    run.Raw("{\"bytes\": \"").Formatted(kBytesTextSize, [&packed](char* text) {
        return PutBytes(text, packed);
    });
    run.Raw("\", \"cylinder\": ").Number(chs.cylinder).Raw(", \"head\": ").Number(chs.head);
    run.Raw(", \"sector\": ").Number(chs.sector).Raw("}");
    return run;
}

// Writes one CHS check as an object on a single line. The detail is built before the run starts
// because its length is part of the size the run is given.
void PutCheck(JsonOut& json, const ChsCheck& check, const DiskGeometry& geometry) {
    // Only a check that needs repair has a detail to give.
    const std::string detail = check.NeedsRepair() ? CheckDetail(check, geometry) : std::string();
    // The fixed part adds up to 230 + 8 * 20 + 40 = 430 characters, within the 512 of kCheckMost,
    // and the detail comes on top. A new key or number here has to fit in what is left, or the
    // constant must grow.
    json.Run(kCheckMost + detail.size(), [&](JsonRun& run) {
        run.Raw("{\"lba\": ").Number(check.lba).Raw(", \"stored\": ");
        // PutTupleObject works on its own copy of the run, so the returned one has to be assigned
        // back before anything else is written.
        run = PutTupleObject(run, check.stored, check.storedTuple);
        run.Raw(", \"expected\": ");
        run = PutTupleObject(run, check.expected, check.expectedTuple);
        run.Raw(", \"verdict\": ").Word(VerdictWord(check.verdict));
        // The same test as for the detail above, so the detail and its kind are filled in together
        // or are both empty strings. Both keys are written either way, which keeps the shape of a
        // check constant for a reader.
        if (check.NeedsRepair()) {
            run.Raw(", \"detail\": ").Word(detail);
            run.Raw(", \"detail_kind\": ").Word(CheckDetailKind(check));
        } else {
            run.Raw(", \"detail\": \"\", \"detail_kind\": \"\"");
        }
        run.Raw(", \"stored_lba\": ").Number(check.storedLba).Raw("}");
    });
}

// Writes two arrays over the same problems in the same order: first the bare texts, then objects
// with the kind and its parameters. Item i of one therefore describes the same problem as item i
// of the other. The caller has written the key of the first array; the second key is written here.
void PutProblems(JsonOut& json, const EntryReport& report, const PartitionTable& table) {
    json.Raw("[");
    for (std::size_t i = 0; i < report.problems.size(); ++i) {
        json.Raw(i == 0 ? "" : ", ").Word(ProblemText(report.problems[i], report.entry, table));
    }
    // Closes the array of texts and adds the second key as its sibling in the entry, hence the
    // indentation of an entry's own keys.
    json.Key("],\n      ", "problem_details").Raw("[");
    for (std::size_t i = 0; i < report.problems.size(); ++i) {
        const EntryProblem& problem = report.problems[i];
        json.Raw(i == 0 ? "{" : ", {").Key("kind").Word(ProblemKindName(problem.kind));
        // otherNumber is written under a key that depends on the kind: "with" for an overlap,
        // "from" for logicals that lie outside. For other kinds neither key is present, so a
        // reader has to look at "kind" first.
        if (problem.kind == ProblemKind::Overlaps) {
            json.Key(", ", "with").Number(static_cast<std::uint64_t>(problem.otherNumber));
            json.Key(", ", "with_role").Word(RoleName(problem.otherRole));
        }
        if (problem.kind == ProblemKind::LogicalsOutside) {
            json.Key(", ", "from").Number(static_cast<std::uint64_t>(problem.otherNumber));
        }
        json.Key(", ", "text").Word(ProblemText(problem, report.entry, table)).Raw("}");
    }
    json.Raw("]");
}

// An entry without a suspicion gets null, so the key the caller wrote still has a value. The
// optional is dereferenced after that test and not before.
void PutSuspicion(JsonOut& json, const EntryReport& report) {
    if (!report.suspicion) {
        json.Raw("null");
        return;
    }
    const LbaSuspicion& suspicion = *report.suspicion;
    json.Key("{", "kind").Word(SuspicionKindName(suspicion.kind));
    json.Key(", ", "first_from_chs").Number(suspicion.firstFromChs);
    json.Key(", ", "last_from_chs").Number(suspicion.lastFromChs);
    json.Key(", ", "text").Word(SuspicionText(suspicion, report.entry)).Raw("}");
}

// names(i) gives the i-th of count names.
template <typename Names> void PutNames(JsonOut& json, std::size_t count, const Names& names) {
    // A count of zero gives "[]". The separator goes before each name but the first, so no comma
    // is left at the end.
    json.Raw("[");
    for (std::size_t i = 0; i < count; ++i) {
        json.Raw(i == 0 ? "" : ", ").Word(names(i));
    }
    json.Raw("]");
}

// Writes null for an entry with no boot record check. Otherwise the object is opened inside the
// run below and stays open across several separate writes until the last line of the method closes
// it.
void PutBootRecord(JsonOut& json, const BootRecordCheck* check) {
    if (!check) {
        json.Raw("null");
        return;
    }
    const BootRecord& record = check->record;
    // The room asked for grows with the fields: three fields take 64 + 3 * 192 = 640 characters.
    // Each field becomes a key of its own in the object, named by BootFieldKey for this record,
    // and not an item of an array.
    json.Run(kBootKindMost + check->fields.size() * kBootFieldMost, [&](JsonRun& run) {
        run.Key("{", "kind").Word(BootKindName(record.kind));
        for (const BootFieldCheck& field : check->fields) {
            run.Key(", ", BootFieldKey(record, field.field)).Key("{", "stored");
            run.Number(field.stored).Key(", ", "expected").Number(field.expected);
            run.Key(", ", "verdict").Word(BootVerdictName(field.verdict)).Raw("}");
        }
    });
    // A record with no checked fields gets no "backup" key at all, neither null nor an empty
    // object, and goes straight from its kind to its problems.
    if (!check->fields.empty()) {
        json.Key(", ", "backup").Key("{", "state").Word(BackupStateName(record.backupState));
        json.Key(", ", "offset").Number(record.backupOffset).Key(", ", "differs");
        PutNames(json, record.backupDiffers.size(), [&record](std::size_t i) {
            return BootFieldKey(record, record.backupDiffers[i]);
        });
        json.Raw("}");
    }
    json.Key(", ", "problems");
    PutNames(json, record.problems.size(),
             [&record](std::size_t i) { return BootProblemName(record.problems[i]); });
    json.Key(", ", "start_shift");
    // Unlike "backup", "start_shift" is present whether or not there is a shift, and is null
    // without one.
    if (record.shift) {
        json.Key("{", "sector").Number(record.shift->sector);
        json.Key(", ", "kind").Word(BootKindName(record.shift->kind));
        json.Key(", ", "names").Number(record.shift->named);
        json.Key(", ", "first_holds_backup").Bool(record.shift->firstHoldsBackup);
        json.Key(", ", "text").Word(ShiftText(record)).Raw("}");
    } else {
        json.Raw("null");
    }
    json.Key(", ", "consistent").Bool(check->IsConsistent()).Raw("}");
}

// Writes one item of the "partitions" array. The short leading fields share one run; the checks
// and everything after them vary in length and are written through json. The caller supplies the
// comma and line break between items.
void PutEntry(JsonOut& json, const EntryReport& report, const Inspection& inspection) {
    const DiskGeometry& geometry = inspection.geometry.geometry;
    const TableEntry& entry = report.entry;
    const std::string_view typeName = PartitionTypeName(entry.raw.type);
    json.Run(kEntryHeadMost + typeName.size(), [&](JsonRun& run) {
        const auto field = [&run](std::string_view key) -> JsonRun& {
            return run.Key(",\n      ", key);
        };
        run.Key("    {\n      ", "number").Number(static_cast<std::uint64_t>(entry.number));
        field("role").Word(RoleName(entry.role));
        field("bootable").Bool(entry.raw.IsBootable());
        field("type").Word(HexByte(entry.raw.type));
        field("type_name").Word(typeName);
        field("start").Number(entry.start);
        field("size").Number(entry.count);
        field("end").Number(LastSectorOf(entry.start, entry.count));
        // Writes a key and no value. The first PutCheck below supplies the value, so nothing may
        // be written between the end of this run and that call.
        field("first");
    });
    // The same helper as inside the run, but bound to json, since the run is a parameter of the
    // lambda above and is out of reach here.
    const auto field = [&json](std::string_view key) -> JsonOut& {
        return json.Key(",\n      ", key);
    };
    PutCheck(json, report.first, geometry);
    // field("last") is evaluated as an argument, so the key is on its way out before PutCheck
    // starts on the value. The calls below rely on the same order.
    PutCheck(field("last"), report.last, geometry);
    PutProblems(field("problems"), report, inspection.table);
    PutSuspicion(field("lba_suspect"), report);
    // Passes a plain pointer that the report goes on owning; when it is null, PutBootRecord writes
    // null.
    PutBootRecord(field("boot_record"), report.boot.get());
    json.Raw("\n    }");
}

// Without a geometry stored by the image the value is null. The container's name and the text go
// through Quoted, while the numbers are written as they are stored.
void PutImage(JsonOut& json, const GeometryChoice& geometry) {
    if (!geometry.image) {
        json.Raw("null");
        return;
    }
    const DriveGeometry& stored = geometry.image->geometry;
    json.Key("{", "format").Quoted(geometry.image->container);
    json.Key(", ", "cylinders").Number(stored.cylinders);
    json.Key(", ", "heads").Number(stored.heads);
    json.Key(", ", "sectors").Number(stored.sectors);
    json.Key(", ", "text").Quoted(ImageGeometryText(geometry)).Raw("}");
}

// Each translation gives the geometry it presents under named keys, and the drive geometry it came
// from as a bare list of cylinders, heads and sectors. The sector count serves the descriptive
// text alone.
void PutTranslations(JsonOut& json, const GeometryChoice& geometry, std::uint64_t sectors) {
    json.Raw("[");
    for (std::size_t i = 0; i < geometry.translations.size(); ++i) {
        const PresentedGeometry& translation = geometry.translations[i];
        json.Key(i == 0 ? "{" : ", {", "kind").Word(TranslationName(translation.translation));
        json.Key(", ", "cylinders").Number(translation.presented.cylinders);
        json.Key(", ", "heads").Number(translation.presented.heads);
        json.Key(", ", "sectors").Number(translation.presented.sectors);
        json.Key(", ", "from").Word(TranslatedFromName(translation.from));
        json.Key(", ", "drive");
        // A translation derived from the size has no drive geometry to show, so "drive" is null
        // there and a list of three numbers otherwise.
        if (translation.from == TranslatedFrom::Size) {
            json.Raw("null");
        } else {
            json.Raw("[").Number(translation.drive.cylinders);
            json.Raw(", ").Number(translation.drive.heads);
            json.Raw(", ").Number(translation.drive.sectors).Raw("]");
        }
        json.Key(", ", "text").Quoted(TranslationText(translation, geometry, sectors)).Raw("}");
    }
    json.Raw("]");
}

// The kinds of the translations that present heads and sectors as `geometry`.
void PutTranslatedAs(JsonOut& json, const GeometryChoice& choice,
                     const std::optional<DiskGeometry>& geometry) {
    // With no geometry the list is empty, so the result is "[]" and not null. A reader sees the
    // same when a geometry is given but no translation presents it.
    const std::vector<PresentedGeometry> presenting =
        geometry ? TranslationsPresenting(choice.translations, *geometry)
                 : std::vector<PresentedGeometry>();
    PutNames(json, presenting.size(),
             [&presenting](std::size_t i) { return TranslationName(presenting[i].translation); });
}

} // namespace

// The order of the statements is the order of the keys in the output. Some top-level keys depend
// on the disk: "volume" appears for a superfloppy, "container" and "stored_geometries" for an
// image that is not raw.
void PrintJson(std::ostream& out, const std::string& name, const Inspection& inspection,
               const ImageFacts& image) {
    const PartitionTable& table = inspection.table;
    const GeometryChoice& geometry = inspection.geometry;
    JsonOut json(out);
    json.Key("{\n  ", "device").Quoted(name);
    json.Key(",\n  ", "label").Word(LabelName(table.label));
    if (table.label == Label::Superfloppy) {
        json.Key(",\n  ", "volume").Word(BootKindName(table.volume));
    }
    json.Key(",\n  ", "id").Word(DiskIdText(table.diskId));
    json.Key(",\n  ", "sector_size").Number(table.sectorSize);
    json.Key(",\n  ", "sectors").Number(table.sectorCount);
    if (image.kind != ContainerKind::Raw) {
        json.Key(",\n  ", "container").Word(ContainerName(image.kind));
        json.Key(",\n  ", "stored_geometries").Raw("[");
        for (std::size_t i = 0; i < image.geometries.size(); ++i) {
            const ContainerGeometry& stored = image.geometries[i];
            json.Raw(i == 0 ? "" : ", ").Key("{", "where").Word(stored.where);
            json.Key(", ", "cylinders").Number(stored.cylinders);
            json.Key(", ", "heads").Number(stored.heads);
            json.Key(", ", "sectors").Number(stored.sectors).Raw("}");
        }
        json.Raw("]");
    }
    // Opens the nested geometry object, which stays open until the literal that starts the
    // "consistent" key closes it. Everything between is indented by four spaces.
    json.Key(",\n  ", "geometry").Key("{\n    ", "heads").Number(geometry.geometry.heads);
    json.Key(",\n    ", "sectors").Number(geometry.geometry.sectors);
    json.Key(",\n    ", "source").Word(SourceName(geometry.source));
    json.Key(",\n    ", "pairs").Number(geometry.pairs);
    json.Key(",\n    ", "fitted").Number(geometry.fitted);
    json.Key(",\n    ", "pairs_disagree").Bool(geometry.PairsDisagree());
    // A GPT's protective or hybrid MBR is never written, whatever the geometry.
    json.Key(",\n    ", "warrants_writing")
        .Bool(table.label == Label::Dos && geometry.WarrantsWriting());
    json.Key(",\n    ", "generic_markers_only").Bool(geometry.namedByNone);
    json.Key(",\n    ", "boot_geometries").Raw("[");
    for (std::size_t i = 0; i < geometry.bootGeometries.size(); ++i) {
        const StoredGeometry& stored = geometry.bootGeometries[i];
        json.Raw(i == 0 ? "" : ", ").Key("{", "heads").Number(stored.geometry.heads);
        json.Key(", ", "sectors").Number(stored.geometry.sectors);
        json.Key(", ", "records").Number(stored.records).Raw("}");
    }
    json.Key("],\n    ", "boot_records_disagree").Bool(geometry.BootRecordsDisagree());
    json.Key(",\n    ", "whole_fit");
    // A pair is written as a two-number list, heads then sectors, and its absence as null. The
    // candidates further down use the same order.
    if (geometry.wholeFit) {
        json.Raw("[").Number(geometry.wholeFit->heads);
        json.Raw(", ").Number(geometry.wholeFit->sectors).Raw("]");
    } else {
        json.Raw("null");
    }
    PutImage(json.Key(",\n    ", "image"), geometry);
    PutTranslations(json.Key(",\n    ", "translations"), geometry, table.sectorCount);
    // Called twice: first for the geometry in use, then for the one the table itself suggests. The
    // second may be absent, and its list is then empty.
    PutTranslatedAs(json.Key(",\n    ", "translated_as"), geometry, geometry.geometry);
    PutTranslatedAs(json.Key(",\n    ", "table_translated_as"), geometry, geometry.TableGeometry());
    json.Key(",\n    ", "candidates").Raw("[");
    for (std::size_t i = 0; i < geometry.candidates.size(); ++i) {
        json.Raw(i == 0 ? "[" : ", [").Number(geometry.candidates[i].heads);
        json.Raw(", ").Number(geometry.candidates[i].sectors).Raw("]");
    }
    // This literal ends three things at once: the candidates array, the geometry object and the
    // line. A key added to geometry has to come before it.
    json.Key("]\n  },\n  ", "consistent").Bool(inspection.IsConsistent());
    json.Key(",\n  ", "partitions").Raw("[");
    for (std::size_t i = 0; i < inspection.entries.size(); ++i) {
        json.Raw(i == 0 ? "\n" : ",\n");
        PutEntry(json, inspection.entries[i], inspection);
    }
    // An empty array closes on the same line as "[]". After at least one entry the bracket goes on
    // a line of its own.
    json.Raw(inspection.entries.empty() ? "]" : "\n  ]").Key(",\n  ", "ignored").Raw("[");
    for (std::size_t i = 0; i < table.ignored.size(); ++i) {
        const IgnoredEntry& ignored = table.ignored[i];
        json.Key(i == 0 ? "{" : ", {", "number").Number(static_cast<std::uint64_t>(ignored.number));
        // The slot is counted from zero inside the program and from one in the output, so slot 0
        // is written as 1. The sector of the table it was found in is written unchanged.
        json.Key(", ", "ebr")
            .Number(ignored.tableSector)
            .Key(", ", "slot")
            .Number(ignored.slot + 1);
        json.Key(", ", "type").Word(HexByte(ignored.raw.type));
        json.Key(", ", "start")
            .Number(ignored.raw.start)
            .Key(", ", "size")
            .Number(ignored.raw.count);
        json.Key(", ", "text").Word(IgnoredEntryText(ignored)).Raw("}");
    }
    json.Raw("]\n}\n");
}

// Shares the "device" key with the full report, so a reader can tell the two apart by whether
// "error" is present. A missing name is written as null and not as an empty string.
void PrintJsonError(std::ostream& out, const std::optional<std::string>& name,
                    std::string_view kind, const std::string& text) {
    JsonOut json(out);
    json.Key("{\n  ", "device");
    if (name) {
        json.Quoted(*name);
    } else {
        json.Raw("null");
    }
    json.Key(",\n  ", "error").Key("{", "kind").Word(kind).Key(", ", "text").Quoted(text);
    json.Raw("}\n}\n");
}

} // namespace vexmar::inspect
