/*
 * Turns stored tuples into runs of head counts, one row per sectors per track, and then finds the
 * geometries that the most runs cover. Add() passes a tuple to AddExact(), which solves for the
 * geometry, or to AddMarker(), which bounds it by the LBA, or to both at cylinder 1023. Both write
 * the two ends of a run through AddRange(). Best() sums the rows from 1 head up and changes
 * nothing, so pairs may be added after it too.
 */
#include "GeometryTally.h"

#include "Mbr.h"

#include <algorithm>

namespace vexmar {
namespace {

constexpr std::uint32_t kMarkerCylinder = 1023;

} // namespace

// A row has cells for 0 to 256 heads, since a run up to 255 heads puts its closing -1 at 256; a
// shorter row would let it spill into the next one.
GeometryTally::GeometryTally()
    : steps((kMaxSectors + 1) * (kMaxHeads + 2))
    , genericSteps((kMaxSectors + 1) * (kMaxHeads + 2))
    , named((kMaxSectors + 1) * (kMaxHeads + 2)) {}

void GeometryTally::AddRange(std::vector<std::int64_t>& counts, std::uint32_t sectors,
                             std::uint32_t firstHeads, std::uint32_t lastHeads) {
    ++counts[Index(firstHeads, sectors)];
    --counts[Index(lastHeads + 1, sectors)];
}

void GeometryTally::Add(const ChsTuple& stored, std::uint64_t lba) {
    if (stored.cylinder == kMarkerCylinder) {
        ++pairs;
        AddMarker(stored, lba);
        // No geometry is counted twice for one pair: a marker needs 1024 * H * S <= LBA, while an
        // exact tuple, with h < H and s <= S, has an LBA below that product.
        if (stored.sector != 0) {
            AddExact(stored, lba);
        }
    } else if (stored.sector != 0) {
        ++pairs;
        AddExact(stored, lba);
    }
}

void GeometryTally::AddExact(const ChsTuple& stored, std::uint64_t lba) {
    const std::uint64_t c = stored.cylinder;
    const std::uint64_t h = stored.head;
    const std::uint64_t s = stored.sector;
    // Without the first test the unsigned subtraction below would wrap; a head of 255 leaves no H
    // above it.
    if (lba + 1 < s || h >= kMaxHeads || s > kMaxSectors) {
        return;
    }
    // (c * H + h) * S == lba + 1 - s, with H > h and S >= s.
    const std::uint64_t product = lba + 1 - s;
    const auto firstHeads = static_cast<std::uint32_t>(h + 1);
    // On cylinder 0 H drops out and h * S == product remains: 0/1/1 at LBA 63 gives S = 63 with 2
    // to 255 heads. With h also 0 only LBA s - 1 fits, and then any S from s up.
    if (c == 0) {
        if (h == 0) {
            if (product == 0) {
                for (auto sectors = static_cast<std::uint32_t>(s); sectors <= kMaxSectors;
                     ++sectors) {
                    AddRange(steps, sectors, 1, kMaxHeads);
                }
            }
        } else if (product % h == 0 && product / h >= s && product / h <= kMaxSectors) {
            AddRange(steps, static_cast<std::uint32_t>(product / h), firstHeads, kMaxHeads);
        }
        return;
    }
    // With h < H <= kMaxHeads the track c * H + h lies from c * (h + 1) + h to c * kMaxHeads + h,
    // so only the S whose quotient falls there can give a geometry: on a disk of 63 sectors per
    // track that is mostly S = 63 alone.
    const std::uint64_t fewestTracks = c * (h + 1) + h;
    const std::uint64_t mostTracks = c * kMaxHeads + h;
    // For 1/0/1 at LBA 16065 the product 16065 over 1 to 255 tracks leaves S = 63 alone, and track
    // 255 gives H = 255. These bounds also keep H between h + 1 and kMaxHeads, so it needs no
    // check below.
    const std::uint64_t lowest = std::max(s, (product + mostTracks - 1) / mostTracks);
    const std::uint64_t highest = std::min<std::uint64_t>(kMaxSectors, product / fewestTracks);
    for (std::uint64_t sectors = lowest; sectors <= highest; ++sectors) {
        if (product % sectors != 0) {
            continue;
        }
        const std::uint64_t track = product / sectors; // c * H + h
        if ((track - h) % c == 0) {
            const auto heads = static_cast<std::uint32_t>((track - h) / c);
            AddRange(steps, static_cast<std::uint32_t>(sectors), heads, heads);
        }
    }
}

void GeometryTally::AddMarker(const ChsTuple& stored, std::uint64_t lba) {
    const std::uint64_t cylinders = lba / (kMarkerCylinder + 1); // H * S at most this
    const auto fits = [cylinders](std::uint64_t heads, std::uint64_t sectors) {
        return heads * sectors <= cylinders;
    };
    if (IsGenericMarker(stored) && fits(kMaxHeads, kMaxSectors)) {
        ++markersPastAll;
        return;
    }
    if (IsGenericMarker(stored)) {
        for (std::uint32_t sectors = 1; sectors <= kMaxSectors; ++sectors) {
            // At LBA 1024000 cylinders is 1000, so 63 sectors per track allow 1 to 15 heads. Once
            // no head fits, more sectors cannot help, hence the break.
            const std::uint64_t heads = std::min<std::uint64_t>(kMaxHeads, cylinders / sectors);
            if (heads == 0) {
                break;
            }
            AddRange(steps, sectors, 1, static_cast<std::uint32_t>(heads));
            AddRange(genericSteps, sectors, 1, static_cast<std::uint32_t>(heads));
        }
        return;
    }
    const std::uint32_t heads = stored.head + 1;
    if (stored.sector >= 1 && stored.sector <= kMaxSectors && heads <= kMaxHeads &&
        fits(heads, stored.sector)) {
        AddRange(steps, stored.sector, heads, heads);
        ++named[Index(heads, stored.sector)];
    }
}

std::vector<GeometryTally::Count> GeometryTally::Best() const {
    std::vector<Count> best;
    // Starting from 1 keeps out geometries that explain nothing.
    std::size_t most = 1;
    for (std::uint32_t sectors = 1; sectors <= kMaxSectors; ++sectors) {
        std::int64_t explained = 0;
        std::int64_t generic = 0;
        for (std::uint32_t heads = 1; heads <= kMaxHeads; ++heads) {
            explained += steps[Index(heads, sectors)];
            generic += genericSteps[Index(heads, sectors)];
            // The running sum is the number of runs covering this head count, so it is not
            // negative; markersPastAll is in no run and is added here.
            const auto count = static_cast<std::size_t>(explained) + markersPastAll;
            if (count < most) {
                continue;
            }
            if (count > most) {
                most = count;
                best.clear();
            }
            // A generic marker that reaches past 255/63 is past every geometry, so markersPastAll
            // is the full count of those that name 255/63.
            const bool widest = heads == kMaxHeads && sectors == kMaxSectors;
            const std::size_t formed = named[Index(heads, sectors)];
            best.push_back({{heads, sectors},
                            count,
                            formed,
                            formed + (widest ? markersPastAll : 0),
                            static_cast<std::size_t>(generic) + markersPastAll});
        }
    }
    std::sort(best.begin(), best.end(), [](const Count& a, const Count& b) {
        if (a.preferred != b.preferred) {
            return a.preferred > b.preferred;
        }
        if (a.geometry.sectors != b.geometry.sectors) {
            return a.geometry.sectors > b.geometry.sectors;
        }
        return a.geometry.heads > b.geometry.heads;
    });
    return best;
}

} // namespace vexmar
