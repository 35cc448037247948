/*
 * Weighs the geometry evidence from a partition table against what the user, the boot records, an
 * image and a device say, and records both the winner and how firm it is. ChooseGeometry tallies
 * the table first and fills in the counts and candidates, since the later tests read them from the
 * choice. It then takes the first source whose condition holds. The member functions judge the
 * finished choice afterwards, so a geometry can be good enough to check against and still not good
 * enough to write with.
 */
#include "GeometryChoice.h"

#include <algorithm>

namespace vexmar {
namespace {

// The geometry every boot record that stores one stores, when it is one a table can have.
std::optional<DiskGeometry> AgreedGeometry(const std::vector<StoredGeometry>& stored) {
    // More than one entry means the boot records disagree, and none means they store nothing;
    // neither gives an answer.
    if (stored.size() != 1) {
        return std::nullopt;
    }
    const DiskGeometry& geometry = stored.front().geometry;
    if (geometry.heads < 1 || geometry.heads > kMaxHeads || geometry.sectors < 1 ||
        geometry.sectors > kMaxSectors) {
        return std::nullopt;
    }
    return geometry;
}

// The image's heads and sectors, when they are a geometry a table can have.
std::optional<DiskGeometry> ImageTableGeometry(const std::optional<ImageGeometry>& image) {
    if (!image || !FitsInt13(image->geometry)) {
        return std::nullopt;
    }
    return DiskGeometry{image->geometry.heads, image->geometry.sectors};
}

// The geometry other than the user's that the table's tuples and the boot records' geometry all
// fit, the one the choice would have made without the user's.
std::optional<DiskGeometry> WholeFit(const GeometryChoice& choice, const DiskGeometry& user,
                                     std::optional<DiskGeometry> agreed) {
    // Past this test every pair is explained and there is at least one, so candidates is not empty
    // and front() below is valid.
    if (choice.pairs == 0 || choice.PairsDisagree()) {
        return std::nullopt;
    }
    if (!choice.bootGeometries.empty()) {
        // Once boot records store a geometry, they must agree on one that is also a candidate; the
        // table alone is not enough for a whole fit.
        if (!agreed || !choice.IsCandidate(*agreed) || *agreed == user) {
            return std::nullopt;
        }
        return agreed;
    }
    // Generic markers alone fit the user's geometry as well as any.
    if (choice.namedByNone || choice.IsCandidate(user)) {
        return std::nullopt;
    }
    return choice.candidates.front();
}

} // namespace

bool GeometryChoice::IsCandidate(const DiskGeometry& other) const {
    return std::find(candidates.begin(), candidates.end(), other) != candidates.end();
}

// At least two thirds of the pairs must fit: of 8, 6 pass (6 >= 4) and 5 do not (5 < 6). With no
// pairs the count passes as 0 >= 0, and it is the candidate test that returns false.
bool GeometryChoice::ExplainsEnough() const {
    return fitted >= 2 * (pairs - fitted) && IsCandidate(geometry);
}

bool GeometryChoice::WarrantsWriting() const {
    if (source == GeometrySource::User) {
        return true;
    }
    return (source == GeometrySource::Table || source == GeometrySource::BootRecords) && decisive &&
           ExplainsEnough();
}

std::optional<DiskGeometry> GeometryChoice::TableGeometry() const {
    // Exactly half is too little: 4 fitted of 8 gives nothing, 5 gives a geometry.
    if (candidates.empty() || 2 * fitted <= pairs || namedByNone) {
        return std::nullopt;
    }
    return IsCandidate(geometry) ? geometry : candidates.front();
}

// An entry adds up to two pairs, its first and its last sector. Protective entries are skipped, so
// their tuples neither support nor contradict a geometry.
GeometryTally TallyTable(const PartitionTable& table) {
    GeometryTally tally;
    for (const TableEntry& entry : table.entries) {
        if (entry.raw.type == kProtectiveType) {
            continue;
        }
        tally.Add(DecodeChs(entry.raw.first), entry.start);
        // An entry of no sectors has no last sector to set its last tuple against.
        if (entry.count != 0) {
            tally.Add(DecodeChs(entry.raw.last), LastSectorOf(entry.start, entry.count));
        }
    }
    return tally;
}

GeometryChoice ChooseGeometry(const PartitionTable& table, std::optional<DiskGeometry> user,
                              std::optional<DiskGeometry> device,
                              const std::vector<StoredGeometry>& bootGeometries,
                              const std::optional<ImageGeometry>& image) {
    const GeometryTally tally = TallyTable(table);
    const std::vector<GeometryTally::Count> best = tally.Best();
    GeometryChoice choice{kDefaultGeometry,
                          GeometrySource::Default,
                          tally.Pairs(),
                          0,
                          {},
                          false,
                          false,
                          bootGeometries,
                          std::nullopt,
                          image,
                          BiosTranslations(table.sectorCount, table.sectorSize, image, device)};
    // Without a best geometry fitted stays 0, which keeps tableSaysEnough false and so keeps the
    // branch that reads candidates.front() from running.
    if (!best.empty()) {
        choice.fitted = best.front().explained;
        for (const GeometryTally::Count& count : best) {
            choice.candidates.push_back(count.geometry);
        }
        // Several geometries may explain equally many tuples; the first is decisive only if more
        // markers name it than name the second. A tie leaves the choice usable for checking but
        // not for writing.
        choice.decisive = best.size() == 1 || best.front().named > best[1].named;
        choice.namedByNone = best.front().NamedByNone();
    }
    const std::optional<DiskGeometry> agreed = AgreedGeometry(bootGeometries);
    const std::optional<DiskGeometry> imaged = ImageTableGeometry(image);
    const auto amongBest = [&choice](std::optional<DiskGeometry> geometry) {
        return geometry && choice.IsCandidate(*geometry);
    };
    // This majority is weaker than ExplainsEnough: 5 of 9 selects a geometry here, yet does not
    // warrant a write, as 5 < 8.
    const bool tableSaysEnough = 2 * choice.fitted > choice.pairs;
    if (user) {
        choice.geometry = *user;
        choice.source = GeometrySource::User;
        // WholeFit reads the pairs, candidates and marker flags, so it must come after they are
        // filled in.
        choice.wholeFit = WholeFit(choice, *user, agreed);
    } else if (tableSaysEnough && amongBest(agreed)) {
        choice.geometry = *agreed;
        choice.source = GeometrySource::BootRecords;
        // The boot records break the tie among the candidates, even for one that is not first.
        // WarrantsWriting still asks for the two-thirds count.
        choice.decisive = true;
    } else if (tableSaysEnough && choice.namedByNone && amongBest(imaged)) {
        choice.geometry = *imaged;
        choice.source = GeometrySource::Image;
    } else if (tableSaysEnough && choice.namedByNone && amongBest(device)) {
        choice.geometry = *device;
        choice.source = GeometrySource::Device;
    } else if (tableSaysEnough && choice.namedByNone && amongBest(kDefaultGeometry)) {
        // The geometry already is the default from the initialiser. Testing it against the
        // candidates matters, because otherwise the first candidate is taken instead.
        choice.source = GeometrySource::Default;
    } else if (tableSaysEnough) {
        choice.geometry = choice.candidates.front();
        choice.source = GeometrySource::Table;
    } else if (agreed) {
        choice.geometry = *agreed;
        choice.source = GeometrySource::BootRecords;
        // Here the table does not back the boot records by a majority, so clearing decisive makes
        // WarrantsWriting refuse even if the tally had a single best geometry.
        choice.decisive = false;
    } else if (imaged) {
        choice.geometry = *imaged;
        choice.source = GeometrySource::Image;
    } else if (device) {
        choice.geometry = *device;
        choice.source = GeometrySource::Device;
    }
    // When no branch applied, the default geometry and source set at the start are returned.
    return choice;
}

} // namespace vexmar
