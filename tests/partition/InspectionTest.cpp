#include "Inspection.h"

#include "TestImage.h"

#include <gtest/gtest.h>

namespace {

using vexmar::ChsCheck;
using vexmar::DiskGeometry;
using vexmar::PackedChs;
using vexmar::Verdict;
using vexmar::testing::EntryFor;
using vexmar::testing::TestImage;

struct CheckCase {
    const char* name;
    PackedChs stored;
    std::uint64_t lba;
    DiskGeometry geometry;
    Verdict verdict;
    const char* detail;
};

const CheckCase kChecks[] = {
    {"match", {0x20, 0x21, 0x00}, 2048, {255, 63}, Verdict::Match, ""},
    {"match on a 16-head disk", {0x00, 0x21, 0x02}, 2048, {16, 63}, Verdict::Match, ""},
    {"one sector off",
     {0x20, 0x22, 0x00},
     2048,
     {255, 63},
     Verdict::Mismatch,
     "stored 0/32/34 is LBA 2049; the entry's LBA is 2048"},
    {"another geometry's tuple",
     {0x00, 0x21, 0x02},
     2048,
     {255, 63},
     Verdict::Mismatch,
     "stored 2/0/33 is LBA 32162; the entry's LBA is 2048"},
    {"marker as sfdisk writes it", {0xFE, 0xFF, 0xFF}, 16450560, {255, 63}, Verdict::Marker, ""},
    {"marker with head 255", {0xFF, 0xFF, 0xFF}, 3'000'000'000, {255, 63}, Verdict::Marker, ""},
    {"marker H-1/S of a 16-head disk", {0x0F, 0xFF, 0xFF}, 1032192, {16, 63}, Verdict::Marker, ""},
    {"marker for a sector CHS still reaches",
     {0xFE, 0xFF, 0xFF},
     16450559 - 1,
     {255, 63},
     Verdict::Mismatch,
     "stored 1023/254/63 is LBA 16450559; the entry's LBA is 16450558"},
    {"no marker past cylinder 1023",
     {0x00, 0x01, 0x00},
     16450560,
     {255, 63},
     Verdict::Mismatch,
     "stored 0/0/1 is LBA 0; the entry's LBA is 16450560, past cylinder 1023, where the marker "
     "1023/254/63 belongs"},
    {"sector 0",
     {0x00, 0x00, 0x00},
     0,
     {255, 63},
     Verdict::Invalid,
     "stored 0/0/0 has sector 0; sectors count from 1"},
    {"head not below the heads",
     {0x10, 0x01, 0x00},
     1008,
     {16, 63},
     Verdict::Invalid,
     "stored 0/16/1 has head 16, not below the 16 heads"},
    {"sector past the track",
     {0x00, 0x3F, 0x00},
     32,
     {255, 32},
     Verdict::Invalid,
     "stored 0/0/63 has sector 63, past the 32 sectors per track"},
};

TEST(CheckChs, GivesEachStoredTupleItsVerdict) {
    for (const CheckCase& row : kChecks) {
        SCOPED_TRACE(row.name);
        const ChsCheck check = vexmar::CheckChs(row.stored, row.lba, row.geometry);
        EXPECT_EQ(check.verdict, row.verdict);
        EXPECT_EQ(check.detail, row.detail);
    }
}

TEST(CheckChs, ExpectsTheMarkerPastCylinder1023) {
    EXPECT_EQ(vexmar::CheckChs({0, 1, 0}, 16450560, {255, 63}).expected,
              (PackedChs{0xFE, 0xFF, 0xFF}));
    EXPECT_EQ(vexmar::CheckChs({0, 1, 0}, 16450559, {255, 63}).expected,
              (PackedChs{0xFE, 0xFF, 0xFF}));
    EXPECT_EQ(vexmar::CheckChs({0, 1, 0}, 2048, {16, 63}).expected, (PackedChs{0x00, 0x21, 0x02}));
}

vexmar::Inspection InspectImage(const TestImage& image) {
    auto source = image.Source();
    const vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
    return vexmar::Inspect(table, vexmar::ChooseGeometry(table, std::nullopt, std::nullopt));
}

TEST(Inspect, FlagsEntriesPastTheEndOverlapsAndPast32Bits) {
    TestImage image(1000);
    image.Set(0, 0, EntryFor(0x83, 10, 100))
        .Set(0, 1, EntryFor(0x83, 100, 50))
        .Set(0, 2, EntryFor(0x83, 900, 200))
        .Set(0, 3, EntryFor(0x83, 0xFFFFFF00U, 0x200));
    const vexmar::Inspection inspection = InspectImage(image);
    ASSERT_EQ(inspection.entries.size(), 4U);
    using Problems = std::vector<std::string>;
    EXPECT_EQ(inspection.entries[0].problems, Problems{"overlaps partition 2"});
    EXPECT_EQ(inspection.entries[1].problems, Problems{"overlaps partition 1"});
    EXPECT_EQ(inspection.entries[2].problems,
              Problems{"ends past the end of the disk: sector 1099, the disk has 1000 sectors"});
    EXPECT_EQ(inspection.entries[3].problems[0], "start + count is past 2^32 sectors");
    EXPECT_FALSE(inspection.IsConsistent());
}

TEST(Inspect, LetsLogicalPartitionsShareOnlyTheirExtendedPartition) {
    TestImage image(400);
    image.Set(0, 0, EntryFor(0x05, 100, 200)).Set(100, 0, EntryFor(0x83, 10, 40, 100));
    image.Set(100, 1, EntryFor(0x05, 50, 100, 100)).Set(150, 0, EntryFor(0x83, 1, 200, 150));
    image.Sign(100).Sign(150);
    const vexmar::Inspection inspection = InspectImage(image);
    ASSERT_EQ(inspection.entries.size(), 4U);
    EXPECT_TRUE(inspection.entries[0].problems.empty());
    EXPECT_TRUE(inspection.entries[1].problems.empty());
    EXPECT_EQ(inspection.entries[3].problems,
              std::vector<std::string>{"lies outside the extended partition"});
}

TEST(Inspect, LeavesTheProtectiveEntryUnjudged) {
    TestImage image(100);
    image.Set(0, 0, {0, {0, 2, 0}, 0xEE, {0xFF, 0xFF, 0xFF}, 1, 99});
    const vexmar::Inspection inspection = InspectImage(image);
    EXPECT_EQ(inspection.entries[0].first.verdict, Verdict::NotUsed);
    EXPECT_EQ(inspection.entries[0].last.verdict, Verdict::NotUsed);
    EXPECT_TRUE(inspection.IsConsistent());
}

} // namespace
