// The repair while another program writes the same image, or moves another file onto its name:
// nothing the other program wrote is ever reverted.
#include "BrokenImage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vexmar::Backup;
using vexmar::Bytes;
using vexmar::MemorySource;
using vexmar::PartitionError;
using vexmar::testing::BrokenImage;
using vexmar::testing::InspectSource;
using vexmar::testing::PlannedBackup;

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

// The bytes of the image with the whole plan applied.
Bytes Repaired(const Bytes& image, const Backup& backup) {
    MemorySource source(image);
    for (const vexmar::SectorRecord& record : backup.sectors) {
        source.Write(record.offset, record.after);
    }
    return source.Contents();
}

TEST(GuardedRepair, NeverRevertsWhatAnotherProgramWritesMeanwhile) {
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

TEST(GuardedRepair, StopsBeforeASectorChangedMeanwhileAndRestoresWhatItWrote) {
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

TEST(GuardedRepair, WritesNothingOnceTheNameLeadsToAnotherFile) {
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

} // namespace
