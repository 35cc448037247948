// Entries whose LBA fields are the likelier damage: found, described, and left to the user.
#include "Repair.h"

#include "TestImage.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace {

using vexmar::SuspicionKind;
using vexmar::testing::EntryFor;
using vexmar::testing::TestImage;

vexmar::Inspection InspectAt(const TestImage& image, const vexmar::DiskGeometry& geometry) {
    auto source = image.Source();
    const vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
    return vexmar::Inspect(table, vexmar::ChooseGeometry(table, geometry, std::nullopt));
}

vexmar::Inspection InspectAt255x63(const TestImage& image) {
    return InspectAt(image, {255, 63});
}

std::vector<std::uint8_t> LittleEndian(std::uint32_t value) {
    return {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8U),
            static_cast<std::uint8_t>(value >> 16U), static_cast<std::uint8_t>(value >> 24U)};
}

// Two partitions of 1 MiB at 2048 and 6144, as the tools align them, with their tuples for
// 255/63.
TestImage TwoPartitions() {
    TestImage image(16384);
    image.Set(0, 0, EntryFor(0x83, 2048, 2048)).Set(0, 1, EntryFor(0x83, 6144, 2048));
    return image;
}

// Overwrites raw bytes of sector 0 after the entries are set, so an LBA field changes while the
// CHS fields keep describing the old place.
void Put(TestImage& image, std::size_t offset, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        image.At(0, offset + i) = bytes[i];
    }
}

// Slot 1 of the MBR: its start field is 8 bytes into the entry and its count 12.
constexpr std::size_t kSecondStart = 446 + 16 + 8;
constexpr std::size_t kSecondCount = 446 + 16 + 12;

struct SuspicionCase {
    const char* name;
    std::size_t offset; // in sector 0
    std::vector<std::uint8_t> bytes;
    std::optional<SuspicionKind> kind;
};

const SuspicionCase kSuspicions[] = {
    // The tuples still say where the partition is: sectors 6144 to 8191.
    {"start moved into an overlap", kSecondStart, LittleEndian(3000), SuspicionKind::OwnProblem},
    {"start moved into free space", kSecondStart, LittleEndian(10000),
     SuspicionKind::StartDisagrees},
    {"a bit of the size flipped", kSecondCount, LittleEndian(2048 ^ 0x100U),
     SuspicionKind::CountDisagrees},
    // One CHS byte broken: the LBA fields are right, and nothing is suspect.
    {"a CHS byte broken", 446 + 16 + 1, {0x00}, std::nullopt},
    // The last tuple's sector one on, 8192: its count 2049 is a bit away from 2048, but it
    // ends where no tool ends a partition.
    {"the last tuple one sector on", 446 + 16 + 6, {0x03}, std::nullopt},
};

TEST(Suspicion, FindsTheEntriesWhoseLbaFieldsLookDamaged) {
    for (const SuspicionCase& row : kSuspicions) {
        SCOPED_TRACE(row.name);
        TestImage image = TwoPartitions();
        Put(image, row.offset, row.bytes);
        const vexmar::Inspection inspection = InspectAt255x63(image);
        const vexmar::EntryReport& second = inspection.entries[1];
        EXPECT_FALSE(inspection.entries[0].suspicion);
        ASSERT_EQ(second.suspicion.has_value(), row.kind.has_value());
        if (row.kind) {
            EXPECT_EQ(second.suspicion->kind, *row.kind);
            EXPECT_EQ(second.suspicion->firstFromChs, 6144U);
            EXPECT_EQ(second.suspicion->lastFromChs, 8191U);
        }
    }
}

TEST(Suspicion, KeepsTheEntryOutOfTheRepairUnlessItsLbaIsTrusted) {
    TestImage image = TwoPartitions();
    Put(image, kSecondStart, LittleEndian(10000));
    image.At(0, 446 + 1) ^= 0x01; // and partition 1's first head: an ordinary repair
    const vexmar::Inspection inspection = InspectAt255x63(image);
    const auto plan = vexmar::PlanRepair(inspection);
    ASSERT_EQ(plan.size(), 1U);
    EXPECT_EQ(plan[0].entry->entry.number, 1);
    const auto trusted = vexmar::PlanRepair(inspection, {2});
    ASSERT_EQ(trusted.size(), 3U);
    EXPECT_EQ(trusted[1].entry->entry.number, 2);
    EXPECT_EQ(trusted[2].entry->entry.number, 2);
}

// The table sfdisk makes on 100 MiB for ",20M,83 / ,,5 / ,10M,83 / ,,82": partition 1 from 2048
// up to the extended partition at 43008, logical 5 in the EBR there, its link to the EBR at
// 65536 that holds partition 6, up to the disk's end.
TestImage SfdiskChain() {
    TestImage image(204800);
    image.Set(0, 0, EntryFor(0x83, 2048, 40960)).Set(0, 1, EntryFor(0x05, 43008, 161792));
    image.Set(43008, 0, EntryFor(0x83, 2048, 20480, 43008));
    image.Set(43008, 1, EntryFor(0x05, 22528, 139264, 43008));
    image.Set(65536, 0, EntryFor(0x82, 2048, 137216, 65536));
    return image.Sign(43008).Sign(65536);
}

// On 4 heads of 8 sectors, cylinder 1023 ends at sector 32767: partition 1 from 2048 to 38911
// has a marker for its last tuple, partition 2 from 43008 to the end for both.
constexpr vexmar::DiskGeometry kSmallGeometry{4, 8};

