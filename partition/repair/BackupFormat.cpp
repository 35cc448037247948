/*
 * Turns a Backup into lines of text and back, while both directions run the same FNV-1a checksum
 * over the same bytes, newlines included. BackupReader pulls chunks from its source, cuts lines
 * out of its buffer and checks each field as it goes: its constructor takes the three header
 * lines, then each Next takes one sector group, until the checksum line ends the text. The line
 * views point into the buffer and are good only until the next line is read, so each must be used
 * up before that.
 */
#include "BackupFormat.h"

#include "HexDigits.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace vexmar {
namespace {

constexpr std::string_view kFirstLine = "vexmar-inspect backup 1";
constexpr std::string_view kChecksumKey = "checksum ";
constexpr std::uint64_t kFnvOffsetBasis = 0xcbf29ce484222325U;
// "before " and a 4096-byte sector in hex, with room to spare: no line of a backup is longer.
constexpr std::size_t kLongestLine = 2 * 4096 + 64;
constexpr std::size_t kChunk = 64 * 1024;

// The hash goes in and comes out, so text can be hashed in pieces: a line and then its newline
// give the same as both joined. The cast stops a negative char from being sign-extended into the
// upper bits.
std::uint64_t Fnv1a64(std::uint64_t hash, std::string_view text) {
    for (const char c : text) {
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 0x100000001b3U;
    }
    return hash;
}

// Sixteen digits, padded with zeros, and a terminator. The reader compares the checksum as text,
// so the padding and the lower case are part of the format.
std::string Hex(std::uint64_t value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// Byte 0x3c takes digit 3 and then digit 12. The spare byte reserved is room for the newline that
// WriteBackup appends.
std::string HexBytes(std::string_view key, const Bytes& bytes) {
    std::string text(key);
    text.reserve(key.size() + bytes.size() * 2 + 1);
    for (const std::uint8_t byte : bytes) {
        text += kHexDigits[byte >> 4U];
        text += kHexDigits[byte & 0xFU];
    }
    return text;
}

[[noreturn]] void Damaged(const std::string& why) {
    throw PartitionError("is not a usable backup: " + why);
}

} // namespace

void WriteBackup(const Backup& backup, const std::function<void(std::string_view)>& put) {
    std::uint64_t checksum = kFnvOffsetBasis;
    const auto line = [&](std::string text) {
        text += '\n';
        checksum = Fnv1a64(checksum, text);
        put(text);
    };
    line(std::string(kFirstLine));
    line("target-size " + std::to_string(backup.targetSize));
    line("sector-size " + std::to_string(backup.sectorSize));
    for (const SectorRecord& record : backup.sectors) {
        line("sector " + std::to_string(record.offset));
        line(HexBytes("before ", record.before));
        line(HexBytes("after ", record.after));
    }
    // This goes straight to put, because the checksum cannot cover its own line.
    put(std::string(kChecksumKey) + Hex(checksum) + "\n");
}

std::string FormatBackup(const Backup& backup) {
    std::string text;
    WriteBackup(backup, [&text](std::string_view line) { text += line; });
    return text;
}

BackupReader::BackupReader(TextSource textSource)
    : source(std::move(textSource))
    , checksum(kFnvOffsetBasis) {
    if (TakeLine() != kFirstLine) {
        Damaged("its first line is not '" + std::string(kFirstLine) + "'");
    }
    targetSize = Number(TakeLine(), "target-size");
    const std::uint64_t size = Number(TakeLine(), "sector-size");
    if (size != 512 && size != 4096) {
        Damaged("sector-size is neither 512 nor 4096");
    }
    // Next subtracts the sector size from targetSize, and this keeps that unsigned subtraction
    // from wrapping.
    if (targetSize < size) {
        Damaged("target-size is less than one sector");
    }
    sectorSize = static_cast<std::uint32_t>(size);
}

// Records are handed out before the checksum has been compared, so a caller can rely on them only
// once this has returned nothing without throwing.
std::optional<SectorRecord> BackupReader::Next() {
    if (done) {
        return std::nullopt;
    }
    // NextLine and not TakeLine, as this may be the checksum's own line; any other is hashed
    // further down.
    const std::string_view line = NextLine();
    if (line.starts_with(kChecksumKey)) {
        if (line.substr(kChecksumKey.size()) != Hex(checksum)) {
            Damaged("its checksum does not match its contents");
        }
        if (lineStart != buffer.size() || Fill()) {
            Damaged("there is more after the checksum");
        }
        done = true;
        return std::nullopt;
    }
    checksum = Fnv1a64(Fnv1a64(checksum, line), "\n");
    SectorRecord record{Number(line, "sector"), {}, {}};
    // For a target of 104857600 bytes in 512-byte sectors the last offset allowed is 104857088.
    // Subtracting from the target, not adding to the offset, keeps a huge offset from overflowing.
    if (record.offset % sectorSize != 0 || record.offset > targetSize - sectorSize) {
        Damaged("sector " + std::to_string(record.offset) + " is not a sector of the target");
    }
    // Strictly rising offsets rule out duplicates as well as disorder. lastOffset is optional
    // because 0 is a valid first offset.
    if (lastOffset && record.offset <= *lastOffset) {
        Damaged("sector " + std::to_string(record.offset) + " does not come after sector " +
                std::to_string(*lastOffset));
    }
    lastOffset = record.offset;
    record.before = HexValue(TakeLine(), "before");
    record.after = HexValue(TakeLine(), "after");
    return record;
}

std::string_view BackupReader::NextLine() {
    for (;;) {
        const std::size_t end = buffer.find('\n', lineStart);
        if (end != std::string::npos) {
            const std::string_view line =
                std::string_view(buffer).substr(lineStart, end - lineStart);
            lineStart = end + 1;
            ++lineNumber;
            return line;
        }
        // Text without newlines cannot grow the buffer without end: at most 8256 bytes are kept
        // before the next chunk of 65536 is added.
        if (buffer.size() - lineStart > kLongestLine) {
            Damaged("line " + std::to_string(lineNumber + 1) + " is longer than any of a backup");
        }
        if (!Fill()) {
            Damaged("it ends in the middle of line " + std::to_string(lineNumber + 1));
        }
    }
}

std::string_view BackupReader::TakeLine() {
    const std::string_view line = NextLine();
    checksum = Fnv1a64(Fnv1a64(checksum, line), "\n");
    return line;
}

// Drops the lines already used and moves the unfinished one to the front, which invalidates
// earlier views. A short read is fine; only 0 means the end.
bool BackupReader::Fill() {
    buffer.erase(0, lineStart);
    lineStart = 0;
    const std::size_t kept = buffer.size();
    buffer.resize(kept + kChunk);
    const std::size_t got = source(std::span(buffer).subspan(kept));
    buffer.resize(kept + got);
    return got > 0;
}

std::string_view BackupReader::Value(std::string_view line, std::string_view key) const {
    // The length is compared first, so that the index of the space lies inside the line.
    if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ') {
        Damaged("line " + std::to_string(lineNumber) + " is not '" + std::string(key) + " ...'");
    }
    return line.substr(key.size() + 1);
}

