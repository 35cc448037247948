#pragma once
// Which geometry the table is checked against, and where it came from. In order of preference:
// the user's, one inferred from the table's own (CHS, LBA) pairs, the heads and sectors per track
// that the partitions' boot records all store, the heads and sectors that a disk image's
// container stores for its emulated controller, the one a block device reports, and 255 heads of
// 63 sectors, the default of the common partitioning tools.
//
// The boot records' geometry also settles among the table's best candidates: a disk past 8 GiB,
// whose tuples are all markers, fits thousands of geometries equally well, and the markers in
// their writer's form name only what the partitioning tool assumed. When the boot records'
// geometry is one of the best candidates, it is used, and decides as the markers would.
//
// Inference counts, for every geometry, the stored tuples it explains, markers past cylinder
// 1023 included (GeometryTally.h). The candidates are the geometries that explain the most; the
// one used is named by the most markers in its writer's form, then has the most sectors, then
// the most heads. The table's geometry is used only when it explains more than half of the
// tuples: one broken entry must not make the others look wrong under a geometry they were never
// written for, and a table that agrees with nothing says nothing. Nor is a geometry inferred
// from the table when the candidates explain generic markers alone (1023/254/63, 1023/255/63,
// written whatever the geometry): among them, the boot records' geometry, the image's, the
// device's or the default is used, and is named as the source. An image's geometry of more than
// 63 sectors per track or 255 heads is no table's, and is only reported.
//
// Writing on an inferred geometry needs more (WarrantsWriting): it must be one of the table's
// candidates and explain at least twice as many tuples as it leaves unexplained
// (ExplainsEnough), and no other geometry may explain as many unless markers in its own form
// name it alone; the generic markers name none. (A repair whose bytes are right under every best
// candidate needs no such choice: Repair.h.) The boot records' geometry warrants a write on the
// same count when it is one of the table's best candidates, never without the table's support. A
// geometry from the image, the device or the default never warrants a write: an emulator's
// geometry says what the system was shown, not what its partitioning tool wrote.
//
// Beside the choice go the geometries the usual BIOS translations present for the disk
// (BiosTranslation.h), so that the reports can say which one the table's geometry is.
//
// The user's geometry is used as given, and always warrants writing. When the table's tuples
// and the boot records' geometry all fit another one, the choice says so (wholeFit): a repair
// moves them all to the user's, which is what the user asked for but had better know.

#include "BiosTranslation.h"
#include "GeometryTally.h"
#include "ImageGeometry.h"
#include "Table.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace vexmar {

inline constexpr DiskGeometry kDefaultGeometry{255, 63};

enum class GeometrySource { User, Table, BootRecords, Image, Device, Default };

// A geometry that some of the partitions' boot records store, and how many store it.
struct StoredGeometry {
    DiskGeometry geometry;
    std::size_t records;
    friend bool operator==(const StoredGeometry&, const StoredGeometry&) = default;
};

struct GeometryChoice {
    DiskGeometry geometry;
    GeometrySource source;
    std::size_t pairs;                    // stored tuples the inference could use
    std::size_t fitted;                   // of those, how many the best candidates explain
    std::vector<DiskGeometry> candidates; // the geometries explaining `fitted`, best first
    bool decisive;                        // the first candidate is the only best one
    bool namedByNone = false;             // the first candidate explains generic markers alone
    std::vector<StoredGeometry> bootGeometries; // what the boot records store, most stored first
    std::optional<DiskGeometry> wholeFit;       // see above; only beside the user's geometry
    std::optional<ImageGeometry> image;         // what the image's container stores, if any
    // What the usual BIOS translations present for the disk (BiosTranslations).
    std::vector<PresentedGeometry> translations;
    bool PairsDisagree() const { return fitted < pairs; }
    bool BootRecordsDisagree() const { return bootGeometries.size() > 1; }
    bool IsCandidate(const DiskGeometry& geometry) const;
    bool ExplainsEnough() const;
    bool WarrantsWriting() const;
    // The geometry the table's tuples follow, whatever is used: the one used where the table's
    // best candidates include it, else the first of them; nothing where the table says too
    // little or names no geometry.
    std::optional<DiskGeometry> TableGeometry() const;
};

GeometryTally TallyTable(const PartitionTable& table);

// bootGeometries as BootGeometries (BootRecordCheck.h) counts them.
GeometryChoice ChooseGeometry(const PartitionTable& table, std::optional<DiskGeometry> user,
                              std::optional<DiskGeometry> device,
                              const std::vector<StoredGeometry>& bootGeometries = {},
                              const std::optional<ImageGeometry>& image = std::nullopt);

} // namespace vexmar