TestImage PastCylinder1023() {
    TestImage image(65536);
    image.Set(0, 0, EntryFor(0x83, 2048, 36864, 0, kSmallGeometry));
    image.Set(0, 1, EntryFor(0x83, 43008, 22528, 0, kSmallGeometry));
    return image;
}

// XORs the little-endian 32-bit field at offset with mask.
void FlipBits(TestImage& image, std::uint64_t sector, std::size_t offset, std::uint32_t mask) {
    for (std::size_t i = 0; i < 4; ++i) {
        image.At(sector, offset + i) ^= static_cast<std::uint8_t>(mask >> (8 * i));
    }
}

constexpr std::size_t kFirstCount = 446 + 12;
constexpr std::size_t kFirstStart = 446 + 8;
constexpr std::size_t kLinkCount = 446 + 16 + 12;
constexpr std::uint32_t Bit(unsigned n) {
    return std::uint32_t{1} << n;
}

struct WeighingCase {
    const char* name;
    bool small; // PastCylinder1023 at 4/8, else SfdiskChain at 255/63
    std::uint64_t sector;
    std::size_t offset;
    std::uint32_t flipped;
    std::size_t entry; // 0 to 4: partitions 1, 2, 5, the link, 6; or 0 to 1
    std::optional<SuspicionKind> kind;
};

const WeighingCase kWeighings[] = {
    // Partition 1's last tuple ends at partition 2's start; its count, at 1 MiB steps, meets
    // nothing.
    {"a count losing bit 13", false, 0, kFirstCount, Bit(13), 0, SuspicionKind::CountDisagrees},
    {"a count two bits short", false, 0, kFirstCount, Bit(13) | Bit(10), 0,
     SuspicionKind::EndMeetsNeighbour},
    {"partition 5 grown over partition 6's EBR", false, 43008, kFirstCount, Bit(11), 2,
     SuspicionKind::CountDisagrees},
    {"the link's count losing bit 13", false, 43008, kLinkCount, Bit(13), 3,
     SuspicionKind::CountDisagrees},
    {"the link's count past the disk's end", false, 43008, kLinkCount, Bit(31), 3,
     SuspicionKind::OwnProblem},
    {"partition 6's start moved onto its EBR", false, 65536, kFirstStart, Bit(11), 4,
     SuspicionKind::StartDisagrees},
    // Only partition 1's first tuple tells: its last is the marker either way.
    {"a start past which the marker still holds", true, 0, kFirstStart, Bit(12), 0,
     SuspicionKind::StartOneBitAway},
    {"a start off a track's start", true, 0, kFirstStart, Bit(0), 0,
     SuspicionKind::StartOneBitAway},
    {"a count ending before the marker's place", true, 0, kFirstCount, Bit(15), 0,
     SuspicionKind::MarkerBeforeCylinder1024},
    // The first tuple's sector byte two on: sector 2050 is no track's start, 2048 a 1 MiB
    // step; a broken byte, repaired.
    {"the first tuple two sectors on", true, 0, 446 + 1, Bit(9), 0, std::nullopt},
    // Partition 1's last tuple one sector on, 43008, where nothing ends; its count ends at
    // partition 2's start.
    {"the last tuple one sector on", false, 0, 446 + 5, Bit(8), 0, std::nullopt},
};

TEST(Suspicion, WeighsWhereEachSidePutsTheEdges) {
    for (const WeighingCase& row : kWeighings) {
        SCOPED_TRACE(row.name);
        TestImage image = row.small ? PastCylinder1023() : SfdiskChain();
        FlipBits(image, row.sector, row.offset, row.flipped);
        const vexmar::Inspection inspection =
            InspectAt(image, row.small ? kSmallGeometry : vexmar::DiskGeometry{255, 63});
        for (std::size_t i = 0; i < inspection.entries.size(); ++i) {
            const auto& suspicion = inspection.entries[i].suspicion;
            if (i != row.entry) {
                EXPECT_FALSE(suspicion) << "entry " << i;
            } else if (row.kind) {
                ASSERT_TRUE(suspicion);
                EXPECT_EQ(suspicion->kind, *row.kind);
            } else {
                EXPECT_FALSE(suspicion);
                EXPECT_FALSE(inspection.entries[i].IsConsistent());
            }
        }
    }
}

// The extended partition's count is the damaged field: the chain still reads, its logical
// partitions are not blamed, and the extended partition's intact end is left as it is.
TEST(Suspicion, BlamesAnExtendedPartitionThatEndsBeforeItsChain) {
    for (const std::uint32_t count : {0U, 2048U}) {
        SCOPED_TRACE(count);
        TestImage image = SfdiskChain();
        for (std::size_t i = 0; i < 4; ++i) {
            image.At(0, kSecondCount + i) = static_cast<std::uint8_t>(count >> (8 * i));
        }
        const vexmar::Inspection inspection = InspectAt255x63(image);
        ASSERT_EQ(inspection.entries.size(), 5U);
        const vexmar::EntryReport& extended = inspection.entries[1];
        ASSERT_EQ(extended.problems.size(), 1U);
        EXPECT_EQ(extended.problems[0].kind, vexmar::ProblemKind::LogicalsOutside);
        EXPECT_EQ(extended.problems[0].otherNumber, count == 0 ? 5 : 6);
        EXPECT_TRUE(extended.suspicion);
        for (std::size_t i = 2; i < 5; ++i) {
            EXPECT_TRUE(inspection.entries[i].IsConsistent()) << "entry " << i;
        }
        EXPECT_TRUE(vexmar::PlanRepair(inspection).empty());
    }
}

} // namespace
