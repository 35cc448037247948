#include "GeometryChoice.h"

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

} // namespace

std::vector<DiskGeometry> FittingGeometries(const PartitionTable& table, std::size_t& pairs) {
    const std::vector<StoredPair> stored = UsablePairs(table);
    pairs = stored.size();
    std::vector<DiskGeometry> fitting;
    if (stored.empty()) {
        return fitting;
    }
    for (std::uint32_t sectors = kMaxSectors; sectors >= 1; --sectors) {
        for (std::uint32_t heads = kMaxHeads; heads >= 1; --heads) {
            bool fitsAll = true;
            for (const StoredPair& pair : stored) {
                if (!Fits(pair, heads, sectors)) {
                    fitsAll = false;
                    break;
                }
            }
            if (fitsAll) {
                fitting.push_back({heads, sectors});
            }
        }
    }
    return fitting;
}

GeometryChoice ChooseGeometry(const PartitionTable& table, std::optional<DiskGeometry> user,
                              std::optional<DiskGeometry> device) {
    GeometryChoice choice{kDefaultGeometry, GeometrySource::Default, 0, {}};
    choice.candidates = FittingGeometries(table, choice.pairs);
    if (user) {
        choice.geometry = *user;
        choice.source = GeometrySource::User;
    } else if (!choice.candidates.empty()) {
        choice.geometry = choice.candidates.front();
        choice.source = GeometrySource::Table;
    } else if (device) {
        choice.geometry = *device;
        choice.source = GeometrySource::Device;
    }
    return choice;
}

} // namespace vexmar
