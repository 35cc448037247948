/*
 * Checks when two repair plans count as equal: planned separately from the same bytes they must
 * match, and a change to a byte that a plan reads or would write must tell them apart. Each plan
 * comes from PlanOf, which runs the whole path from bytes through reading and inspection.
 */
#include "RepairPlan.h"

#include "BootSectorImage.h"
#include "BrokenImage.h"
#include "DiskInspection.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vexmar::Bytes;
using vexmar::MemorySource;
using vexmar::RepairPlan;
using vexmar::testing::BootImage;
using vexmar::testing::EntryFor;
using vexmar::testing::TestImage;

RepairPlan PlanOf(const Bytes& image) {
    MemorySource source(image);
    return RepairPlan(
        vexmar::InspectDisk(vexmar::ReadDisk(source, 512, std::nullopt), std::nullopt), {});
}

// The broken table of the repair tests, with a FAT32 volume in partition 1 whose hidden sectors
// are wrong: a plan of CHS fields and boot record bytes alike.
Bytes TableAndVolume() {
    const TestImage table = vexmar::testing::BrokenImage();
    BootImage image(table.Contents());
    image.Fat(1 * 512, {512, 63, 255, 7, 99}, true);
    return image.Contents();
}

TEST(RepairPlan, IsTheSameFromAnotherReadingOfTheSameBytes) {
    const Bytes image = TableAndVolume();
    RepairPlan first = PlanOf(image);
    // Keeps the equalities below from holding merely because both plans are empty, and makes
    // front() valid.
    ASSERT_EQ(first.Fields().size(), 3U);
    ASSERT_FALSE(first.BootChanges().empty());
    const RepairPlan again = PlanOf(image);
    // Each plan's fields point into its own inspection, so equality has to rest on contents, not
    // on addresses.
    EXPECT_TRUE(first == again);
    // Moved, it still points into its own inspection.
    const RepairPlan moved = std::move(first);
    EXPECT_EQ(moved.Fields().front().entry, &moved.Inspected().entries.front());
    EXPECT_TRUE(moved == again);
}

TEST(RepairPlan, DiffersWhenABytePlannedFromOrToChanges) {
    struct Case {
        const char* what;
        std::function<void(Bytes&)> change;
    };
    // Byte 447 is the head of partition 1's first tuple, 0 when right as the partition starts at
    // sector 1; 446 + 6 holds the sector of its last tuple. Offset 28 of the volume's boot sector
    // is the low byte of its hidden sectors.
    const Case cases[] = {
        {"a wrong CHS byte wrong another way", [](Bytes& image) { image[447] = 0x09; }},
        {"a right CHS field broken too", [](Bytes& image) { image[446 + 6] ^= 0x01; }},
        {"a wrong CHS field mended", [](Bytes& image) { image[447] = 0x00; }},
        {"the volume's hidden sectors wrong another way",
         [](Bytes& image) { image[512 + 28] = 8; }},
    };
    const Bytes image = TableAndVolume();
    const RepairPlan plan = PlanOf(image);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        // A fresh copy for each row, so that the changes don't add up.
        Bytes changed = image;
        row.change(changed);
        EXPECT_FALSE(PlanOf(changed) == plan);
    }
}

} // namespace
