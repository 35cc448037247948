/*
 * Reads boot sectors from images in memory and checks what the reader makes of them: the kind, the
 * fields, where the backup copy lies and whether it matches, and the problems found. Most tests
 * build a proper volume, alter single bytes at known offsets and read it again. Damage has to show
 * up as a problem in the record or as an unknown kind. exFAT also has its checksums tested, and
 * the last test repeats the basics with larger sectors.
 */
#include "BootRecord.h"

#include "BootSectorImage.h"
#include "ExfatBootRegion.h"

#include <gtest/gtest.h>

namespace {

using vexmar::BackupState;
using vexmar::BootField;
using vexmar::BootKind;
using vexmar::BootProblem;
using vexmar::BootRecord;
using vexmar::ReadBootRecord;
using vexmar::testing::BootImage;
using vexmar::testing::BootLayout;

// A byte offset, handed to the builder and the reader as it is; the layouts below give the same
// start as a count of 2048 sectors.
constexpr std::uint64_t kStart = 2048 * 512;
constexpr std::uint64_t kImage = 4U << 20U;

BootRecord Read(const BootImage& image, std::uint32_t sectorSize = 512) {
    vexmar::MemorySource source = image.Source();
    return ReadBootRecord(source, kStart, sectorSize);
}

TEST(BootRecord, RecognisesEachKindFromItsBytes) {
    const BootLayout layout;
    struct Case {
        const char* name;
        BootImage image;
        BootKind kind;
    };
    // The builder's methods return a reference to the image they fill, so std::move lets the
    // temporary be moved into the table instead of copied.
    Case cases[] = {
        {"fat16", std::move(BootImage(kImage).Fat(kStart, {512, 63, 255, 2048, 40000}, false)),
         BootKind::Fat16},
        {"fat32", std::move(BootImage(kImage).Fat(kStart, {512, 32, 64, 2048, 9000}, true)),
         BootKind::Fat32},
        {"ntfs", std::move(BootImage(kImage).Ntfs(kStart, layout)), BootKind::Ntfs},
        {"exfat", std::move(BootImage(kImage).Exfat(kStart, layout)), BootKind::Exfat},
        {"zeros", BootImage(kImage), BootKind::Unknown},
    };
    for (const Case& c : cases) {
        const BootRecord record = Read(c.image);
        EXPECT_EQ(record.kind, c.kind) << c.name;
        EXPECT_TRUE(record.problems.empty()) << c.name;
    }
    const BootRecord fat32 = Read(cases[1].image);
    EXPECT_EQ(fat32.fields, (vexmar::BootFields{512, 32, 64, 2048, 9000}));
    // The backup's place depends on the kind: sector 6 for FAT32, the last sector of the volume
    // for NTFS, and the second region of 12 sectors for exFAT. FAT16 has none.
    EXPECT_EQ(fat32.backupOffset, kStart + 6 * 512);
    EXPECT_EQ(fat32.backupState, BackupState::Same);
    EXPECT_EQ(Read(cases[0].image).backupState, BackupState::None);
    EXPECT_EQ(Read(cases[2].image).backupOffset, kStart + 4095 * 512);
    EXPECT_EQ(Read(cases[3].image).backupOffset, kStart + 12 * 512);
}

TEST(BootRecord, SmallFatVolumeIsFat12) {
    BootImage image(kImage);
    // 2000 sectors cannot hold the 4085 clusters at which FAT16 begins, whatever the cluster size.
    image.Fat(kStart, {512, 63, 255, 2048, 2000}, false);
    EXPECT_EQ(Read(image).kind, BootKind::Fat12);
}

// What makes no sense is a problem of the record, never a throw.
TEST(BootRecord, BadBootSectorsAreProblems) {
    const BootLayout layout;
    struct Case {
        const char* name;
        std::uint64_t offset;
        std::uint8_t value;
        BootKind kind;
        BootProblem problem;
    };
    // Byte 12 is the high byte of the sector size, so 0 turns 512 (0x0200) into 0. Sectors per
    // cluster must be a power of two, which 3 is not. The kind is still recognised in each case.
    const Case cases[] = {
        {"fat bytes per sector 0", 12, 0, BootKind::Fat32, BootProblem::InvalidFields},
        {"fat 7 FATs", 16, 7, BootKind::Fat32, BootProblem::InvalidFields},
        {"fat 3 sectors per cluster", 13, 3, BootKind::Fat32, BootProblem::InvalidFields},
    };
    for (const Case& c : cases) {
        BootImage image(kImage);
        image.Fat(kStart, {512, 63, 255, 2048, 9000}, true);
        image.At(kStart + c.offset) = c.value;
        const BootRecord record = Read(image);
        EXPECT_EQ(record.kind, c.kind) << c.name;
        EXPECT_EQ(record.problems, std::vector{c.problem}) << c.name;
    }
    BootImage exfat(kImage);
    // Byte 108 holds the sector size as a power of two. exFAT allows 9 to 12, that is 512 to 4096
    // bytes.
    exfat.Exfat(kStart, layout).At(kStart + 108) = 20;
    EXPECT_EQ(Read(exfat).problems, std::vector{BootProblem::InvalidFields});

    BootImage unnamed(kImage);
    // Without any FATs and with its type name at byte 54 spoilt, the sector no longer counts as a
    // FAT volume at all, rather than as one with bad fields.
    unnamed.Fat(kStart, layout, false).At(kStart + 16) = 0;
    unnamed.At(kStart + 54) = 'X';
    EXPECT_EQ(Read(unnamed).kind, BootKind::Unknown);
}

TEST(BootRecord, RegionsPastTheEndAreProblems) {
    const BootLayout layout;
    BootImage image(kImage);
    image.Ntfs(kStart, layout);
    vexmar::MemorySource source = image.Source();
    // Reading at the very end of the image finds no bytes and is a problem. One sector earlier
    // there is a sector of zeros, which is readable and merely unknown.
    EXPECT_EQ(ReadBootRecord(source, kImage, 512).problems, std::vector{BootProblem::Unreadable});
    EXPECT_EQ(ReadBootRecord(source, kImage - 512, 512).kind, BootKind::Unknown);

    BootImage cut(kStart + 4000 * 512);
    cut.Ntfs(kStart, {512, 63, 255, 2048, 4000});
    cut.At(kStart + 40) = 0xFF; // a volume of 4351 sectors, its backup past the end
    const BootRecord ntfs = Read(cut);
    EXPECT_EQ(ntfs.problems, std::vector{BootProblem::BackupUnreadable});
    EXPECT_EQ(ntfs.backupState, BackupState::Unreadable);

    // The main region is whole and the cut falls within the backup region, so the main record is
    // read and only the backup is reported.
    BootImage exfat(kStart + 16 * 512);
    exfat.Exfat(kStart - 4 * 512, layout); // its backup region cut at sector 16 of 24
    vexmar::MemorySource exfatSource = exfat.Source();
    EXPECT_EQ(ReadBootRecord(exfatSource, kStart - 4 * 512, 512).problems,
              std::vector{BootProblem::BackupUnreadable});

    // The first 512 bytes can be read and announce a sector of 4096, of which the image holds
    // 1024.
    BootImage fat(kStart + 1024);
    fat.Fat(kStart, {4096, 63, 255, 2048, 9000}, false); // 4096-byte sector cut at 1024
    EXPECT_EQ(Read(fat).problems, std::vector{BootProblem::Truncated});
}

TEST(BootRecord, BackupDifferencesNameTheFields) {
    BootImage image(kImage);
    image.Ntfs(kStart, {512, 63, 255, 2048, 4096});
    image.At(kStart + 4095 * 512 + 26) = 16;   // heads
    // 2048 is 0x0800, low byte first, so this byte makes it 0x0900, or 2304.
    image.At(kStart + 4095 * 512 + 29) = 0x09; // hidden sectors
    const BootRecord record = Read(image);
    EXPECT_EQ(record.backupState, BackupState::Differs);
    EXPECT_EQ(record.backupDiffers, (std::vector{BootField::Heads, BootField::HiddenSectors}));

    BootImage code(kImage);
    // Byte 400 lies in the boot code and belongs to no field, so the copies differ without a field
    // to name.
    code.Fat(kStart, {512, 63, 255, 2048, 9000}, true).At(kStart + 6 * 512 + 400) = 1;
    EXPECT_EQ(Read(code).backupState, BackupState::Differs);
    EXPECT_TRUE(Read(code).backupDiffers.empty());
}

// The checksum leaves out the volume flags and the percent in use, and covers every other byte
// of the first 11 sectors.
TEST(BootRecord, ExfatChecksum) {
    struct Case {
        const char* name;
        std::uint64_t offset;
        bool holds;
    };
    // Damage goes into the main region alone, so the backup's checksum holds throughout. The bytes
    // left out of the checksum are also left out when the copies are compared, hence Same. Byte 5
    // of sector 11 is in the second repetition of the 4-byte checksum, so more than the first one
    // has to be right.
    const Case cases[] = {
        {"volume flags", 106, true},
        {"volume flags, high byte", 107, true},
        {"percent in use", 112, true},
        {"partition offset", 64, false},
        {"drive select", 111, false},
        {"sector 10", 10 * 512 + 3, false},
        {"checksum sector", 11 * 512 + 5, false},
    };
    for (const Case& c : cases) {
        BootImage image(kImage);
        image.Exfat(kStart, {});
        image.At(kStart + c.offset) ^= 0x10;
        const BootRecord record = Read(image);
        EXPECT_EQ(record.Has(BootProblem::MainChecksumWrong), !c.holds) << c.name;
        EXPECT_EQ(record.backupState, c.holds ? BackupState::Same : BackupState::Differs) << c.name;
        EXPECT_FALSE(record.Has(BootProblem::BackupChecksumWrong)) << c.name;
    }
}

TEST(BootRecord, FourKiBSectors) {
    BootImage image(kImage);
    // The exFAT volume begins 2 MiB after the FAT one, clear of that volume's backup at 6 * 4096
    // bytes.
    image.Fat(kStart, {4096, 63, 255, 256, 1000}, true).Exfat(kStart + 1024 * 4096 / 2, {4096});
    const BootRecord fat = Read(image, 4096);
    // 1000 sectors are far too few clusters for FAT32 by count, so the kind has to come from the
    // layout of the record.
    EXPECT_EQ(fat.kind, BootKind::Fat32);
    EXPECT_EQ(fat.main.size(), 4096U);
    EXPECT_EQ(fat.backupOffset, kStart + 6 * 4096);
    EXPECT_EQ(fat.backupState, BackupState::Same);
    vexmar::MemorySource source = image.Source();
    const BootRecord exfat = ReadBootRecord(source, kStart + 1024 * 4096 / 2, 4096);
    EXPECT_EQ(exfat.kind, BootKind::Exfat);
    // For exFAT the main part is the whole region of 12 sectors, which the checksum needs; for FAT
    // it is the boot sector alone.
    EXPECT_EQ(exfat.main.size(), 12U * 4096);
    EXPECT_TRUE(exfat.problems.empty());
}

} // namespace
