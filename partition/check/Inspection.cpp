#include "Inspection.h"

#include <algorithm>
#include <bit>

namespace vexmar {
namespace {

constexpr std::uint64_t kLbaLimit = std::uint64_t{1} << 32U;

std::uint64_t FirstSectorPastChs(const DiskGeometry& geometry) {
    return std::uint64_t{kLastChsCylinder + 1} * geometry.heads * geometry.sectors;
}

std::optional<InvalidTuple> InvalidIn(const ChsTuple& stored, const DiskGeometry& geometry) {
    if (stored.sector == 0) {
        return InvalidTuple::SectorZero;
    }
    if (stored.head >= geometry.heads) {
        return InvalidTuple::HeadPastHeads;
    }
    if (stored.sector > geometry.sectors) {
        return InvalidTuple::SectorPastTrack;
    }
    return std::nullopt;
}

// Two entries may share sectors only as an extended partition and what lies inside it.
bool MayShare(const TableEntry& a, const TableEntry& b) {
    const auto nested = [](const TableEntry& outer, const TableEntry& inner) {
        return outer.role == EntryRole::Extended && inner.role == EntryRole::Logical;
    };
    return nested(a, b) || nested(b, a);
}

std::vector<EntryProblem> ProblemsOf(const PartitionTable& table, const TableEntry& entry,
                                     const TableEntry* extended) {
    std::vector<EntryProblem> problems;
    if (entry.role == EntryRole::Link) {
        return problems;
    }
    if (std::uint64_t{entry.raw.start} + entry.raw.count > kLbaLimit) {
        problems.push_back({ProblemKind::PastLbaLimit});
    }
    const std::uint64_t end = entry.start + entry.count;
    if (end > table.sectorCount) {
        problems.push_back({ProblemKind::PastDiskEnd});
    }
    if (entry.role == EntryRole::Logical && extended != nullptr &&
        (entry.start < extended->start || end > extended->start + extended->count)) {
        problems.push_back({ProblemKind::OutsideExtended});
    }
    if (entry.role == EntryRole::Primary && entry.start == 0 && entry.count != 0) {
        problems.push_back({ProblemKind::CoversMbr});
    }
    return problems;
}

// One pass over the entries in order of their start, so that a long chain of logical
// partitions costs no more than its sort.
void AddOverlaps(const std::vector<TableEntry>& entries, std::vector<EntryReport>& reports) {
    std::vector<std::size_t> order;
    order.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].role != EntryRole::Link && entries[i].count != 0) {
            order.push_back(i);
        }
    }
    // A chain mostly runs up the disk, already in order.
    const auto byStart = [&entries](std::size_t a, std::size_t b) {
        return entries[a].start < entries[b].start;
    };
    if (!std::is_sorted(order.begin(), order.end(), byStart)) {
        std::stable_sort(order.begin(), order.end(), byStart);
    }
    for (std::size_t a = 0; a < order.size(); ++a) {
        const TableEntry& first = entries[order[a]];
        const std::uint64_t end = first.start + first.count;
        for (std::size_t b = a + 1; b < order.size() && entries[order[b]].start < end; ++b) {
            const TableEntry& second = entries[order[b]];
            if (!MayShare(first, second)) {
                reports[order[a]].problems.push_back(
                    {ProblemKind::Overlaps, second.number, second.role});
                reports[order[b]].problems.push_back(
                    {ProblemKind::Overlaps, first.number, first.role});
            }
        }
    }
}

// Where partitioning tools end a partition: at the end of a cylinder, of a 1 MiB step (in
// 512-byte sectors), or of the disk.
bool EndsWhereToolsEnd(std::uint64_t last, const DiskGeometry& geometry,
                       std::uint64_t diskSectors) {
    const std::uint64_t end = last + 1;
    return end % (std::uint64_t{geometry.heads} * geometry.sectors) == 0 || end % 2048 == 0 ||
           end == diskSectors;
}

