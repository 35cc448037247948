/*
 * Checks how a partition table is judged at two levels: one CHS tuple against its LBA under a
 * given geometry, and whole images whose entries may collide or leave their bounds. The CheckChs
 * tests work on bare values, first over a table of rows and then on the expected bytes alone. The
 * Inspect tests build a small TestImage, pass it to InspectImage and read verdicts and problems
 * off the entries.
 */
#include "Inspection.h"

#include "TestImage.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

using vexmar::ChsCheck;
using vexmar::DiskGeometry;
using vexmar::PackedChs;
using vexmar::Verdict;
using vexmar::testing::EntryFor;
using vexmar::testing::InspectImage;
using vexmar::testing::TestImage;

struct DataCase {
    const char* name;
    PackedChs stored;
    std::uint64_t lba;
    DiskGeometry geometry;
    Verdict verdict;
    // Empty for a marker as well as for an invalid tuple, since neither names one sector.
    std::optional<std::uint64_t> storedLba;
    std::optional<vexmar::InvalidTuple> invalid;
};

// 16450560 is 1024 * 255 * 63 and 1032192 is 1024 * 16 * 63: the first sector past cylinder 1023
// in each geometry. 1023/254/63 passes as a marker there even with 16 heads, but 1023/32/63 is
// Invalid with 16, its head being out of range. With 255 heads 1023/100/63 is in range and names
// (1023 * 255 + 100) * 63 + 62 = 16440857, hence a Mismatch.
const DataCase kData[] = {
    {"match", {0x20, 0x21, 0x00}, 2048, {255, 63}, Verdict::Match, 2048, std::nullopt},
    {"one sector off", {0x20, 0x22, 0x00}, 2048, {255, 63}, Verdict::Mismatch, 2049, std::nullopt},
    {"marker",
     {0xFE, 0xFF, 0xFF},
     16450560,
     {255, 63},
     Verdict::Marker,
     std::nullopt,
     std::nullopt},
    {"marker 254/63 on a disk of 16 heads",
     {0xFE, 0xFF, 0xFF},
     1032192,
     {16, 63},
     Verdict::Marker,
     std::nullopt,
     std::nullopt},
    {"a marker's head broken",
     {0x64, 0xFF, 0xFF},
     16450560,
     {255, 63},
     Verdict::Mismatch,
     16440857,
     std::nullopt},
    {"a marker's head past the heads",
     {0x20, 0xFF, 0xFF},
     1032192,
     {16, 63},
     Verdict::Invalid,
     std::nullopt,
     vexmar::InvalidTuple::HeadPastHeads},
    {"past the 32 bits a field wraps at",
     {0xFE, 0xFF, 0xFF},
     4'000'000'000,
     {255, 63},
     Verdict::Marker,
     std::nullopt,
     std::nullopt},
    {"sector 0",
     {0, 0, 0},
     0,
     {255, 63},
     Verdict::Invalid,
     std::nullopt,
     vexmar::InvalidTuple::SectorZero},
    {"head",
     {0x10, 0x01, 0x00},
     1008,
     {16, 63},
     Verdict::Invalid,
     std::nullopt,
     vexmar::InvalidTuple::HeadPastHeads},
    {"sector",
     {0x00, 0x3F, 0x00},
     32,
     {255, 32},
     Verdict::Invalid,
     std::nullopt,
     vexmar::InvalidTuple::SectorPastTrack},
};

TEST(CheckChs, CarriesTheDecodedTuplesAndTheSectorTheStoredOneNames) {
    for (const DataCase& row : kData) {
        SCOPED_TRACE(row.name);
        const ChsCheck check = vexmar::CheckChs(row.stored, row.lba, row.geometry);
        EXPECT_EQ(check.verdict, row.verdict);
        EXPECT_EQ(check.storedLba, row.storedLba);
        EXPECT_EQ(check.invalid, row.invalid);
        EXPECT_EQ(check.storedTuple, vexmar::DecodeChs(row.stored));
        EXPECT_EQ(check.expectedTuple, vexmar::DecodeChs(check.expected));
    }
}

