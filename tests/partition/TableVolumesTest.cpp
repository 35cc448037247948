/*
 * Runs partition tables whose volumes have boot records through reading, inspection and repair
 * planning, and checks which entries get a boot record and which repairs are refused.
 * InspectWithBoot joins the steps: the boot records read from the table first help to choose the
 * geometry, and are then attached to the inspection that PlanBootRepairs works from. The tests
 * differ in the image, the repair options and whether the user gives a geometry.
 */
#include "TableVolumes.h"

#include "BootSectorImage.h"
#include "TestImage.h"

#include <gtest/gtest.h>

namespace {

using vexmar::BootKind;
using vexmar::BootRepairRefusal;
using vexmar::DiskGeometry;
using vexmar::testing::BootImage;
using vexmar::testing::EntryFor;
using vexmar::testing::TestImage;

// Partition 1 (FAT32, its start wrong), an extended partition holding logical 5 (NTFS), and
// partition 3, which overlaps partition 1 and holds FAT12 with a wrong start.
BootImage TableWithVolumes() {
    TestImage table(40'000);
    // Partition 1 covers 2048 to 12047 and partition 3 covers 11000 to 12999, so they share
    // sectors 11000 to 12047.
    table.Set(0, 0, EntryFor(0x0C, 2048, 10'000));
    table.Set(0, 1, EntryFor(0x05, 20'000, 10'000));
    table.Set(0, 2, EntryFor(0x06, 11'000, 2'000));
    table.Set(20'000, 0, EntryFor(0x07, 2048, 7'000, 20'000)).Sign(20'000);
    BootImage image(table.Contents());
    // Boot records are placed by byte offset, hence the factor 512. This one stores 63 as its
    // start although the entry says 2048.
    image.Fat(2048 * 512, {512, 63, 255, 63, 9'000}, true);
    // The logical partition starts at 20'000 + 2048 = 22'048, the very start stored here, so this
    // volume needs no repair.
    image.Ntfs(22'048 * 512, {512, 63, 255, 22'048, 7'000});
    image.Fat(11'000 * 512, {512, 63, 255, 63, 2'000}, false);
    return image;
}

vexmar::Inspection InspectWithBoot(vexmar::ByteSource& source,
                                   std::optional<DiskGeometry> user = std::nullopt) {
    const vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
    std::vector<vexmar::BootRecord> records = vexmar::ReadBootRecords(source, table);
    vexmar::Inspection inspection = vexmar::Inspect(
        table, vexmar::ChooseGeometry(table, user, std::nullopt, vexmar::BootGeometries(records)));
    // The records are moved away here, so BootGeometries must have read them before this call.
    vexmar::AddBootChecks(inspection, std::move(records));
    return inspection;
}

TEST(TableVolumes, ReadsPrimariesAndLogicalsOnly) {
    const BootImage image = TableWithVolumes();
    vexmar::MemorySource source = image.Source();
    const vexmar::Inspection inspection = InspectWithBoot(source);
    std::vector<std::pair<int, BootKind>> read;
    for (const vexmar::EntryReport& report : inspection.entries) {
        if (report.boot) {
            read.emplace_back(report.entry.number, report.boot->record.kind);
        }
    }
    // Partition 2 is missing because an extended partition holds no volume of its own. Logical 5
    // comes last, as the entries of sector 0 precede the chain's.
    EXPECT_EQ(read, (std::vector<std::pair<int, BootKind>>{
                        {1, BootKind::Fat32}, {3, BootKind::Fat12}, {5, BootKind::Ntfs}}));
    EXPECT_EQ(inspection.geometry.source, vexmar::GeometrySource::BootRecords);
    EXPECT_FALSE(inspection.IsConsistent());
}

TEST(TableVolumes, LeavesTheStartOfAnEntryInDoubtAlone) {
    const BootImage image = TableWithVolumes();
    vexmar::MemorySource source = image.Source();
    const vexmar::Inspection inspection = InspectWithBoot(source);
    const auto refusals = [&inspection](const vexmar::BootRepairOptions& options) {
        std::vector<std::pair<int, std::optional<BootRepairRefusal>>> found;
        for (const vexmar::VolumeRepair& volume : vexmar::PlanBootRepairs(inspection, options)) {
            found.emplace_back(volume.entry->entry.number, volume.repair.refusal);
        }
        return found;
    };
    using Found = std::vector<std::pair<int, std::optional<BootRepairRefusal>>>;
    // The overlap puts both entries in doubt, and a start copied from a wrong entry would spoil
    // the boot record. Partition 5 is not listed, having nothing to repair.
    EXPECT_EQ(refusals({}),
              (Found{{1, BootRepairRefusal::EntryInDoubt}, {3, BootRepairRefusal::EntryInDoubt}}));
    // Naming 3 in the options lifts the refusal for that partition alone.
    EXPECT_EQ(refusals({false, {3}}),
              (Found{{1, BootRepairRefusal::EntryInDoubt}, {3, std::nullopt}}));
}

TEST(TableVolumes, WritesTheGeometryOnlyOnAGeometryThatWarrantsIt) {
    // One partition below cylinder 0's end: 33 to 255 heads of 63 sectors fit it alike.
    TestImage table(20'000);
    table.Set(0, 0, EntryFor(0x06, 2048, 12'000));
    BootImage image(table.Contents());
    // Start and size agree with the entry; only the 32 sectors and 16 heads differ from the 63 and
    // 255 its tuples were made for.
    image.Fat(2048 * 512, {512, 32, 16, 2048, 12'000}, false);
    vexmar::MemorySource source = image.Source();
    const auto plan = vexmar::PlanBootRepairs(InspectWithBoot(source), {});
    ASSERT_EQ(plan.size(), 1U);
    EXPECT_EQ(plan[0].repair.refusal, BootRepairRefusal::WeakGeometry);
    EXPECT_TRUE(plan[0].repair.changes.empty());
    // The same image with the geometry given by the user: the refusal goes, and the two differing
    // numbers can be written.
    const auto given = vexmar::PlanBootRepairs(InspectWithBoot(source, DiskGeometry{255, 63}), {});
    ASSERT_EQ(given.size(), 1U);
    EXPECT_FALSE(given[0].repair.refusal);
    EXPECT_EQ(vexmar::PlannedChanges(given).size(), 2U);
}

} // namespace
