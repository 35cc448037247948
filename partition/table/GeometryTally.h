#pragma once
// Counts, for every geometry of 1 to 255 heads and 1 to 63 sectors per track at once, how many
// stored (CHS, LBA) pairs it explains, in one pass over the pairs.
//
// A pair explains a geometry when the verdict under it would be a match or a marker:
//   - a tuple below cylinder 1023 fixes the geometry by arithmetic: for each sectors per track S,
//     (c * H + h) * S + s - 1 == LBA leaves at most one H (any H past h when c is 0);
//   - a tuple at cylinder 1023 is a marker for the geometries whose cylinder 1023 ends before its
//     LBA (1024 * H * S <= LBA) and whose marker form it has (Mbr.h): 1023/H-1/S names one
//     geometry, 1023/254/63 and 1023/255/63 stand for any; and it is an exact tuple for the
//     geometries whose cylinder 1023 holds its LBA.
// The markers that name a geometry (1023/254/63 and 1023/255/63 name 255/63) are counted too:
// that count breaks ties between geometries that explain as many pairs. So are the pairs a
// geometry explains only as generic markers: a geometry they alone explain is named by nothing.
//
// The cost is at most 63 steps a pair, and one sweep of the 16,065 geometries to read the counts.

#include "Chs.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vexmar {

inline constexpr std::uint32_t kMaxHeads = 255;
inline constexpr std::uint32_t kMaxSectors = 63;

class GeometryTally {
public:
    GeometryTally();

    void Add(const ChsTuple& stored, std::uint64_t lba);

    std::size_t Pairs() const { return pairs; }

    struct Count {
        DiskGeometry geometry;
        std::size_t explained; // pairs matched or marked under it
        std::size_t named;     // markers in its writer's form, 1023/H-1/S but the generic ones
        std::size_t preferred; // named, with the generic markers for 255/63, whose form they have
        std::size_t generic;   // of the explained, those that are generic markers under it
        bool NamedByNone() const { return explained == generic; }
    };
    // The geometries that explain the most pairs, best first: the most markers naming them,
    // then the most sectors per track, then the most heads. Empty when no pair explains any.
    std::vector<Count> Best() const;

private:
    static void AddRange(std::vector<std::int64_t>& counts, std::uint32_t sectors,
                         std::uint32_t firstHeads, std::uint32_t lastHeads);
    void AddExact(const ChsTuple& stored, std::uint64_t lba);
    void AddMarker(const ChsTuple& stored, std::uint64_t lba);
    static std::size_t Index(std::uint32_t heads, std::uint32_t sectors) {
        return sectors * (kMaxHeads + 2) + heads;
    }

    std::size_t pairs = 0;
    // Generic markers past the cylinder 1023 of every geometry, counted once: on a large disk
    // they are most of the tuples.
    std::size_t markersPastAll = 0;
    // Per sectors per track, the change in the count from heads - 1 to heads: a run of heads is
    // two additions, and Best() sums them up once.
    std::vector<std::int64_t> steps;
    // The same for the generic markers alone, but for those past every geometry's cylinder 1023.
    std::vector<std::int64_t> genericSteps;
    std::vector<std::uint32_t> named;
};

} // namespace vexmar
