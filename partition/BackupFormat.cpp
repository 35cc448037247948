/*
 * Writes a Backup as lines of text closed by a checksum line, and reads such text back. Reading
 * checks the checksum over the text before it looks at a field, then takes the lines in the order
 * they were written through a LineReader, which holds the unread rest and a line count for
 * messages. Failed checks end in Damaged, which throws, so a half-filled Backup is never returned.
 */
#include "BackupFormat.h"

#include <charconv>
#include <cstdio>

namespace vexmar {
namespace {

constexpr std::string_view kFirstLine = "vexmar-inspect backup 1";
constexpr std::string_view kChecksumKey = "checksum ";

// The cast keeps bytes above 127 from being sign-extended into the high bits of the hash where
// char is signed. The product wraps modulo 2^64, as the hash requires.
std::uint64_t Fnv1a64(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325U;
    for (const char c : text) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3U;
    }
    return hash;
}

// Padded to 16 digits, so 42 gives 000000000000002a; ParseBackup compares this text, so width and
// letter case count.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string HexBytes(const Bytes& bytes) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4U];
        text += kDigits[byte & 0xFU];
    }
    return text;
}

[[noreturn]] void Damaged(const std::string& why) {
    throw PartitionError("is not a usable backup: " + why);
}

// Holds views into the caller's text, which must outlive the reader and the values it returns.
class LineReader {
public:
    explicit LineReader(std::string_view text)
        : rest(text) {}

    std::string_view Value(std::string_view key) {
        const std::string_view line = Next();
        // The length test comes first so that the index stays inside the line. The space test
        // keeps "sector-size 512" from passing as the key "sector".
        if (line.size() <= key.size() || line.substr(0, key.size()) != key ||
            line[key.size()] != ' ') {
            Damaged("line " + std::to_string(number) + " is not '" + std::string(key) + " ...'");
        }
        return line.substr(key.size() + 1);
    }

    std::uint64_t Number(std::string_view key) {
        const std::string_view text = Value(key);
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // from_chars stops quietly at the first character that is no digit, so "512x" is caught
        // only by the end test; overflow and an empty value set the error.
        if (error != std::errc() || end != text.data() + text.size()) {
            DamagedValue("a number");
        }
        return value;
    }

    Bytes HexValue(std::string_view key, std::size_t size) {
        const std::string_view text = Value(key);
        if (text.size() != size * 2) {
            DamagedValue("one sector long");
        }
        Bytes bytes(size);
        for (std::size_t i = 0; i < size; ++i) {
            const auto [end, error] =
                std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
            // A pair such as "3g" parses as 3 without an error, and only the end position shows
            // it.
            if (error != std::errc() || end != text.data() + 2 * i + 2) {
                DamagedValue("hexadecimal");
            }
        }
        return bytes;
    }

    // Of the line just read. Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on
    // a chain of string concatenations here.
    [[noreturn]] void DamagedValue(std::string_view what) const {
        std::string why = "the value in line ";
        why.append(std::to_string(number)).append(" is not ").append(what);
        Damaged(why);
    }

    std::string_view Next() {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            Damaged("it ends in the middle of line " + std::to_string(number + 1));
        }
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end + 1);
        // Counted only once a whole line is found, so messages about a value name the line just
        // read.
        ++number;
        return line;
    }

    bool AtChecksum() const { return rest.substr(0, kChecksumKey.size()) == kChecksumKey; }
    bool AtEnd() const { return rest.empty(); }

private:
    std::string_view rest;
    std::size_t number = 0;
};

} // namespace

std::string FormatBackup(const Backup& backup) {
    std::string text = std::string(kFirstLine) + "\n";
    text += "target-size " + std::to_string(backup.targetSize) + "\n";
    text += "sector-size " + std::to_string(backup.sectorSize) + "\n";
    for (const SectorRecord& record : backup.sectors) {
        text += "sector " + std::to_string(record.offset) + "\n";
        text += "before " + HexBytes(record.before) + "\n";
        text += "after " + HexBytes(record.after) + "\n";
    }
    // The hash covers everything up to the last newline before the key, the same span ParseBackup
    // hashes.
    return text + std::string(kChecksumKey) + Hex(Fnv1a64(text)) + "\n";
}

Backup ParseBackup(std::string_view text) {
    const std::size_t checksumAt = text.rfind(kChecksumKey);
    if (checksumAt == std::string_view::npos ||
        text.substr(checksumAt) !=
            std::string(kChecksumKey) + Hex(Fnv1a64(text.substr(0, checksumAt))) + "\n") {
        Damaged("its checksum does not match its contents");
    }
    LineReader lines(text);
    if (lines.Next() != kFirstLine) {
        Damaged("its first line is not '" + std::string(kFirstLine) + "'");
    }
    Backup backup{lines.Number("target-size"), 0, {}};
    const std::uint64_t sectorSize = lines.Number("sector-size");
    if (sectorSize != 512 && sectorSize != 4096) {
        Damaged("sector-size is neither 512 nor 4096");
    }
    if (backup.targetSize < sectorSize) {
        Damaged("target-size is less than one sector");
    }
    backup.sectorSize = static_cast<std::uint32_t>(sectorSize);
    while (!lines.AtChecksum()) {
        SectorRecord record{lines.Number("sector"), {}, {}};
        // Subtracting cannot wrap, since the target holds at least one sector, whereas adding to a
        // huge offset could. With a target of 1024 and sectors of 512, offsets 0 and 512 pass and
        // 1024 fails.
        if (record.offset % sectorSize != 0 || record.offset > backup.targetSize - sectorSize) {
            Damaged("sector " + std::to_string(record.offset) + " is not a sector of the target");
        }
        record.before = lines.HexValue("before", backup.sectorSize);
        record.after = lines.HexValue("after", backup.sectorSize);
        backup.sectors.push_back(std::move(record));
    }
    lines.Next();
    // The loop stops at the first line that starts with the checksum key, which need not be the
    // one verified above.
    if (!lines.AtEnd()) {
        Damaged("there is more after the checksum");
    }
    return backup;
}

} // namespace vexmar