std::optional<LbaSuspicion> SuspicionOf(const EntryReport& report, const DiskGeometry& geometry,
                                        std::uint64_t diskSectors) {
    if (!report.first.NeedsRepair() && !report.last.NeedsRepair()) {
        return std::nullopt;
    }
    const LbaSuspicion located{SuspicionKind::OwnProblem, report.first.storedLba,
                               report.last.storedLba};
    if (!report.problems.empty()) {
        return located;
    }
    if (!located.firstFromChs || !located.lastFromChs ||
        *located.lastFromChs < *located.firstFromChs) {
        return std::nullopt;
    }
    const std::uint64_t countFromChs = *located.lastFromChs - *located.firstFromChs + 1;
    const TableEntry& entry = report.entry;
    if (countFromChs == entry.count && *located.firstFromChs != entry.start) {
        return LbaSuspicion{SuspicionKind::StartDisagrees, located.firstFromChs,
                            located.lastFromChs};
    }
    // A last tuple one sector off also gives a count a bit away from an even one; only an end
    // where the tools end a partition, with the count's end elsewhere, tells a flipped bit.
    if (*located.firstFromChs == entry.start && std::has_single_bit(countFromChs ^ entry.count) &&
        EndsWhereToolsEnd(*located.lastFromChs, geometry, diskSectors) &&
        !EndsWhereToolsEnd(LastSectorOf(entry.start, entry.count), geometry, diskSectors)) {
        return LbaSuspicion{SuspicionKind::CountDisagrees, located.firstFromChs,
                            located.lastFromChs};
    }
    return std::nullopt;
}

} // namespace

ChsCheck CheckChs(const PackedChs& stored, std::uint64_t lba, const DiskGeometry& geometry) {
    const bool pastChs = lba >= FirstSectorPastChs(geometry);
    const ChsTuple expected = pastChs
                                  ? ChsTuple{kLastChsCylinder, geometry.heads - 1, geometry.sectors}
                                  : ChsFromLba(static_cast<std::uint32_t>(lba), geometry);
    const ChsTuple tuple = DecodeChs(stored);
    ChsCheck check{lba,         stored,         tuple,   EncodeChs(expected),
                   expected,    Verdict::Match, pastChs, std::nullopt,
                   std::nullopt};
    if (pastChs && IsMarkerFor(tuple, geometry)) {
        check.verdict = Verdict::Marker;
        return check;
    }
    check.invalid = InvalidIn(tuple, geometry);
    if (check.invalid) {
        check.verdict = Verdict::Invalid;
        return check;
    }
    check.storedLba = ExactLbaFromChs(tuple, geometry);
    if (*check.storedLba != lba) {
        check.verdict = Verdict::Mismatch;
    }
    return check;
}

bool Inspection::IsConsistent() const {
    return std::all_of(entries.begin(), entries.end(),
                       [](const EntryReport& entry) { return entry.IsConsistent(); });
}

Inspection Inspect(PartitionTable table, const GeometryChoice& geometry) {
    Inspection inspection{std::move(table), geometry, {}};
    const DiskGeometry& used = geometry.geometry;
    const std::vector<TableEntry>& entries = inspection.table.entries;
    const auto extended = std::find_if(entries.begin(), entries.end(), [](const TableEntry& e) {
        return e.role == EntryRole::Extended;
    });
    const TableEntry* outermost = extended == entries.end() ? nullptr : &*extended;
    inspection.entries.reserve(entries.size());
    for (const TableEntry& entry : entries) {
        EntryReport report{entry,
                           CheckChs(entry.raw.first, entry.start, used),
                           CheckChs(entry.raw.last, LastSectorOf(entry.start, entry.count), used),
                           ProblemsOf(inspection.table, entry, outermost),
                           std::nullopt,
                           nullptr};
        if (entry.raw.type == kProtectiveType) {
            report.first.verdict = Verdict::NotUsed;
            report.last.verdict = Verdict::NotUsed;
        }
        inspection.entries.push_back(std::move(report));
    }
    AddOverlaps(entries, inspection.entries);
    for (EntryReport& report : inspection.entries) {
        report.suspicion = SuspicionOf(report, used, inspection.table.sectorCount);
    }
    return inspection;
}

} // namespace vexmar
