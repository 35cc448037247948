#include "JsonReport.h"

#include "BootText.h"
#include "Describe.h"
#include "JsonOut.h"
#include "TypeNames.h"

#include <vector>

namespace vexmar::inspect {
namespace {

// The keys of a tuple and of a check, with what lies between them, are written in one piece.
void PutTupleObject(JsonOut& json, const PackedChs& packed, const ChsTuple& chs) {
    json.Raw("{\"bytes\": \"").Formatted(kBytesTextSize, [&packed](char* text) {
        return PutBytes(text, packed);
    });
    json.Raw("\", \"cylinder\": ").Number(chs.cylinder).Raw(", \"head\": ").Number(chs.head);
    json.Raw(", \"sector\": ").Number(chs.sector).Raw("}");
}

void PutCheck(JsonOut& json, const ChsCheck& check, const DiskGeometry& geometry) {
    json.Raw("{\"lba\": ").Number(check.lba).Raw(", \"stored\": ");
    PutTupleObject(json, check.stored, check.storedTuple);
    json.Raw(", \"expected\": ");
    PutTupleObject(json, check.expected, check.expectedTuple);
    json.Raw(", \"verdict\": ").Quoted(VerdictWord(check.verdict));
    json.Raw(", \"detail\": ").Quoted(CheckDetail(check, geometry));
    json.Raw(", \"detail_kind\": ").Quoted(CheckDetailKind(check));
    json.Raw(", \"stored_lba\": ").Number(check.storedLba).Raw("}");
}

void PutProblems(JsonOut& json, const EntryReport& report, const PartitionTable& table) {
    json.Raw("[");
    for (std::size_t i = 0; i < report.problems.size(); ++i) {
        json.Raw(i == 0 ? "" : ", ").Quoted(ProblemText(report.problems[i], report.entry, table));
    }
    json.Key("],\n      ", "problem_details").Raw("[");
    for (std::size_t i = 0; i < report.problems.size(); ++i) {
        const EntryProblem& problem = report.problems[i];
        json.Raw(i == 0 ? "{" : ", {").Key("kind").Quoted(ProblemKindName(problem.kind));
        if (problem.kind == ProblemKind::Overlaps) {
            json.Key(", ", "with").Number(static_cast<std::uint64_t>(problem.otherNumber));
            json.Key(", ", "with_role").Quoted(RoleName(problem.otherRole));
        }
        json.Key(", ", "text").Quoted(ProblemText(problem, report.entry, table)).Raw("}");
    }
    json.Raw("]");
}

void PutSuspicion(JsonOut& json, const EntryReport& report) {
    if (!report.suspicion) {
        json.Raw("null");
        return;
    }
    const LbaSuspicion& suspicion = *report.suspicion;
    json.Key("{", "kind").Quoted(SuspicionKindName(suspicion.kind));
    json.Key(", ", "first_from_chs").Number(suspicion.firstFromChs);
    json.Key(", ", "last_from_chs").Number(suspicion.lastFromChs);
    json.Key(", ", "text").Quoted(SuspicionText(suspicion, report.entry)).Raw("}");
}

void PutNames(JsonOut& json, const std::vector<std::string>& names) {
    json.Raw("[");
    for (std::size_t i = 0; i < names.size(); ++i) {
        json.Raw(i == 0 ? "" : ", ").Quoted(names[i]);
    }
    json.Raw("]");
}

void PutBootRecord(JsonOut& json, const BootRecordCheck* check) {
    if (!check) {
        json.Raw("null");
        return;
    }
    const BootRecord& record = check->record;
    json.Key("{", "kind").Quoted(BootKindName(record.kind));
    for (const BootFieldCheck& field : check->fields) {
        json.Key(", ", BootFieldKey(record, field.field)).Key("{", "stored");
        json.Number(field.stored).Key(", ", "expected").Number(field.expected);
        json.Key(", ", "verdict").Quoted(BootVerdictName(field.verdict)).Raw("}");
    }
    if (!check->fields.empty()) {
        std::vector<std::string> differs;
        for (const BootField field : record.backupDiffers) {
            differs.push_back(BootFieldKey(record, field));
        }
        json.Key(", ", "backup").Key("{", "state");
        json.Quoted(BackupStateName(record.backupState));
        json.Key(", ", "offset").Number(record.backupOffset).Key(", ", "differs");
        PutNames(json, differs);
        json.Raw("}");
    }
    std::vector<std::string> problems;
    for (const BootProblem problem : record.problems) {
        problems.push_back(BootProblemName(problem));
    }
    json.Key(", ", "problems");
    PutNames(json, problems);
    json.Key(", ", "consistent").Bool(check->IsConsistent()).Raw("}");
}

void PutEntry(JsonOut& json, const EntryReport& report, const Inspection& inspection) {
    const DiskGeometry& geometry = inspection.geometry.geometry;
    const TableEntry& entry = report.entry;
    const auto field = [&json](std::string_view key) -> JsonOut& {
        return json.Key(",\n      ", key);
    };
    json.Key("    {\n      ", "number").Number(static_cast<std::uint64_t>(entry.number));
    field("role").Quoted(RoleName(entry.role));
    field("bootable").Bool(entry.raw.IsBootable());
    field("type").Quoted(HexByte(entry.raw.type));
    field("type_name").Quoted(PartitionTypeName(entry.raw.type));
    field("start").Number(entry.start);
    field("size").Number(entry.count);
    field("end").Number(LastSectorOf(entry.start, entry.count));
    PutCheck(field("first"), report.first, geometry);
    PutCheck(field("last"), report.last, geometry);
    PutProblems(field("problems"), report, inspection.table);
    PutSuspicion(field("lba_suspect"), report);
    PutBootRecord(field("boot_record"), report.boot.get());
    json.Raw("\n    }");
}

} // namespace

void PrintJson(std::ostream& out, const std::string& name, const Inspection& inspection) {
    const PartitionTable& table = inspection.table;
    const GeometryChoice& geometry = inspection.geometry;
    JsonOut json(out);
    json.Key("{\n  ", "device").Quoted(name);
    json.Key(",\n  ", "label").Quoted(LabelName(table.label));
    json.Key(",\n  ", "id").Quoted(DiskIdText(table.diskId));
    json.Key(",\n  ", "sector_size").Number(table.sectorSize);
    json.Key(",\n  ", "sectors").Number(table.sectorCount);
    json.Key(",\n  ", "geometry").Key("{\n    ", "heads").Number(geometry.geometry.heads);
    json.Key(",\n    ", "sectors").Number(geometry.geometry.sectors);
    json.Key(",\n    ", "source").Quoted(SourceName(geometry.source));
    json.Key(",\n    ", "pairs").Number(geometry.pairs);
    json.Key(",\n    ", "fitted").Number(geometry.fitted);
    json.Key(",\n    ", "pairs_disagree").Bool(geometry.PairsDisagree());
    json.Key(",\n    ", "warrants_writing").Bool(geometry.WarrantsWriting());
    json.Key(",\n    ", "candidates").Raw("[");
    for (std::size_t i = 0; i < geometry.candidates.size(); ++i) {
        json.Raw(i == 0 ? "[" : ", [").Number(geometry.candidates[i].heads);
        json.Raw(", ").Number(geometry.candidates[i].sectors).Raw("]");
    }
    json.Key("]\n  },\n  ", "consistent").Bool(inspection.IsConsistent());
    json.Key(",\n  ", "partitions").Raw("[");
    for (std::size_t i = 0; i < inspection.entries.size(); ++i) {
        json.Raw(i == 0 ? "\n" : ",\n");
        PutEntry(json, inspection.entries[i], inspection);
    }
    json.Raw(inspection.entries.empty() ? "]\n" : "\n  ]\n").Raw("}\n");
}

} // namespace vexmar::inspect
