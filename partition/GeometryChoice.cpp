/*
 * Chooses the disk geometry to work with and records where it came from and how well the table
 * supports it. TallyTable pairs the CHS and LBA addresses of the entries, and ChooseGeometry
 * weighs the result against the other sources: the user first, then a table with a clear majority,
 * boot records, the device and the default.
 */
#include "GeometryChoice.h"

#include <algorithm>

namespace vexmar {

bool GeometryChoice::ExplainsEnough() const {
    // At least two thirds of the pairs must fit: 4 of 6 passes, 3 of 6 does not.
    return (source == GeometrySource::Table || source == GeometrySource::BootRecords) &&
           fitted >= 2 * (pairs - fitted);
}

GeometryTally TallyTable(const PartitionTable& table) {
    GeometryTally tally;
    for (const TableEntry& entry : table.entries) {
        if (entry.raw.type == kProtectiveType) {
            continue;
        }
        tally.Add(DecodeChs(entry.raw.first), entry.start);
        // An entry with no sectors has no last sector to pair.
        if (entry.count != 0) {
            tally.Add(DecodeChs(entry.raw.last), LastSectorOf(entry.start, entry.count));
        }
    }
    return tally;
}

GeometryChoice ChooseGeometry(const PartitionTable& table, std::optional<DiskGeometry> user,
                              std::optional<DiskGeometry> device,
                              std::optional<DiskGeometry> bootRecords) {
    const GeometryTally tally = TallyTable(table);
    const std::vector<GeometryTally::Count> best = tally.Best();
    GeometryChoice choice{kDefaultGeometry, GeometrySource::Default, tally.Pairs(), 0, {}, false};
    if (!best.empty()) {
        choice.fitted = best.front().explained;
        for (const GeometryTally::Count& count : best) {
            choice.candidates.push_back(count.geometry);
        }
        choice.decisive = best.size() == 1 || best.front().named > best[1].named;
    }
    // A strict majority: 3 of 4 pairs is enough, 2 of 4 is not. It cannot hold without a fitted
    // pair, so candidates is not empty where its front is taken below.
    const bool tableSaysEnough = 2 * choice.fitted > choice.pairs;
    if (user) {
        choice.geometry = *user;
        choice.source = GeometrySource::User;
    } else if (tableSaysEnough) {
        // Boot records that agree with one of the table's candidates pick it out and settle a tie
        // between them.
        const bool bootAmongBest =
            bootRecords && std::find(choice.candidates.begin(), choice.candidates.end(),
                                     *bootRecords) != choice.candidates.end();
        choice.geometry = bootAmongBest ? *bootRecords : choice.candidates.front();
        choice.source = bootAmongBest ? GeometrySource::BootRecords : GeometrySource::Table;
        choice.decisive = choice.decisive || bootAmongBest;
    } else if (bootRecords) {
        choice.geometry = *bootRecords;
        choice.source = GeometrySource::BootRecords;
        choice.decisive = false;
    } else if (device) {
        choice.geometry = *device;
        choice.source = GeometrySource::Device;
    }
    return choice;
}

} // namespace vexmar
