/*
 * Builds a report for each table entry: its first and last CHS tuples judged against its LBA
 * fields, then the problems of its range. Inspect copies the table into the result and works from
 * that copy, making one report per entry in the same order. Only when all reports exist does it
 * look for overlaps, which are matched to reports by index. CheckChs depends on nothing but its
 * arguments and can judge a single tuple by itself.
 */
#include "Inspection.h"

#include <algorithm>

namespace vexmar {
namespace {

constexpr std::uint64_t kLbaLimit = std::uint64_t{1} << 32U;

std::string TupleText(const ChsTuple& chs) {
    return std::to_string(chs.cylinder) + "/" + std::to_string(chs.head) + "/" +
           std::to_string(chs.sector);
}

// The first LBA that no tuple can name: with 255 heads and 63 sectors, 1024 * 255 * 63 = 16450560.
std::uint64_t FirstSectorPastChs(const DiskGeometry& geometry) {
    return std::uint64_t{kLastChsCylinder + 1} * geometry.heads * geometry.sectors;
}

// Gives an empty string for a tuple that fits the geometry. Heads count from 0 and sectors from 1,
// so with 255 heads and 63 sectors, head 255 is refused and sector 63 is accepted.
std::string InvalidReason(const ChsTuple& stored, const DiskGeometry& geometry) {
    const std::string tuple = "stored " + TupleText(stored);
    if (stored.sector == 0) {
        return tuple + " has sector 0; sectors count from 1";
    }
    if (stored.head >= geometry.heads) {
        return tuple + " has head " + std::to_string(stored.head) + ", not below the " +
               std::to_string(geometry.heads) + " heads";
    }
    if (stored.sector > geometry.sectors) {
        return tuple + " has sector " + std::to_string(stored.sector) + ", past the " +
               std::to_string(geometry.sectors) + " sectors per track";
    }
    return {};
}

std::string EntryName(const TableEntry& entry) {
    return (entry.role == EntryRole::Extended ? "extended partition " : "partition ") +
           std::to_string(entry.number);
}

// Two entries may share sectors only as an extended partition and what lies inside it.
bool MayShare(const TableEntry& a, const TableEntry& b) {
    const auto nested = [](const TableEntry& outer, const TableEntry& inner) {
        return outer.role == EntryRole::Extended && inner.role == EntryRole::Logical;
    };
    return nested(a, b) || nested(b, a);
}

std::vector<std::string> EntryProblems(const PartitionTable& table, const TableEntry& entry,
                                       const TableEntry* extended) {
    std::vector<std::string> problems;
    if (entry.role == EntryRole::Link) {
        return problems;
    }
    // The sum is taken in 64 bits, since in 32 bits 4294967295 + 2 would wrap to 1 and pass. A sum
    // of exactly 2^32 is allowed: its last sector is still a 32-bit number.
    if (std::uint64_t{entry.raw.start} + entry.raw.count > kLbaLimit) {
        problems.push_back("start + count is past 2^32 sectors");
    }
    // end is one past the last sector, so an entry may end exactly at sectorCount. Start 2048 and
    // count 1000 on a disk of 3000 sectors give end 3048, reported as sector 3047.
    const std::uint64_t end = entry.start + entry.count;
    if (end > table.sectorCount) {
        problems.push_back("ends past the end of the disk: sector " + std::to_string(end - 1) +
                           ", the disk has " + std::to_string(table.sectorCount) + " sectors");
    }
    if (entry.role == EntryRole::Logical && extended != nullptr &&
        (entry.start < extended->start || end > extended->start + extended->count)) {
        problems.push_back("lies outside the extended partition");
    }
    return problems;
}

// One pass over the entries in order of their start, so that a long chain of logical
// partitions costs no more than its sort.
void AddOverlaps(const std::vector<TableEntry>& entries, std::vector<EntryReport>& reports) {
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].role != EntryRole::Link && entries[i].count != 0) {
            order.push_back(i);
        }
    }
    std::stable_sort(order.begin(), order.end(), [&entries](std::size_t a, std::size_t b) {
        return entries[a].start < entries[b].start;
    });
    for (std::size_t a = 0; a < order.size(); ++a) {
        const TableEntry& first = entries[order[a]];
        const std::uint64_t end = first.start + first.count;
        // As the starts are sorted, the first entry at or past end stops the search. With 100-199,
        // 150-249 and 200-299, the first overlaps the second only, and the second overlaps the
        // third. Both entries of a pair get the problem.
        for (std::size_t b = a + 1; b < order.size() && entries[order[b]].start < end; ++b) {
            const TableEntry& second = entries[order[b]];
            if (!MayShare(first, second)) {
                reports[order[a]].problems.push_back("overlaps " + EntryName(second));
                reports[order[b]].problems.push_back("overlaps " + EntryName(first));
            }
        }
    }
}

} // namespace

