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

vexmar::Inspection InspectAt255x63(const TestImage& image) {
    auto source = image.Source();
    const vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
    return vexmar::Inspect(
        table, vexmar::ChooseGeometry(table, vexmar::DiskGeometry{255, 63}, std::nullopt));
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

void Put(TestImage& image, std::size_t offset, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        image.At(0, offset + i) = bytes[i];
    }
}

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

} // namespace
