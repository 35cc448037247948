#include "Repair.h"

#include "TestImage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vexmar::Backup;
using vexmar::Bytes;
using vexmar::MemorySource;
using vexmar::PartitionError;
using vexmar::testing::EntryFor;
using vexmar::testing::TestImage;

// Fails the n-th write (counting from 1), after putting down the first half of it, as a
// write torn by a power cut would; every other write goes through.
class FailingWriteSource final : public MemorySource {
public:
    FailingWriteSource(Bytes contents, int failingWrite)
        : MemorySource(std::move(contents))
        , failAt(failingWrite) {}
    void Write(std::uint64_t offset, std::span<const std::uint8_t> data) override {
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

// Stands for another program that writes one byte while the repair runs: just before the
// nth read of one sector, counting every read of it.
class InterferingSource final : public MemorySource {
public:
    struct Write {
        std::uint64_t sectorOffset;
        int beforeRead;
        std::size_t byte; // in the sector
        std::uint8_t value;
    };
    InterferingSource(Bytes contents, const Write& interference)
        : MemorySource(std::move(contents))
        , write(interference) {}
    void Read(std::uint64_t offset, std::span<std::uint8_t> out) override {
        if (offset == write.sectorOffset && ++reads == write.beforeRead) {
            MemorySource::Write(offset + write.byte, std::span(&write.value, 1));
        }
        MemorySource::Read(offset, out);
    }

private:
    Write write;
    int reads = 0;
};

// Its name leads elsewhere once moved is set.
class MovedSource final : public MemorySource {
public:
    using MemorySource::MemorySource;
    void RequireSameFile() const override {
        if (moved) {
            throw PartitionError("now names another file");
        }
    }
    bool moved = false;
};

// Three sectors with broken CHS fields (the MBR and two EBRs), beside boot code and a disk id.
TestImage BrokenImage() {
    TestImage image(400);
    for (std::size_t i = 0; i < 440; ++i) {
        image.At(0, i) = static_cast<std::uint8_t>(i * 7 + 1);
    }
    image.Set(0, 0, EntryFor(0x83, 1, 99)).Set(0, 1, EntryFor(0x05, 100, 200));
    image.Set(100, 0, EntryFor(0x83, 10, 40, 100)).Set(100, 1, EntryFor(0x05, 50, 100, 100));
    image.Set(150, 0, EntryFor(0x82, 5, 95, 150)).Sign(100).Sign(150);
    image.At(0, 446 + 1) = 0x07;        // partition 1, first: head 7
    image.At(100, 446 + 16 + 6) = 0x00; // the link in EBR 100, last: sector 0
    image.At(150, 446 + 5) = 0x00;      // partition 6, last: head 0
    image.At(150, 446 + 16 + 5) = 0x01; // an unused entry: not a field to repair
    return image;
}

vexmar::Inspection InspectSource(vexmar::ByteSource& source) {
    const vexmar::PartitionTable table = vexmar::ReadTable(source, 512);
    return vexmar::Inspect(table, vexmar::ChooseGeometry(table, std::nullopt, std::nullopt));
}

Backup PlannedBackup(vexmar::ByteSource& source) {
    const vexmar::Inspection inspection = InspectSource(source);
    return vexmar::PrepareBackup(source, vexmar::PlanRepair(inspection), 512);
}

TEST(Repair, ChangesOnlyTheBrokenChsFields) {
    const TestImage broken = BrokenImage();
    MemorySource source = broken.Source();
    const vexmar::Inspection before = InspectSource(source);
    const auto plan = vexmar::PlanRepair(before);
    ASSERT_EQ(plan.size(), 3U);
    EXPECT_EQ(plan[0].byteOffset, 447U);
    EXPECT_EQ(plan[1].byteOffset, 100U * 512 + 446 + 16 + 5);
    EXPECT_EQ(plan[2].byteOffset, 150U * 512 + 446 + 5);

    const Backup backup = vexmar::PrepareBackup(source, plan, 512);
    ASSERT_EQ(backup.sectors.size(), 3U);
    vexmar::ApplyRepair(source, backup);
    EXPECT_TRUE(InspectSource(source).IsConsistent());
    for (std::size_t i = 0; i < broken.Contents().size(); ++i) {
        const bool planned = std::any_of(plan.begin(), plan.end(), [i](const auto& change) {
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
    for (int failing = 1; failing <= 3; ++failing) {
        SCOPED_TRACE(failing);
        FailingWriteSource source(broken.Contents(), failing);
        const Backup backup = PlannedBackup(source);
        EXPECT_THROW(vexmar::ApplyRepair(source, backup), PartitionError);
        vexmar::RestoreBackup(source, backup);
        EXPECT_EQ(source.Contents(), broken.Contents());
    }
}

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
    changed.Write(150 * 512 + 10, std::span(&other, 1));
    const Bytes repaired = changed.Contents();
    EXPECT_THROW(vexmar::RestoreBackup(changed, backup), PartitionError);
    EXPECT_EQ(changed.Contents(), repaired) << "a refused restore wrote";

    Bytes longer = source.Contents();
    longer.resize(longer.size() + 512);
    MemorySource resized(longer);
    EXPECT_THROW(vexmar::RestoreBackup(resized, backup), PartitionError);
}

// The bytes of the image with the whole plan applied.
Bytes Repaired(const Bytes& image, const Backup& backup) {
    MemorySource source(image);
    for (const vexmar::SectorRecord& record : backup.sectors) {
        source.Write(record.offset, record.after);
    }
    return source.Contents();
}

TEST(Repair, NeverRevertsWhatAnotherProgramWritesMeanwhile) {
    enum class Outcome { Written, StoppedBeforeWriting, StoppedAtReadBack, RefusedBeforeBackup };
    struct Case {
        const char* name;
        InterferingSource::Write write;
        Outcome outcome;
    };
    // Sector 0 is read by the table, by the backup, again just before its write and at the read
    // back: in that order.
    const Case cases[] = {
        {"disk id before the table is read", {0, 1, 440, 0xA5}, Outcome::Written},
        {"disk id before the backup is read", {0, 2, 440, 0xA5}, Outcome::Written},
        {"boot code before the sector is written", {0, 3, 17, 0xA5}, Outcome::StoppedBeforeWriting},
        {"disk id after the sector is written", {0, 4, 440, 0xA5}, Outcome::StoppedAtReadBack},
        {"an LBA start before the backup is read",
         {0, 2, 446 + 8, 0x02},
         Outcome::RefusedBeforeBackup},
    };
    const Bytes broken = BrokenImage().Contents();
    MemorySource plain(broken);
    const Backup undisturbed = PlannedBackup(plain);
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        InterferingSource source(broken, row.write);
        const vexmar::Inspection inspection = InspectSource(source);
        const auto plan = vexmar::PlanRepair(inspection);
        if (row.outcome == Outcome::RefusedBeforeBackup) {
            EXPECT_THROW(vexmar::PrepareBackup(source, plan, 512), PartitionError);
            continue;
        }
        const Backup backup = vexmar::PrepareBackup(source, plan, 512);
        for (std::size_t i = 0; i < backup.sectors.size(); ++i) {
            const bool sawWrite = backup.sectors[i].before != undisturbed.sectors[i].before;
            EXPECT_EQ(sawWrite, i == 0 && row.write.beforeRead <= 2);
            // The after is the before with the planned bytes changed, whatever the before holds.
            Bytes planned = backup.sectors[i].before;
            for (std::size_t b = 0; b < planned.size(); ++b) {
                if (undisturbed.sectors[i].before[b] != undisturbed.sectors[i].after[b]) {
                    planned[b] = undisturbed.sectors[i].after[b];
                }
            }
            EXPECT_EQ(backup.sectors[i].after, planned);
        }
        Bytes disturbed = broken;
        disturbed[row.write.byte] = row.write.value;
        try {
            vexmar::ApplyRepair(source, backup);
            EXPECT_EQ(row.outcome, Outcome::Written);
            EXPECT_EQ(source.Contents(), Repaired(disturbed, backup));
        } catch (const vexmar::WriteStopped& stopped) {
            if (row.outcome == Outcome::StoppedBeforeWriting) {
                EXPECT_EQ(stopped.SectorsBegun(), 0U);
                EXPECT_EQ(source.Contents(), disturbed);
            } else {
                EXPECT_EQ(row.outcome, Outcome::StoppedAtReadBack) << stopped.what();
                EXPECT_EQ(stopped.SectorsBegun(), 3U);
                EXPECT_EQ(source.Contents()[row.write.byte], row.write.value);
            }
        }
    }
}

TEST(Repair, StopsBeforeASectorChangedMeanwhileAndRestoresWhatItWrote) {
    const Bytes broken = BrokenImage().Contents();
    // The EBR at sector 100, read by the table, by the backup, then just before its write.
    InterferingSource source(broken, {100 * 512, 3, 440, 0x5A});
    const Backup backup = PlannedBackup(source);
    try {
        vexmar::ApplyRepair(source, backup);
        FAIL() << "the changed sector was written";
    } catch (const vexmar::WriteStopped& stopped) {
        EXPECT_EQ(stopped.SectorsBegun(), 1U);
        EXPECT_STREQ(stopped.what(),
                     "the sector at byte 51200 has changed since it was read, by another program");
    }
    Bytes expected = broken;
    expected[100 * 512 + 440] = 0x5A;
    const Bytes afterStop = source.Contents();
    EXPECT_TRUE(std::equal(afterStop.begin() + 512, afterStop.end(), expected.begin() + 512));

    const vexmar::RestoreOutcome outcome = vexmar::RestoreBackup(source, backup);
    EXPECT_EQ(outcome.restored, 1U);
    EXPECT_EQ(outcome.leftAlone, 1U);
    EXPECT_EQ(outcome.alreadyOriginal, 1U);
    EXPECT_EQ(source.Contents(), expected);
}

TEST(Repair, WritesNothingOnceTheNameLeadsToAnotherFile) {
    const Bytes broken = BrokenImage().Contents();
    MovedSource source(broken);
    const Backup backup = PlannedBackup(source);
    source.moved = true;
    try {
        vexmar::ApplyRepair(source, backup);
        FAIL() << "written to a file the name no longer leads to";
    } catch (const vexmar::WriteStopped& stopped) {
        EXPECT_EQ(stopped.SectorsBegun(), 0U);
    }
    EXPECT_EQ(source.Contents(), broken);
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
    image.At(0, 446 + 16 + 1) = 0x33;
    MemorySource source = image.Source();
    const vexmar::Inspection inspection = InspectSource(source);
    EXPECT_FALSE(inspection.IsConsistent());
    EXPECT_TRUE(vexmar::PlanRepair(inspection).empty());
}

} // namespace
