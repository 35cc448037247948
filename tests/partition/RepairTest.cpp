/*
 * Runs the repair cycle on images in memory: inspect, plan, back up, apply, restore. The backup
 * has to be taken before ApplyRepair, since it is what RestoreBackup later puts back. Sources that
 * tear or lose writes stand in for failing disks, and the tests compare the complete contents
 * afterwards, so a stray byte anywhere counts as a failure.
 */
#include "Repair.h"

#include "BrokenImage.h"

#include <gtest/gtest.h>

namespace {

using vexmar::Backup;
using vexmar::Bytes;
using vexmar::MemorySource;
using vexmar::PartitionError;
using vexmar::testing::BrokenImage;
using vexmar::testing::EntryFor;
using vexmar::testing::InspectSource;
using vexmar::testing::PlannedBackup;
using vexmar::testing::TestImage;

// Fails the n-th write (counting from 1), after putting down the first half of it, as a
// write torn by a power cut would; every other write goes through.
class FailingWriteSource final : public MemorySource {
public:
    FailingWriteSource(Bytes contents, int failingWrite)
        : MemorySource(std::move(contents))
        , failAt(failingWrite) {}
    void Write(std::uint64_t offset, std::span<const std::uint8_t> data) override {
        // Counts before comparing, so the first call is write 1. Once the failing write has
        // thrown, the count moves past failAt and a later restore on the same source goes through.
        if (++writes == failAt) {
            MemorySource::Write(offset, data.first(data.size() / 2));
            throw PartitionError("simulated write failure");
        }
        MemorySource::Write(offset, data);
    }

private:
    int failAt;
    int writes = 0;
};

// Accepts every write and keeps none of it.
class ForgetfulSource final : public MemorySource {
public:
    using MemorySource::MemorySource;
    void Write(std::uint64_t, std::span<const std::uint8_t>) override {}
};

TEST(Repair, ChangesOnlyTheBrokenChsFields) {
    const TestImage broken = BrokenImage();
    MemorySource source = broken.Source();
    const vexmar::Inspection before = InspectSource(source);
    const auto plan = vexmar::PlanRepair(before);
    ASSERT_EQ(plan.size(), 3U);
    // 446 is the start of the entry table, 16 the size of an entry, and 1 and 5 the offsets of its
    // first and last CHS fields. The three changes sit in sectors 0, 100 and 150, hence three
    // sectors in the backup.
    EXPECT_EQ(plan[0].byteOffset, 447U);
    EXPECT_EQ(plan[1].byteOffset, 100U * 512 + 446 + 16 + 5);
    EXPECT_EQ(plan[2].byteOffset, 150U * 512 + 446 + 5);

    const Backup backup = vexmar::PrepareBackup(source, plan, 512);
    ASSERT_EQ(backup.sectors.size(), 3U);
    vexmar::ApplyRepair(source, backup);
    EXPECT_TRUE(InspectSource(source).IsConsistent());
    for (std::size_t i = 0; i < broken.Contents().size(); ++i) {
        const bool planned = std::any_of(plan.begin(), plan.end(), [i](const auto& change) {
            // A packed CHS field is three bytes wide.
            return i >= change.byteOffset && i < change.byteOffset + 3;
        });
        if (!planned) {
            ASSERT_EQ(source.Contents()[i], broken.Contents()[i]) << "byte " << i;
        }
    }
    vexmar::RestoreBackup(source, backup);
    EXPECT_EQ(source.Contents(), broken.Contents());
}

TEST(Repair, RestoresEverythingAfterAWriteFailsHalfWay) {
    const TestImage broken = BrokenImage();
    // Each of the three changed sectors gets its turn to fail. The expected throw also proves that
    // ApplyRepair reaches a third write.
    for (int failing = 1; failing <= 3; ++failing) {
        SCOPED_TRACE(failing);
        FailingWriteSource source(broken.Contents(), failing);
        const Backup backup = PlannedBackup(source);
        EXPECT_THROW(vexmar::ApplyRepair(source, backup), PartitionError);
        vexmar::RestoreBackup(source, backup);
        EXPECT_EQ(source.Contents(), broken.Contents());
    }
}

// ApplyRepair has to read back what it wrote, as the source itself reports no error. The first
// changed sector is the MBR, hence byte 0 in the message.
TEST(Repair, SaysSoWhenAWriteDoesNotReadBack) {
    ForgetfulSource source(BrokenImage().Contents());
    const Backup backup = PlannedBackup(source);
    try {
        vexmar::ApplyRepair(source, backup);
        FAIL() << "the lost write went unnoticed";
    } catch (const PartitionError& failure) {
        EXPECT_STREQ(failure.what(),
                     "the sector at byte 0 reads back different from what was written");
    }
}

TEST(Repair, RefusesToRestoreOverBytesChangedSince) {
    const TestImage broken = BrokenImage();
    MemorySource source = broken.Source();
    const Backup backup = PlannedBackup(source);
    vexmar::ApplyRepair(source, backup);
    MemorySource changed(source.Contents());
    const std::uint8_t other = 0x5A;
    // Byte 10 of sector 150 lies outside the entry table but inside a backed-up sector, so the
    // restore must compare more than the repaired fields. That sector is the last of the three,
    // and nothing may have been written before the refusal.
    changed.Write(150 * 512 + 10, std::span(&other, 1));
    const Bytes repaired = changed.Contents();
    EXPECT_THROW(vexmar::RestoreBackup(changed, backup), PartitionError);
    EXPECT_EQ(changed.Contents(), repaired) << "a refused restore wrote";

    Bytes longer = source.Contents();
    // The backed-up sectors are unchanged here; the different size alone must cause the refusal.
    longer.resize(longer.size() + 512);
    MemorySource resized(longer);
    EXPECT_THROW(vexmar::RestoreBackup(resized, backup), PartitionError);
}

TEST(Repair, SaysSoWhenTheTargetHoldsTheOriginalBytesAlready) {
    const Bytes broken = BrokenImage().Contents();
    FailingWriteSource source(broken, 1); // any write would fail
    const vexmar::RestoreOutcome outcome = vexmar::RestoreBackup(source, PlannedBackup(source));
    EXPECT_EQ(outcome.restored, 0U);
    EXPECT_EQ(outcome.alreadyOriginal, 3U);
    EXPECT_EQ(outcome.leftAlone, 0U);
    EXPECT_EQ(source.Contents(), broken);
}

TEST(Repair, LeavesAGptsMbrAlone) {
    TestImage image(100);
    image.Set(0, 0, EntryFor(0xEE, 1, 49)).Set(0, 1, EntryFor(0x0C, 50, 20));
    // Breaks the first head of the 0x0C entry. The inspection reports it, yet the plan stays empty
    // because the 0xEE entry marks the disk as GPT.
    image.At(0, 446 + 16 + 1) = 0x33;
    MemorySource source = image.Source();
    const vexmar::Inspection inspection = InspectSource(source);
    EXPECT_FALSE(inspection.IsConsistent());
    EXPECT_TRUE(vexmar::PlanRepair(inspection).empty());
}

} // namespace
