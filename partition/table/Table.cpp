#include "Table.h"

#include <algorithm>
#include <set>
#include <string>

namespace vexmar {
namespace {

std::string SectorText(std::uint64_t sector) {
    return "sector " + std::to_string(sector);
}

Bytes ReadSector(ByteSource& source, std::uint64_t sector, std::uint32_t sectorSize) {
    return ReadBytes(source, sector * sectorSize, sectorSize);
}

void RequireReadable(const ByteSource& source, std::uint32_t sectorSize) {
    const std::uint64_t size = source.Size();
    if (size == 0) {
        throw PartitionError("is empty");
    }
    if (size < sectorSize) {
        throw PartitionError("too short for a partition table: " + std::to_string(size) +
                             " bytes, less than one " + std::to_string(sectorSize) +
                             "-byte sector");
    }
}

// Whether the entries could all be a table's: some in use, every status byte 00 or 80.
bool CouldBeTable(const Bytes& mbr) {
    bool anyInUse = false;
    for (std::size_t slot = 0; slot < kEntryCount; ++slot) {
        const RawEntry raw = ReadEntry(mbr, slot);
        if (raw.status != 0 && raw.status != 0x80) {
            return false;
        }
        anyInUse = anyInUse || !raw.IsUnused();
    }
    return anyInUse;
}

// A boot sector ends in 55 AA too, with zeros or boot code where the table would be. Only a
// sector whose entries could not be a table is taken for a volume's, and only when the volume's
// own fields make sense.
BootKind VolumeAtSectorZero(ByteSource& source, const Bytes& mbr, std::uint32_t sectorSize) {
    if (CouldBeTable(mbr)) {
        return BootKind::Unknown;
    }
    const BootRecord record = ReadBootRecord(source, 0, sectorSize);
    return record.Has(BootProblem::InvalidFields) ? BootKind::Unknown : record.kind;
}

Label LabelOf(const std::vector<TableEntry>& primaries) {
    const auto isProtective = [](const TableEntry& e) { return e.raw.type == kProtectiveType; };
    if (std::none_of(primaries.begin(), primaries.end(), isProtective)) {
        return Label::Dos;
    }
    return std::all_of(primaries.begin(), primaries.end(), isProtective) ? Label::GptProtective
                                                                         : Label::Hybrid;
}

// The EBRs met so far. Chains mostly run up the disk: while they do, each EBR lies past all
// before it and a list in order answers at once; the first step back turns it into a set.
class VisitedSectors {
public:
    // False when sector was met before.
    bool Insert(std::uint64_t sector) {
        if (!steppedBack && (ascending.empty() || sector > ascending.back())) {
            ascending.push_back(sector);
            return true;
        }
        if (!steppedBack) {
            steppedBack = true;
            set.insert(ascending.begin(), ascending.end());
        }
        return set.insert(sector).second;
    }

private:
    bool steppedBack = false;
    std::vector<std::uint64_t> ascending;
    std::set<std::uint64_t> set;
};

class ChainReader {
public:
    ChainReader(ByteSource& from, const PartitionTable& mbr, const TableEntry& outermost)
        : source(from)
        , table(mbr)
        , extended(outermost)
        , sector(mbr.sectorSize) {}

