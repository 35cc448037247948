#pragma once
// Weighs an entry's LBA fields against its stored CHS tuples, to tell which of them a flipped
// bit or a broken byte has damaged (the rule is told in Inspection.h).
//
// The evidence is where each side puts the entry's edges. An end is supported where it meets a
// neighbour (the next entry's start or EBR, the extended partition's end for what lies inside
// it, the disk's end) or where the tools end a partition (a cylinder's end, a 1 MiB step); a
// start where the tools start one (a track's start, a 1 MiB step).

#include "Inspection.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vexmar {

// Where things begin on the disk, sorted once for a whole table, so that finding an entry's
// next neighbour costs a search rather than a pass over the chain.
class Neighbourhood {
public:
    explicit Neighbourhood(const PartitionTable& partitions)
        : table(partitions) {}

    // Whether an entry's end (one past its last sector) meets what lies next to it.
    bool MeetsNeighbour(const TableEntry& entry, std::uint64_t end) const;

private:
    struct Starts {
        std::vector<std::uint64_t> outer; // primary and extended partitions
        std::vector<std::uint64_t> ebrs;
        std::vector<std::uint64_t> logicals;
        std::optional<std::uint64_t> extendedEnd;
    };

    // Sorted at the first question, since most fields to repair are decided without one.
    const Starts& Sorted() const;
    std::optional<std::uint64_t> NextStart(const TableEntry& entry) const;

    const PartitionTable& table;
    mutable std::optional<Starts> starts;
};

std::optional<LbaSuspicion> SuspicionOf(const EntryReport& report, const DiskGeometry& geometry,
                                        const Neighbourhood& neighbours);

} // namespace vexmar
