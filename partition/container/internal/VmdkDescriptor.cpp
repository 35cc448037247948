/*
 * Parses the text of a VMDK descriptor and answers questions about it. ParseVmdkDescriptor sorts
 * each line into a setting or an extent and copies what it keeps, so its result does not depend on
 * the bytes given. RequireStandalone and VmdkGeometries then work from that result alone, by
 * looking up settings. Sizes and offsets stay in sectors as written, and their ranges are left to
 * the caller.
 */
#include "VmdkDescriptor.h"

#include "Metadata.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace vexmar {
namespace {

constexpr std::string_view kFirstLine = "# Disk DescriptorFile";

std::string_view Trim(std::string_view text) {
    // The cast is needed because isspace is undefined for a negative char. A carriage return
    // counts as space, so lines ending in CR LF parse like the others.
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && space(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Quotes are removed only as a pair; a lone one stays part of the value.
std::string_view Unquoted(std::string_view value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        return value.substr(1, value.size() - 2);
    }
    return value;
}

// The whole text must be decimal digits: "12x", "-1", an empty text and a number too large for 64
// bits all give nothing.
std::optional<std::uint64_t> Number(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// The next word of line, up to a blank, taken off its front.
std::string_view NextWord(std::string_view& line) {
    line = Trim(line);
    const std::size_t end = std::min(line.find_first_of(" \t"), line.size());
    const std::string_view word = line.substr(0, end);
    line.remove_prefix(end);
    return word;
}

// Takes the line apart from the left: RW 4096 FLAT "a.vmdk" 128 gives access RW, 4096 sectors,
// type FLAT, file a.vmdk and offset 128. Without a last number the offset is 0. Access and type
// are kept as written; whether they are known is for the caller to decide.
std::optional<VmdkExtentLine> ParseExtent(std::string_view line) {
    VmdkExtentLine extent;
    extent.access = NextWord(line);
    const std::optional<std::uint64_t> sectors = Number(NextWord(line));
    extent.type = NextWord(line);
    if (!sectors || extent.access.empty() || extent.type.empty()) {
        return std::nullopt;
    }
    extent.sectors = *sectors;
    extent.offset = 0;
    line = Trim(line);
    if (line.empty()) {
        return extent; // a ZERO extent names no file
    }
    if (line.front() != '"') {
        return std::nullopt;
    }
    const std::size_t close = line.find('"', 1);
    // Refuses a quote that is not closed (npos) and an empty name, whose closing quote is at index
    // 1.
    if (close == std::string_view::npos || close == 1) {
        return std::nullopt;
    }
    extent.fileName = line.substr(1, close - 1);
    line = Trim(line.substr(close + 1));
    if (!line.empty()) {
        const std::optional<std::uint64_t> offset = Number(line);
        if (!offset) {
            return std::nullopt;
        }
        extent.offset = *offset;
    }
    return extent;
}

// A missing, malformed, zero or over-large value all come back as nothing, so a caller needs just
// one test.
std::optional<std::uint32_t> Setting(const VmdkDescriptor& descriptor, const std::string& key) {
    const auto found = descriptor.settings.find(key);
    if (found == descriptor.settings.end()) {
        return std::nullopt;
    }
    const std::optional<std::uint64_t> value = Number(found->second);
    if (!value || *value == 0 || *value > 0xFFFFFFFFU) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(*value);
}

} // namespace

bool IsVmdkDescriptorFile(std::span<const std::uint8_t> head) {
    // The length must be tested first, since std::equal reads as many bytes of head as the line
    // has. Case is ignored.
    return head.size() >= kFirstLine.size() &&
           std::equal(kFirstLine.begin(), kFirstLine.end(), head.begin(), [](char a, auto b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(b);
           });
}

VmdkDescriptor ParseVmdkDescriptor(std::span<const std::uint8_t> bytes) {
    // An embedded descriptor may be padded with zeros to fill its sectors; the text ends at the
    // first.
    const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
    const std::string text(bytes.begin(), end);
    VmdkDescriptor descriptor;
    std::string_view rest = text;
    while (!rest.empty()) {
        // A last line without a newline runs to the end of the text, and the second min keeps the
        // removal within it.
        const std::size_t newline = std::min(rest.find('\n'), rest.size());
        const std::string_view line = Trim(rest.substr(0, newline));
        rest.remove_prefix(std::min(newline + 1, rest.size()));
        if (line.empty() || line.front() == '#') {
            continue;
        }
        // An equals sign makes a setting only if no quote comes before it, so an extent with the
        // file "a=b.vmdk" still goes to ParseExtent.
        const std::size_t equals = line.find('=');
        if (equals != std::string_view::npos && line.front() != '"' &&
            line.substr(0, equals).find('"') == std::string_view::npos) {
            // When a key is repeated, its last value wins.
            descriptor.settings[std::string(Trim(line.substr(0, equals)))] =
                std::string(Unquoted(Trim(line.substr(equals + 1))));
            continue;
        }
        std::optional<VmdkExtentLine> extent = ParseExtent(line);
        if (!extent) {
            throw PartitionError("is a damaged VMDK: its descriptor has the line '" +
                                 std::string(line.substr(0, 60)) +
                                 "', which is neither a setting nor an extent");
        }
        descriptor.extents.push_back(std::move(*extent));
    }
    return descriptor;
}

void RequireStandalone(const VmdkDescriptor& descriptor) {
    const auto parent = descriptor.settings.find("parentCID");
    // A descriptor without parentCID counts as having no parent, and lower case makes FFFFFFFF
    // equal to ffffffff.
    std::string parentId = parent == descriptor.settings.end() ? "ffffffff" : parent->second;
    std::transform(parentId.begin(), parentId.end(), parentId.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Either sign is enough: a parent file name refuses the disk even when the parent's identifier
    // says there is none.
    if (parentId != "ffffffff" || descriptor.settings.contains("parentFileNameHint")) {
        throw PartitionError("is a VMDK delta (a snapshot), whose unchanged sectors are kept in "
                             "its parent image and are not read here; " +
                             ConvertHint() + " (qemu-img reads the parent too)");
    }
    const auto type = descriptor.settings.find("createType");
    if (type != descriptor.settings.end() && type->second == "streamOptimized") {
        throw PartitionError("is a stream-optimised VMDK, whose grains are compressed: it "
                             "cannot be written in place and is not read here; " +
                             ConvertHint());
    }
}

std::vector<ContainerGeometry> VmdkGeometries(const VmdkDescriptor& descriptor) {
    std::vector<ContainerGeometry> geometries;
    const auto add = [&](const std::string& cylindersKey, const std::string& headsKey,
                         const std::string& sectorsKey, const std::string& where) {
        const auto cylinders = Setting(descriptor, cylindersKey);
        const auto heads = Setting(descriptor, headsKey);
        const auto sectors = Setting(descriptor, sectorsKey);
        // A geometry needs all three values. The two sets of keys are tried separately, so the
        // result may hold none, one or both.
        if (cylinders && heads && sectors) {
            geometries.push_back({where, *cylinders, *heads, *sectors});
        }
    };
    add("ddb.geometry.cylinders", "ddb.geometry.heads", "ddb.geometry.sectors",
        "VMDK ddb.geometry");
    add("ddb.geometry.biosCylinders", "ddb.geometry.biosHeads", "ddb.geometry.biosSectors",
        "VMDK ddb.geometry.bios");
    return geometries;
}

} // namespace vexmar
