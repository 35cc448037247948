#include "JsonReport.h"

#include "BootText.h"
#include "Describe.h"
#include "TypeNames.h"

#include <cstdio>

namespace vexmar::inspect {
namespace {

std::string Quoted(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escape[7];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string TupleObject(const PackedChs& packed) {
    const ChsTuple chs = DecodeChs(packed);
    return "{\"bytes\": " + Quoted(BytesText(packed)) +
           ", \"cylinder\": " + std::to_string(chs.cylinder) +
           ", \"head\": " + std::to_string(chs.head) +
           ", \"sector\": " + std::to_string(chs.sector) + "}";
}

std::string CheckObject(const ChsCheck& check) {
    return "{\"lba\": " + std::to_string(check.lba) + ", \"stored\": " + TupleObject(check.stored) +
           ", \"expected\": " + TupleObject(check.expected) +
           ", \"verdict\": " + Quoted(VerdictName(check.verdict)) +
           ", \"detail\": " + Quoted(check.detail) + "}";
}

std::string StringList(const std::vector<std::string>& texts) {
    std::string list = "[";
    for (const std::string& text : texts) {
        list += (list.size() > 1 ? ", " : "") + Quoted(text);
    }
    return list + "]";
}

std::string BootObject(const std::optional<BootRecordCheck>& check) {
    if (!check) {
        return "null";
    }
    const BootRecord& record = check->record;
    std::string object = "{\"kind\": " + Quoted(BootKindName(record.kind));
    for (const BootFieldCheck& field : check->fields) {
        object += ", " + Quoted(BootFieldKey(record, field.field)) +
                  ": {\"stored\": " + std::to_string(field.stored) +
                  ", \"expected\": " + std::to_string(field.expected) +
                  ", \"verdict\": " + Quoted(BootVerdictName(field.verdict)) + "}";
    }
    if (!check->fields.empty()) {
        std::vector<std::string> differs;
        for (const BootField field : record.backupDiffers) {
            differs.push_back(BootFieldKey(record, field));
        }
        object += ", \"backup\": {\"state\": " + Quoted(BackupStateName(record.backupState)) +
                  ", \"offset\": " + std::to_string(record.backupOffset) +
                  ", \"differs\": " + StringList(differs) + "}";
    }
    std::vector<std::string> problems;
    for (const BootProblem problem : record.problems) {
        problems.push_back(BootProblemName(problem));
    }
    return object + ", \"problems\": " + StringList(problems) +
           ", \"consistent\": " + (check->IsConsistent() ? "true" : "false") + "}";
}

void PrintEntry(std::ostream& out, const EntryReport& report) {
    const TableEntry& entry = report.entry;
    out << "    {\n"
        << "      \"number\": " << entry.number << ",\n"
        << "      \"role\": " << Quoted(RoleName(entry.role)) << ",\n"
        << "      \"bootable\": " << (entry.raw.IsBootable() ? "true" : "false") << ",\n"
        << "      \"type\": " << Quoted(HexByte(entry.raw.type)) << ",\n"
        << "      \"type_name\": " << Quoted(PartitionTypeName(entry.raw.type)) << ",\n"
        << "      \"start\": " << entry.start << ",\n"
        << "      \"size\": " << entry.count << ",\n"
        << "      \"end\": " << LastSector(entry) << ",\n"
        << "      \"first\": " << CheckObject(report.first) << ",\n"
        << "      \"last\": " << CheckObject(report.last) << ",\n"
        << "      \"problems\": " << StringList(report.problems) << ",\n"
        << "      \"boot_record\": " << BootObject(report.boot) << "\n"
        << "    }";
}

} // namespace

void PrintJson(std::ostream& out, const std::string& name, const Inspection& inspection) {
    const PartitionTable& table = inspection.table;
    const GeometryChoice& geometry = inspection.geometry;
    out << "{\n"
        << "  \"device\": " << Quoted(name) << ",\n"
        << "  \"label\": " << Quoted(LabelName(table.label)) << ",\n"
        << "  \"id\": " << Quoted(DiskIdText(table.diskId)) << ",\n"
        << "  \"sector_size\": " << table.sectorSize << ",\n"
        << "  \"sectors\": " << table.sectorCount << ",\n"
        << "  \"geometry\": {\n"
        << "    \"heads\": " << geometry.geometry.heads << ",\n"
        << "    \"sectors\": " << geometry.geometry.sectors << ",\n"
        << "    \"source\": " << Quoted(SourceName(geometry.source)) << ",\n"
        << "    \"pairs\": " << geometry.pairs << ",\n"
        << "    \"fitted\": " << geometry.fitted << ",\n"
        << "    \"pairs_disagree\": " << (geometry.PairsDisagree() ? "true" : "false") << ",\n"
        << "    \"candidates\": [";
    for (std::size_t i = 0; i < geometry.candidates.size(); ++i) {
        out << (i == 0 ? "" : ", ") << "[" << geometry.candidates[i].heads << ", "
            << geometry.candidates[i].sectors << "]";
    }
    out << "]\n"
        << "  },\n"
        << "  \"consistent\": " << (inspection.IsConsistent() ? "true" : "false") << ",\n"
        << "  \"partitions\": [";
    for (std::size_t i = 0; i < inspection.entries.size(); ++i) {
        out << (i == 0 ? "\n" : ",\n");
        PrintEntry(out, inspection.entries[i]);
    }
    out << (inspection.entries.empty() ? "]\n" : "\n  ]\n") << "}\n";
}

} // namespace vexmar::inspect