TEST(CheckChs, ExpectsTheMarkerPastCylinder1023) {
    EXPECT_EQ(vexmar::CheckChs({0, 1, 0}, 16450560, {255, 63}).expected,
              (PackedChs{0xFE, 0xFF, 0xFF}));
    // The last sector a tuple can reach, 1023/254/63, whose plain encoding has the same bytes as
    // the marker.
    EXPECT_EQ(vexmar::CheckChs({0, 1, 0}, 16450559, {255, 63}).expected,
              (PackedChs{0xFE, 0xFF, 0xFF}));
    // 2048 is 32 * 63 + 32, so track 32 and sector 33 (0x21); with 16 heads that track is cylinder
    // 2, head 0.
    EXPECT_EQ(vexmar::CheckChs({0, 1, 0}, 2048, {16, 63}).expected, (PackedChs{0x00, 0x21, 0x02}));
}

TEST(Inspect, FlagsEntriesPastTheEndOverlapsAndPast32Bits) {
    TestImage image(1000);
    // Sectors 10 to 109 and 100 to 149 share ten; 900 to 1099 runs past the 1000 of the disk.
    image.Set(0, 0, EntryFor(0x83, 10, 100))
        .Set(0, 1, EntryFor(0x83, 100, 50))
        .Set(0, 2, EntryFor(0x83, 900, 200))
        .Set(0, 3, EntryFor(0x83, 0xFFFFFF00U, 0x200));
    const vexmar::Inspection inspection = InspectImage(image);
    ASSERT_EQ(inspection.entries.size(), 4U);
    using vexmar::ProblemKind;
    const auto kinds = [&inspection](std::size_t entry) {
        std::vector<ProblemKind> found;
        for (const vexmar::EntryProblem& problem : inspection.entries[entry].problems) {
            found.push_back(problem.kind);
        }
        return found;
    };
    EXPECT_EQ(kinds(0), std::vector{ProblemKind::Overlaps});
    // Partition numbers count from 1, while the entries are indexed from 0.
    EXPECT_EQ(inspection.entries[0].problems[0].otherNumber, 2);
    EXPECT_EQ(kinds(1), std::vector{ProblemKind::Overlaps});
    EXPECT_EQ(inspection.entries[1].problems[0].otherNumber, 1);
    EXPECT_EQ(kinds(2), std::vector{ProblemKind::PastDiskEnd});
    // The end, 0x100000100, is past the disk too, so only the first problem is compared.
    EXPECT_EQ(kinds(3).front(), ProblemKind::PastLbaLimit);
    EXPECT_FALSE(inspection.IsConsistent());
}

TEST(Inspect, LetsLogicalPartitionsShareOnlyTheirExtendedPartition) {
    TestImage image(400);
    // The extended partition covers 100 to 299. The first logical one, 110 to 149, stays inside;
    // the second, 151 to 350, leaves it but not the disk of 400 sectors, so OutsideExtended is its
    // one problem.
    image.Set(0, 0, EntryFor(0x05, 100, 200)).Set(100, 0, EntryFor(0x83, 10, 40, 100));
    image.Set(100, 1, EntryFor(0x05, 50, 100, 100)).Set(150, 0, EntryFor(0x83, 1, 200, 150));
    image.Sign(100).Sign(150);
    const vexmar::Inspection inspection = InspectImage(image);
    ASSERT_EQ(inspection.entries.size(), 4U);
    EXPECT_TRUE(inspection.entries[0].problems.empty());
    EXPECT_TRUE(inspection.entries[1].problems.empty());
    ASSERT_EQ(inspection.entries[3].problems.size(), 1U);
    EXPECT_EQ(inspection.entries[3].problems[0].kind, vexmar::ProblemKind::OutsideExtended);
}

TEST(Inspect, LeavesTheProtectiveEntryUnjudged) {
    TestImage image(100);
    // The first tuple, 0/0/2, does name LBA 1, while the last is far from sector 99: both must be
    // left unjudged.
    image.Set(0, 0, {0, {0, 2, 0}, 0xEE, {0xFF, 0xFF, 0xFF}, 1, 99});
    const vexmar::Inspection inspection = InspectImage(image);
    EXPECT_EQ(inspection.entries[0].first.verdict, Verdict::NotUsed);
    EXPECT_EQ(inspection.entries[0].last.verdict, Verdict::NotUsed);
    EXPECT_TRUE(inspection.IsConsistent());
}

} // namespace
