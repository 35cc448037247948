#include "Suspicion.h"

#include <algorithm>
#include <bit>

namespace vexmar {
namespace {

constexpr std::uint64_t kMibSectors = 2048; // of 512 bytes

std::optional<std::uint64_t> FirstPast(const std::vector<std::uint64_t>& sorted,
                                       std::uint64_t sector) {
    const auto next = std::upper_bound(sorted.begin(), sorted.end(), sector);
    return next == sorted.end() ? std::nullopt : std::optional<std::uint64_t>(*next);
}

std::optional<std::uint64_t> Nearer(std::optional<std::uint64_t> a,
                                    std::optional<std::uint64_t> b) {
    if (!a || !b) {
        return a ? a : b;
    }
    return std::min(*a, *b);
}

bool EndsWhereToolsEnd(std::uint64_t end, const DiskGeometry& geometry) {
    return end % (std::uint64_t{geometry.heads} * geometry.sectors) == 0 || end % kMibSectors == 0;
}

bool StartsWhereToolsStart(std::uint64_t start, const DiskGeometry& geometry) {
    return start % geometry.sectors == 0 || start % kMibSectors == 0;
}

// A single broken byte leaves the other two of the tuple the LBA gives.
bool OneByteApart(const ChsCheck& check) {
    std::size_t differing = 0;
    for (std::size_t i = 0; i < check.stored.size(); ++i) {
        if (check.stored[i] != check.expected[i]) {
            ++differing;
        }
    }
    return differing == 1;
}

// The marker stands for a sector past cylinder 1023; tools write it nowhere before.
bool MarkerBeforeItsPlace(const ChsCheck& check, const DiskGeometry& geometry) {
    return check.NeedsRepair() && !check.pastChs && IsMarkerFor(check.storedTuple, geometry);
}

class Weighing {
public:
    Weighing(const EntryReport& entryReport, const DiskGeometry& used, const Neighbourhood& around)
        : report(entryReport)
        , entry(entryReport.entry)
        , geometry(used)
        , neighbours(around) {}

    std::optional<SuspicionKind> Start() const {
        if (!report.first.NeedsRepair() || !report.first.storedLba) {
            return std::nullopt;
        }
        const std::uint64_t chsStart = *report.first.storedLba;
        const std::optional<std::uint64_t> chsLast = report.last.storedLba;
        if (chsLast && *chsLast >= chsStart && *chsLast - chsStart + 1 == entry.count) {
            return SuspicionKind::StartDisagrees;
        }
        // The stored start counts from the sector its table names: the MBR's, the EBR's or the
        // extended partition's.
        const std::uint64_t origin = entry.start - entry.raw.start;
        if (chsStart < origin || !std::has_single_bit((chsStart - origin) ^ entry.raw.start)) {
            return std::nullopt;
        }
        const bool brokenByte = OneByteApart(report.first) &&
                                StartsWhereToolsStart(entry.start, geometry) &&
                                !StartsWhereToolsStart(chsStart, geometry);
        return brokenByte ? std::nullopt : std::optional(SuspicionKind::StartOneBitAway);
    }

    // Only where the first tuple vouches for the start, so that the two tuples give a count.
    std::optional<SuspicionKind> Count() const {
        if (!report.last.NeedsRepair() || report.first.verdict != Verdict::Match ||
            !report.last.storedLba || *report.last.storedLba < entry.start) {
            return std::nullopt;
        }
        const std::uint64_t chsEnd = *report.last.storedLba + 1;
        if (std::has_single_bit((chsEnd - entry.start) ^ entry.count) && !BrokenLastByte(chsEnd)) {
            return SuspicionKind::CountDisagrees;
        }
        if (neighbours.MeetsNeighbour(entry, chsEnd)) {
            return SuspicionKind::EndMeetsNeighbour;
        }
        return std::nullopt;
    }

private:
    // A last tuple merely one sector off leaves a count one bit away too. It is the broken
    // field only where the count ends at a 1 MiB step or a neighbour and the tuple where
    // nothing ends. Not at a mere cylinder's end: on a small geometry a flipped count meets
    // one by chance.
    bool BrokenLastByte(std::uint64_t chsEnd) const {
        const std::uint64_t lbaEnd = entry.start + entry.count;
        const bool oneSectorOff = chsEnd == lbaEnd + 1 || lbaEnd == chsEnd + 1;
        return oneSectorOff && OneByteApart(report.last) &&
               (lbaEnd % kMibSectors == 0 || neighbours.MeetsNeighbour(entry, lbaEnd)) &&
               !EndsWhereToolsEnd(chsEnd, geometry) && !neighbours.MeetsNeighbour(entry, chsEnd);
    }

