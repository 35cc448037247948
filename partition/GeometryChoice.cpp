#include "GeometryChoice.h"

#include <algorithm>

namespace vexmar {
namespace {

struct StoredPair {
    ChsTuple chs;
    std::uint64_t lba;
};

std::vector<StoredPair> UsablePairs(const PartitionTable& table) {
    std::vector<StoredPair> pairs;
    const auto add = [&pairs](const PackedChs& packed, std::uint64_t lba) {
        const ChsTuple chs = DecodeChs(packed);
        if (chs.sector != 0 && chs.cylinder != kLastChsCylinder) {
            pairs.push_back({chs, lba});
        }
    };
    for (const TableEntry& entry : table.entries) {
        if (entry.raw.type == kProtectiveType) {
            continue;
        }
        add(entry.raw.first, entry.start);
        if (entry.count != 0) {
            add(entry.raw.last, entry.start + entry.count - 1);
        }
    }
    return pairs;
}

bool Fits(const StoredPair& pair, std::uint64_t heads, std::uint64_t sectors) {
    const ChsTuple& chs = pair.chs;
    return chs.head < heads && chs.sector <= sectors &&
           (chs.cylinder * heads + chs.head) * sectors + chs.sector - 1 == pair.lba;
}

std::size_t FittedPairs(const std::vector<StoredPair>& pairs, std::uint32_t heads,
                        std::uint32_t sectors) {
    std::size_t fitted = 0;
    for (const StoredPair& pair : pairs) {
        fitted += Fits(pair, heads, sectors) ? 1U : 0U;
    }
    return fitted;
}

// The geometries that fit every pair; a geometry fails at its first pair that does not fit.
std::vector<DiskGeometry> FittingAll(const std::vector<StoredPair>& pairs) {
    std::vector<DiskGeometry> fitting;
    for (std::uint32_t sectors = kMaxSectors; sectors >= 1; --sectors) {
        for (std::uint32_t heads = kMaxHeads; heads >= 1; --heads) {
            if (std::all_of(pairs.begin(), pairs.end(),
                            [&](const StoredPair& pair) { return Fits(pair, heads, sectors); })) {
                fitting.push_back({heads, sectors});
            }
        }
    }
    return fitting;
}

Inference FittingMost(const std::vector<StoredPair>& pairs) {
    Inference best{pairs.size(), pairs.size() / 2, {}};
    for (std::uint32_t sectors = kMaxSectors; sectors >= 1; --sectors) {
        for (std::uint32_t heads = kMaxHeads; heads >= 1; --heads) {
            const std::size_t fitted = FittedPairs(pairs, heads, sectors);
            if (fitted > best.fitted) {
                best.fitted = fitted;
                best.candidates.clear();
            }
            if (fitted == best.fitted && fitted > pairs.size() / 2) {
                best.candidates.push_back({heads, sectors});
            }
        }
    }
    if (best.candidates.empty()) {
        best.fitted = 0;
    }
    return best;
}

} // namespace

Inference InferGeometry(const PartitionTable& table) {
    const std::vector<StoredPair> pairs = UsablePairs(table);
    if (pairs.empty()) {
        return {0, 0, {}};
    }
    std::vector<DiskGeometry> fittingAll = FittingAll(pairs);
    if (!fittingAll.empty()) {
        return {pairs.size(), pairs.size(), std::move(fittingAll)};
    }
    return FittingMost(pairs);
}

GeometryChoice ChooseGeometry(const PartitionTable& table, std::optional<DiskGeometry> user,
                              std::optional<DiskGeometry> device,
                              std::optional<DiskGeometry> bootRecords) {
    Inference inference = InferGeometry(table);
    GeometryChoice choice{kDefaultGeometry, GeometrySource::Default, inference.pairs,
                          inference.fitted, std::move(inference.candidates)};
    if (user) {
        choice.geometry = *user;
        choice.source = GeometrySource::User;
    } else if (!choice.candidates.empty()) {
        choice.geometry = choice.candidates.front();
        choice.source = GeometrySource::Table;
    } else if (bootRecords) {
        choice.geometry = *bootRecords;
        choice.source = GeometrySource::BootRecords;
    } else if (device) {
        choice.geometry = *device;
        choice.source = GeometrySource::Device;
    }
    return choice;
}

} // namespace vexmar
