#include "Describe.h"

#include <cstdio>

namespace vexmar::inspect {

std::string TupleText(const ChsTuple& chs) {
    return std::to_string(chs.cylinder) + "/" + std::to_string(chs.head) + "/" +
           std::to_string(chs.sector);
}

std::string HexByte(std::uint8_t byte) {
    static constexpr char kDigits[] = "0123456789abcdef";
    return {kDigits[byte >> 4U], kDigits[byte & 0xFU]};
}

std::string BytesText(const PackedChs& packed) {
    return HexByte(packed[0]) + " " + HexByte(packed[1]) + " " + HexByte(packed[2]);
}

std::string DiskIdText(std::uint32_t id) {
    char text[11];
    std::snprintf(text, sizeof text, "0x%08x", id);
    return text;
}

std::string RoleName(EntryRole role) {
    switch (role) {
    case EntryRole::Primary:
        return "primary";
    case EntryRole::Extended:
        return "extended";
    case EntryRole::Logical:
        return "logical";
    case EntryRole::Link:
        return "link";
    }
    return {};
}

std::string LabelName(Label label) {
    switch (label) {
    case Label::Dos:
        return "dos";
    case Label::GptProtective:
        return "gpt-protective";
    case Label::Hybrid:
        return "hybrid";
    }
    return {};
}

std::string VerdictName(Verdict verdict) {
    switch (verdict) {
    case Verdict::Match:
        return "match";
    case Verdict::Marker:
        return "marker";
    case Verdict::Mismatch:
        return "mismatch";
    case Verdict::Invalid:
        return "invalid";
    case Verdict::NotUsed:
        return "not-used";
    }
    return {};
}

std::string SourceName(GeometrySource source) {
    switch (source) {
    case GeometrySource::User:
        return "user";
    case GeometrySource::Table:
        return "table";
    case GeometrySource::BootRecords:
        return "boot-records";
    case GeometrySource::Device:
        return "device";
    case GeometrySource::Default:
        return "default";
    }
    return {};
}

std::string GeometryText(const DiskGeometry& geometry) {
    return std::to_string(geometry.heads) + "/" + std::to_string(geometry.sectors);
}

std::string CandidatesText(const std::vector<DiskGeometry>& candidates) {
    std::string text;
    // Candidates come with the most sectors first, then the most heads.
    for (std::size_t i = 0; i < candidates.size();) {
        std::size_t j = i;
        while (j + 1 < candidates.size() && candidates[j + 1].sectors == candidates[i].sectors &&
               candidates[j + 1].heads + 1 == candidates[j].heads) {
            ++j;
        }
        text += text.empty() ? "" : ", ";
        text += j == i ? GeometryText(candidates[i])
                       : std::to_string(candidates[j].heads) + "-" + GeometryText(candidates[i]);
        i = j + 1;
    }
    return text;
}

std::uint64_t LastSector(const TableEntry& entry) {
    return entry.count == 0 ? entry.start : entry.start + entry.count - 1;
}

} // namespace vexmar::inspect
