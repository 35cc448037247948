#include "JsonReport.h"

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

std::string TupleObject(const PackedChs& packed, const ChsTuple& chs) {
    return "{\"bytes\": " + Quoted(BytesText(packed)) +
           ", \"cylinder\": " + std::to_string(chs.cylinder) +
           ", \"head\": " + std::to_string(chs.head) +
           ", \"sector\": " + std::to_string(chs.sector) + "}";
}

std::string OptionalNumber(const std::optional<std::uint64_t>& number) {
    return number ? std::to_string(*number) : "null";
}

std::string CheckObject(const ChsCheck& check, const DiskGeometry& geometry) {
    return "{\"lba\": " + std::to_string(check.lba) +
           ", \"stored\": " + TupleObject(check.stored, check.storedTuple) +
           ", \"expected\": " + TupleObject(check.expected, check.expectedTuple) +
           ", \"verdict\": " + Quoted(VerdictName(check.verdict)) +
           ", \"detail\": " + Quoted(CheckDetail(check, geometry)) +
           ", \"detail_kind\": " + Quoted(CheckDetailKind(check)) +
           ", \"stored_lba\": " + OptionalNumber(check.storedLba) + "}";
}

std::string ProblemObject(const EntryProblem& problem, const TableEntry& entry,
                          const PartitionTable& table) {
    std::string object = "{\"kind\": " + Quoted(ProblemKindName(problem.kind));
    if (problem.kind == ProblemKind::Overlaps) {
        object += ", \"with\": " + std::to_string(problem.otherNumber) +
                  ", \"with_role\": " + Quoted(RoleName(problem.otherRole));
    }
    return object + ", \"text\": " + Quoted(ProblemText(problem, entry, table)) + "}";
}

std::string SuspicionObject(const EntryReport& report) {
    if (!report.suspicion) {
        return "null";
    }
    const LbaSuspicion& suspicion = *report.suspicion;
    return "{\"kind\": " + Quoted(SuspicionKindName(suspicion.kind)) +
           ", \"first_from_chs\": " + OptionalNumber(suspicion.firstFromChs) +
           ", \"last_from_chs\": " + OptionalNumber(suspicion.lastFromChs) +
           ", \"text\": " + Quoted(SuspicionText(suspicion, report.entry)) + "}";
}

template <typename Item, typename Show>
std::string List(const std::vector<Item>& items, Show show) {
    std::string list = "[";
    for (const Item& item : items) {
        list += (list.size() > 1 ? ", " : "") + show(item);
    }
    return list + "]";
}

void PrintEntry(std::ostream& out, const EntryReport& report, const Inspection& inspection) {
    const DiskGeometry& geometry = inspection.geometry.geometry;
    const auto problemText = [&](const EntryProblem& problem) {
        return Quoted(ProblemText(problem, report.entry, inspection.table));
    };
    const auto problemObject = [&](const EntryProblem& problem) {
        return ProblemObject(problem, report.entry, inspection.table);
    };
    const TableEntry& entry = report.entry;
    out << "    {\n"
        << "      \"number\": " << entry.number << ",\n"
        << "      \"role\": " << Quoted(RoleName(entry.role)) << ",\n"
        << "      \"bootable\": " << (entry.raw.IsBootable() ? "true" : "false") << ",\n"
        << "      \"type\": " << Quoted(HexByte(entry.raw.type)) << ",\n"
        << "      \"type_name\": " << Quoted(PartitionTypeName(entry.raw.type)) << ",\n"
        << "      \"start\": " << entry.start << ",\n"
        << "      \"size\": " << entry.count << ",\n"
        << "      \"end\": " << LastSectorOf(entry.start, entry.count) << ",\n"
        << "      \"first\": " << CheckObject(report.first, geometry) << ",\n"
        << "      \"last\": " << CheckObject(report.last, geometry) << ",\n"
        << "      \"problems\": " << List(report.problems, problemText) << ",\n"
        << "      \"problem_details\": " << List(report.problems, problemObject) << ",\n"
        << "      \"lba_suspect\": " << SuspicionObject(report) << "\n"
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
        << "    \"warrants_writing\": " << (geometry.WarrantsWriting() ? "true" : "false") << ",\n"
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
        PrintEntry(out, inspection.entries[i], inspection);
    }
    out << (inspection.entries.empty() ? "]\n" : "\n  ]\n") << "}\n";
}

} // namespace vexmar::inspect