// The order of the tests matters: the marker first, then validity, then the comparison of sectors.
// The verdict starts as Match and stays so when none of them objects.
ChsCheck CheckChs(const PackedChs& stored, std::uint64_t lba, const DiskGeometry& geometry) {
    const bool pastChs = lba >= FirstSectorPastChs(geometry);
    // The narrowing cast is reached only for an LBA below the CHS limit, which fits 32 bits
    // easily.
    const ChsTuple expected = pastChs
                                  ? ChsTuple{kLastChsCylinder, geometry.heads - 1, geometry.sectors}
                                  : ChsFromLba(static_cast<std::uint32_t>(lba), geometry);
    ChsCheck check{lba, stored, EncodeChs(expected), Verdict::Match, {}};
    const ChsTuple tuple = DecodeChs(stored);
    // Tools disagree on the marker's head and sector, so its cylinder alone decides.
    if (pastChs && tuple.cylinder == kLastChsCylinder) {
        check.verdict = Verdict::Marker;
        return check;
    }
    if (std::string reason = InvalidReason(tuple, geometry); !reason.empty()) {
        check.verdict = Verdict::Invalid;
        check.detail = std::move(reason);
        return check;
    }
    // With 255 heads and 63 sectors, 0/32/33 gives (0 * 255 + 32) * 63 + 33 - 1 = 2048.
    // Subtracting 1 cannot wrap, as sector 0 was refused above.
    const std::uint64_t storedLba =
        (std::uint64_t{tuple.cylinder} * geometry.heads + tuple.head) * geometry.sectors +
        tuple.sector - 1;
    if (storedLba != lba) {
        check.verdict = Verdict::Mismatch;
        check.detail = "stored " + TupleText(tuple) + " is LBA " + std::to_string(storedLba) +
                       "; the entry's LBA is " + std::to_string(lba);
        if (pastChs) {
            check.detail +=
                ", past cylinder 1023, where the marker " + TupleText(expected) + " belongs";
        }
    }
    return check;
}

bool Inspection::IsConsistent() const {
    return std::all_of(entries.begin(), entries.end(),
                       [](const EntryReport& entry) { return entry.IsConsistent(); });
}

Inspection Inspect(const PartitionTable& table, const GeometryChoice& geometry) {
    Inspection inspection{table, geometry, {}};
    const DiskGeometry& used = geometry.geometry;
    const std::vector<TableEntry>& entries = inspection.table.entries;
    const auto extended = std::find_if(entries.begin(), entries.end(), [](const TableEntry& e) {
        return e.role == EntryRole::Extended;
    });
    const TableEntry* outermost = extended == entries.end() ? nullptr : &*extended;
    for (const TableEntry& entry : entries) {
        // Start 2048 and count 2048 end at 4095. An empty entry has no last sector, so its start
        // is used instead of the sector before it.
        const std::uint64_t last = entry.count == 0 ? entry.start : entry.start + entry.count - 1;
        EntryReport report{entry, CheckChs(entry.raw.first, entry.start, used),
                           CheckChs(entry.raw.last, last, used),
                           EntryProblems(inspection.table, entry, outermost), std::nullopt};
        // The details are cleared along with the verdicts, so that no complaint remains about
        // tuples that are not judged.
        if (entry.raw.type == kProtectiveType) {
            report.first.verdict = Verdict::NotUsed;
            report.last.verdict = Verdict::NotUsed;
            report.first.detail.clear();
            report.last.detail.clear();
        }
        inspection.entries.push_back(std::move(report));
    }
    AddOverlaps(entries, inspection.entries);
    return inspection;
}

} // namespace vexmar
