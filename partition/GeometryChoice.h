#pragma once
// Which geometry the table is checked against, and where it came from. In order of preference:
// the user's, one inferred from the table's own (CHS, LBA) pairs, the heads and sectors per track
// that the partitions' boot records all store (what a disk past 8 GiB, whose tuples are all
// markers, still tells), the one a block device reports, and 255 heads of 63 sectors, the default
// of the common partitioning tools.
//
// Inference tries every sectors-per-track from 1 to 63 and heads from 1 to 255 against every
// stored tuple that is not an overflow marker (cylinder 1023) and not sector 0. All the geometries
// that fit every pair are candidates; the one used has the most sectors, then the most heads.
// When the pairs disagree (some entries are wrong, which is why one runs this), the candidates
// are the geometries that fit the most pairs, provided that is more than half of them: one broken
// entry must not make the others look wrong under a geometry they were never written for.

#include "Table.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vexmar {

inline constexpr std::uint32_t kMaxHeads = 255;
inline constexpr std::uint32_t kMaxSectors = 63;
inline constexpr DiskGeometry kDefaultGeometry{255, 63};

enum class GeometrySource { User, Table, BootRecords, Device, Default };

struct GeometryChoice {
    DiskGeometry geometry;
    GeometrySource source;
    std::size_t pairs;                    // stored tuples the inference could use
    std::size_t fitted;                   // of those, how many the candidates fit
    std::vector<DiskGeometry> candidates; // empty when no pairs, or no geometry fits a majority
    bool PairsDisagree() const { return fitted < pairs; }
};

struct Inference {
    std::size_t pairs;
    std::size_t fitted;
    std::vector<DiskGeometry> candidates;
};

Inference InferGeometry(const PartitionTable& table);

GeometryChoice ChooseGeometry(const PartitionTable& table, std::optional<DiskGeometry> user,
                              std::optional<DiskGeometry> device,
                              std::optional<DiskGeometry> bootRecords = std::nullopt);

} // namespace vexmar
