#include "Inspection.h"

#include "Suspicion.h"

#include <algorithm>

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

// A link's extent, from its EBR to the end of the partition that EBR holds, can run past the
// disk or the extended partition as a partition can.
std::vector<EntryProblem> ProblemsOf(const PartitionTable& table, const TableEntry& entry,
                                     const TableEntry* extended) {
    std::vector<EntryProblem> problems;
    if (std::uint64_t{entry.raw.start} + entry.raw.count > kLbaLimit) {
        problems.push_back({ProblemKind::PastLbaLimit});
    }
    const std::uint64_t end = entry.start + entry.count;
    if (end > table.sectorCount) {
        problems.push_back({ProblemKind::PastDiskEnd});
    }
    const bool inChain = entry.role == EntryRole::Logical || entry.role == EntryRole::Link;
    if (inChain && extended != nullptr &&
        (entry.start < extended->start || end > extended->start + extended->count)) {
        problems.push_back({ProblemKind::OutsideExtended});
    }
    if (entry.role == EntryRole::Primary && entry.start == 0 && entry.count != 0) {
        problems.push_back({ProblemKind::CoversMbr});
    }
    return problems;
}

// The first logical partition whose EBR lies past the extended partition's end: there the
// chain, which the links name from the extended partition's start alone, shows its count
// wrong. A count of 0 leaves even the first EBR outside.
const TableEntry* FirstLogicalOutside(const std::vector<TableEntry>& entries,
                                      const TableEntry& extended) {
    const std::uint64_t end = extended.start + extended.count;
    const auto outside = std::find_if(entries.begin(), entries.end(), [end](const TableEntry& e) {
        return e.role == EntryRole::Logical && e.tableSector >= end;
    });
    return outside == entries.end() ? nullptr : &*outside;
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
    const TableEntry* logicalOutside =
        outermost == nullptr ? nullptr : FirstLogicalOutside(entries, *outermost);
    // Where the extended partition is the one to blame, its logical partitions are not.
    const TableEntry* enclosing = logicalOutside == nullptr ? outermost : nullptr;
    inspection.entries.reserve(entries.size());
    for (const TableEntry& entry : entries) {
        EntryReport report{entry,
                           CheckChs(entry.raw.first, entry.start, used),
                           CheckChs(entry.raw.last, LastSectorOf(entry.start, entry.count), used),
                           ProblemsOf(inspection.table, entry, enclosing),
                           std::nullopt,
                           nullptr};
        if (&entry == outermost && logicalOutside != nullptr) {
            report.problems.push_back(
                {ProblemKind::LogicalsOutside, logicalOutside->number, EntryRole::Logical});
        }
        if (entry.raw.type == kProtectiveType) {
            report.first.verdict = Verdict::NotUsed;
            report.last.verdict = Verdict::NotUsed;
        }
        inspection.entries.push_back(std::move(report));
    }
    AddOverlaps(entries, inspection.entries);
    const Neighbourhood neighbours(inspection.table);
    for (EntryReport& report : inspection.entries) {
        report.suspicion = SuspicionOf(report, used, neighbours);
    }
    return inspection;
}

} // namespace vexmar