    const EntryReport& report;
    const TableEntry& entry;
    const DiskGeometry& geometry;
    const Neighbourhood& neighbours;
};

} // namespace

const Neighbourhood::Starts& Neighbourhood::Sorted() const {
    if (starts) {
        return *starts;
    }
    Starts found;
    for (const TableEntry& entry : table.entries) {
        switch (entry.role) {
        case EntryRole::Extended:
            if (!found.extendedEnd) {
                found.extendedEnd = entry.start + entry.count;
                found.ebrs.push_back(entry.start);
            }
            [[fallthrough]];
        case EntryRole::Primary:
            if (entry.count != 0) {
                found.outer.push_back(entry.start);
            }
            break;
        case EntryRole::Logical:
            found.logicals.push_back(entry.start);
            break;
        case EntryRole::Link:
            found.ebrs.push_back(entry.start);
            break;
        }
    }
    for (std::vector<std::uint64_t>* sectors : {&found.outer, &found.ebrs, &found.logicals}) {
        // A chain mostly runs up the disk, already in order.
        if (!std::is_sorted(sectors->begin(), sectors->end())) {
            std::sort(sectors->begin(), sectors->end());
        }
    }
    return starts.emplace(std::move(found));
}

// Past an extended partition lies the next primary or extended one; past a link's EBR, the
// next EBR (the logical partition in its own EBR lies inside it); past anything else,
// whatever begins next.
std::optional<std::uint64_t> Neighbourhood::NextStart(const TableEntry& entry) const {
    const Starts& sorted = Sorted();
    const std::optional<std::uint64_t> outer = FirstPast(sorted.outer, entry.start);
    switch (entry.role) {
    case EntryRole::Extended:
        return outer;
    case EntryRole::Link:
        return FirstPast(sorted.ebrs, entry.start);
    case EntryRole::Primary:
    case EntryRole::Logical:
        break;
    }
    return Nearer(outer, Nearer(FirstPast(sorted.ebrs, entry.start),
                                FirstPast(sorted.logicals, entry.start)));
}

bool Neighbourhood::MeetsNeighbour(const TableEntry& entry, std::uint64_t end) const {
    const bool inside = entry.role == EntryRole::Logical || entry.role == EntryRole::Link;
    const std::optional<std::uint64_t> extendedEnd = Sorted().extendedEnd;
    return end == table.sectorCount || (inside && extendedEnd && end == *extendedEnd) ||
           end == NextStart(entry);
}

std::optional<LbaSuspicion> SuspicionOf(const EntryReport& report, const DiskGeometry& geometry,
                                        const Neighbourhood& neighbours) {
    if (!report.first.NeedsRepair() && !report.last.NeedsRepair()) {
        return std::nullopt;
    }
    LbaSuspicion located{SuspicionKind::OwnProblem, report.first.storedLba, report.last.storedLba};
    if (!report.problems.empty()) {
        return located;
    }
    if (MarkerBeforeItsPlace(report.first, geometry) ||
        MarkerBeforeItsPlace(report.last, geometry)) {
        located.kind = SuspicionKind::MarkerBeforeCylinder1024;
        return located;
    }
    const Weighing weighing(report, geometry, neighbours);
    std::optional<SuspicionKind> kind = weighing.Start();
    if (!kind) {
        kind = weighing.Count();
    }
    if (!kind) {
        return std::nullopt;
    }
    located.kind = *kind;
    return located;
}

} // namespace vexmar