std::uint64_t BackupReader::Number(std::string_view line, std::string_view key) const {
    const std::string_view text = Value(line, key);
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so "512x" would pass as 512
    // without the test of end. An empty value, a minus sign and a number over 64 bits are refused
    // as well.
    if (error != std::errc() || end != text.data() + text.size()) {
        DamagedValue("a number");
    }
    return value;
}

Bytes BackupReader::HexValue(std::string_view line, std::string_view key) const {
    const std::string_view text = Value(line, key);
    if (text.size() != std::size_t{sectorSize} * 2) {
        DamagedValue("one sector long");
    }
    Bytes bytes(sectorSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto [end, error] =
            std::from_chars(text.data() + 2 * i, text.data() + 2 * i + 2, bytes[i], 16);
        // Both digits must be used: "4g" parses as 4 but stops one character early.
        if (error != std::errc() || end != text.data() + 2 * i + 2) {
            DamagedValue("hexadecimal");
        }
    }
    return bytes;
}

// Of the line just read. Built by appending: GCC 12 at -O3 warns falsely (-Wrestrict) on a chain
// of string concatenations here.
void BackupReader::DamagedValue(std::string_view what) const {
    std::string why = "the value in line ";
    why.append(std::to_string(lineNumber)).append(" is not ").append(what);
    Damaged(why);
}

Backup ReadBackup(BackupReader& reader) {
    Backup backup{reader.TargetSize(), reader.SectorSize(), {}};
    while (std::optional<SectorRecord> record = reader.Next()) {
        backup.sectors.push_back(std::move(*record));
    }
    return backup;
}

Backup ParseBackup(std::string_view text) {
    // The lambda eats up this function's own view of the text, and so returns 0 once everything
    // has been handed over.
    BackupReader reader([&text](std::span<char> out) {
        const std::size_t size = std::min(out.size(), text.size());
        std::copy_n(text.begin(), size, out.begin());
        text.remove_prefix(size);
        return size;
    });
    return ReadBackup(reader);
}

} // namespace vexmar
