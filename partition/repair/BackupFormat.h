#pragma once
// The backup file, plain text so that it can be read and checked by eye:
//
//   vexmar-inspect backup 1
//   target-size 104857600
//   sector-size 512
//   sector 0
//   before 33c08ed0...        (the whole sector, 2 hex digits a byte)
//   after 33c08ed0...
//   checksum 8f3a0c21d94e6b07 (FNV-1a 64 of every byte above this line)
//
// with one sector, before and after group for each sector the repair changes, in the order of
// their offsets. Both ways go line by line, so that a backup of any length streams: the text
// of a backup is never held whole. Reading throws PartitionError for anything else, a damaged
// checksum included.

#include "Repair.h"

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vexmar {

// Hands the text to put a line at a time.
void WriteBackup(const Backup& backup, const std::function<void(std::string_view)>& put);
std::string FormatBackup(const Backup& backup);

class BackupReader {
public:
    // Fills as much of its span as it can and says how much; 0 at the end of the text.
    using TextSource = std::function<std::size_t(std::span<char>)>;

    // Reads up to the first sector.
    explicit BackupReader(TextSource source);
    std::uint64_t TargetSize() const { return targetSize; }
    std::uint32_t SectorSize() const { return sectorSize; }
    // The next sector; nothing once the checksum has been read, matched, and the text ends.
    std::optional<SectorRecord> Next();

private:
    std::string_view NextLine();
    std::string_view TakeLine(); // a line the checksum covers
    bool Fill();
    std::string_view Value(std::string_view line, std::string_view key) const;
    std::uint64_t Number(std::string_view line, std::string_view key) const;
    Bytes HexValue(std::string_view line, std::string_view key) const;
    [[noreturn]] void DamagedValue(std::string_view what) const;

    TextSource source;
    std::string buffer;
    std::size_t lineStart = 0;
    std::size_t lineNumber = 0;
    std::uint64_t checksum;
    std::uint64_t targetSize = 0;
    std::uint32_t sectorSize = 0;
    std::optional<std::uint64_t> lastOffset;
    bool done = false;
};

Backup ReadBackup(BackupReader& reader);
Backup ParseBackup(std::string_view text);

} // namespace vexmar