    void ReadInto(std::vector<TableEntry>& entries, std::vector<IgnoredEntry>& ignored) {
        int number = 5;
        std::uint64_t ebr = extended.start;
        while (true) {
            ReadEbr(ebr);
            const RawEntry logical = ReadEntry(sector, 0);
            const int logicalNumber = number;
            if (!logical.IsUnused()) {
                entries.push_back({number++, EntryRole::Logical, logical, ebr, 0,
                                   ebr + logical.start, logical.count});
            }
            const RawEntry link = ReadEntry(sector, 1);
            NoteIgnored(ignored, logicalNumber, ebr, IsExtendedType(link.type) ? 2 : 1);
            if (!IsExtendedType(link.type)) {
                return;
            }
            entries.push_back({logicalNumber, EntryRole::Link, link, ebr, 1,
                               extended.start + link.start, link.count});
            ebr = extended.start + link.start;
        }
    }

private:
    // The entries in use from slot `from` on, which nothing follows.
    void NoteIgnored(std::vector<IgnoredEntry>& ignored, int number, std::uint64_t ebr,
                     std::size_t from) const {
        for (std::size_t slot = from; slot < kEntryCount; ++slot) {
            if (const RawEntry raw = ReadEntry(sector, slot); !raw.IsUnused()) {
                ignored.push_back({number, ebr, slot, raw});
            }
        }
    }

    // Into sector, which every EBR of the chain reuses.
    // An EBR past the extended partition's end is read all the same, as partitioning tools
    // read it: the links count from the extended partition's start alone, and a damaged count
    // of the extended partition leaves the chain intact. The check reports the count.
    void ReadEbr(std::uint64_t ebr) {
        if (ebr >= table.sectorCount) {
            throw PartitionError("the EBR at " + SectorText(ebr) +
                                 " lies past the end of the disk (" +
                                 std::to_string(table.sectorCount) + " sectors)");
        }
        if (ebr == 0) {
            throw PartitionError("the extended partition starts at sector 0, the MBR's own");
        }
        if (!visited.Insert(ebr)) {
            throw PartitionError("the EBR chain loops back to " + SectorText(ebr));
        }
        source.Read(ebr * table.sectorSize, sector);
        if (!HasSignature(sector)) {
            throw PartitionError("the EBR at " + SectorText(ebr) + " has no 55 AA signature");
        }
    }

    ByteSource& source;
    const PartitionTable& table;
    const TableEntry& extended;
    VisitedSectors visited;
    Bytes sector;
};

} // namespace

PartitionTable ReadTable(ByteSource& source, std::uint32_t sectorSize) {
    RequireReadable(source, sectorSize);
    const Bytes mbr = ReadSector(source, 0, sectorSize);
    if (!HasSignature(mbr)) {
        throw PartitionError("no partition table: sector 0 does not end in 55 AA");
    }
    PartitionTable table{sectorSize, source.Size() / sectorSize, DiskId(mbr), Label::Dos, {},
                         {},         BootKind::Unknown};
    if (const BootKind volume = VolumeAtSectorZero(source, mbr, sectorSize);
        volume != BootKind::Unknown) {
        table.label = Label::Superfloppy;
        table.volume = volume;
        return table;
    }
    for (std::size_t slot = 0; slot < kEntryCount; ++slot) {
        const RawEntry raw = ReadEntry(mbr, slot);
        if (!raw.IsUnused()) {
            const EntryRole role =
                IsExtendedType(raw.type) ? EntryRole::Extended : EntryRole::Primary;
            table.entries.push_back(
                {static_cast<int>(slot) + 1, role, raw, 0, slot, raw.start, raw.count});
        }
    }
    table.label = LabelOf(table.entries);
    const auto extended =
        std::find_if(table.entries.begin(), table.entries.end(),
                     [](const TableEntry& e) { return e.role == EntryRole::Extended; });
    // An extended partition of no sectors at sector 0 is an entry with nothing in it.
    if (extended != table.entries.end() && (extended->count != 0 || extended->start != 0)) {
        const TableEntry outermost = *extended;
        ChainReader(source, table, outermost).ReadInto(table.entries, table.ignored);
    }
    return table;
}

bool ReadsWhole(ByteSource& source, std::uint32_t sectorSize) {
    try {
        const PartitionTable table = ReadTable(source, sectorSize);
        return std::all_of(table.entries.begin(), table.entries.end(), [&](const TableEntry& e) {
            return e.start + e.count <= table.sectorCount;
        });
    } catch (const PartitionError&) {
        return false;
    }
}

} // namespace vexmar
