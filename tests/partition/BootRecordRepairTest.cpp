/*
 * Plans boot record repairs on volumes in memory, applies them and checks which bytes change. A
 * volume is written with chosen fields, read and checked against its table entry, and the check is
 * turned into a plan: the fields to change, the byte changes and, where it applies, a refusal.
 * Applying goes through a backup, which holds each touched sector before and after and can undo
 * the write. The volumes start at one fixed sector, and nearly all are judged against 255 heads
 * and 63 sectors, so a layout that differs from these values gives the repair its work.
 */
#include "BootRecordRepair.h"

#include "BootSectorImage.h"
#include "ExfatBootRegion.h"
#include "Repair.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using vexmar::BootField;
using vexmar::BootKind;
using vexmar::BootRepairRefusal;
using vexmar::Bytes;
using vexmar::EntryRole;
using vexmar::MemorySource;
using vexmar::TableEntry;
using vexmar::testing::BootImage;
using vexmar::testing::BootLayout;

// A sector number, not a byte offset: 1 MiB into a disk of 512-byte sectors, 8 MiB into one of
// 4096.
constexpr std::uint64_t kStart = 2048;

TableEntry Entry(std::uint64_t count, EntryRole role = EntryRole::Primary,
                 std::uint64_t tableSector = 0) {
    return {5, role, {}, tableSector, 0, kStart, count};
}

// The image reaches 24 sectors past the volume's end, so both copies fit, also the NTFS backup in
// the last sector. The layout's hidden sectors do not move the volume; they are only what its boot
// sector claims.
BootImage Volume(BootKind kind, const BootLayout& layout) {
    BootImage image((kStart + layout.total + 24) * layout.bytesPerSector);
    const std::uint64_t offset = kStart * layout.bytesPerSector;
    if (kind == BootKind::Ntfs) {
        image.Ntfs(offset, layout);
    } else if (kind == BootKind::Exfat) {
        image.Exfat(offset, layout);
    } else {
        image.Fat(offset, layout, kind == BootKind::Fat32);
    }
    return image;
}

// Reads the source anew on each call, so a check made after a write sees the repaired bytes.
vexmar::BootRecordCheck Check(MemorySource& source, const TableEntry& entry,
                              std::uint32_t sectorSize = 512) {
    return vexmar::CheckBootRecord(
        vexmar::ReadBootRecord(source, entry.start * sectorSize, sectorSize), entry, sectorSize,
        {255, 63});
}

// Writes the plan through the same backup and apply as the table's repair.
vexmar::Backup Apply(MemorySource& source, const vexmar::BootRepair& repair,
                     std::uint32_t sectorSize = 512) {
    vexmar::Backup backup{source.Size(), sectorSize, {}};
    // The backup must be filled first: ApplyRepair gets no plan, only the sectors this call has
    // recorded.
    vexmar::AddToBackup(source, repair.changes, backup);
    vexmar::ApplyRepair(source, backup);
    return backup;
}

// Moved disks: the geometry of another controller, hidden sectors of another start. The repair
// changes those fields in both copies, nothing else, and the record then checks clean.
TEST(BootRecordRepair, RepairsGeometryAndStartInBothCopies) {
    struct Case {
        const char* name;
        BootKind kind;
        BootLayout layout;
        std::vector<BootField> fields;
        // Sectors, not fields: FAT16 has one copy, FAT32 and NTFS have two. exFAT changes four,
        // since each of its two regions has a boot sector and a checksum sector to rewrite.
        std::size_t changedSectors;
    };
    const Case cases[] = {
        {"fat32 geometry",
         BootKind::Fat32,
         {512, 32, 64, 2048, 9000},
         {BootField::SectorsPerTrack, BootField::Heads},
         2},
        {"fat16 start", BootKind::Fat16, {512, 63, 255, 63, 40000}, {BootField::HiddenSectors}, 1},
        {"ntfs both",
         BootKind::Ntfs,
         {512, 32, 16, 63, 4096},
         {BootField::SectorsPerTrack, BootField::Heads, BootField::HiddenSectors},
         2},
        {"exfat offset", BootKind::Exfat, {512, 0, 0, 63, 4096}, {BootField::HiddenSectors}, 4},
        {"fat32 4096-byte sectors",
         BootKind::Fat32,
         {4096, 32, 64, 1, 1000},
         {BootField::SectorsPerTrack, BootField::Heads, BootField::HiddenSectors},
         2},
        {"exfat 4096-byte sectors",
         BootKind::Exfat,
         {4096, 0, 0, 1, 1000},
         {BootField::HiddenSectors},
         4},
    };
    for (const Case& c : cases) {
        const std::uint32_t sectorSize = c.layout.bytesPerSector;
        const BootImage image = Volume(c.kind, c.layout);
        MemorySource source = image.Source();
        // As long as the volume, so that its size always fits and only the fields under test are
        // wrong.
        const TableEntry entry = Entry(c.layout.total);
        const vexmar::BootRepair repair =
            vexmar::PlanBootRepair(Check(source, entry, sectorSize), {});
        EXPECT_EQ(repair.fields, c.fields) << c.name;
        EXPECT_FALSE(repair.refusal) << c.name;
        const vexmar::Backup backup = Apply(source, repair, sectorSize);
        EXPECT_EQ(backup.sectors.size(), c.changedSectors) << c.name;
        const vexmar::BootRecordCheck after = Check(source, entry, sectorSize);
        EXPECT_TRUE(after.IsConsistent()) << c.name;
        EXPECT_EQ(after.record.fields.hiddenSectors, kStart) << c.name;
        // A second plan finds nothing left to do, so repairing twice is harmless.
        EXPECT_TRUE(vexmar::PlanBootRepair(after, {}).fields.empty()) << c.name;
        // Comparing the whole image after the restore also catches a write outside the sectors
        // that were backed up.
        vexmar::RestoreBackup(source, backup);
        EXPECT_EQ(source.Contents(), image.Contents()) << c.name;
    }
}

TEST(BootRecordRepair, ChangesOnlyTheFieldsBytes) {
    // Only the heads are wrong, 16 instead of 255. Both fit the low byte of the two-byte field at
    // offset 26, so each copy needs a change of a single byte, the main copy's first.
    const BootImage image = Volume(BootKind::Fat32, {512, 63, 16, 2048, 9000});
    MemorySource source = image.Source();
    const vexmar::BootRepair repair = vexmar::PlanBootRepair(Check(source, Entry(9000)), {});
    const std::uint64_t main = kStart * 512;
    const std::uint64_t backup = main + 6 * 512;
    EXPECT_EQ(repair.changes, (std::vector<vexmar::ByteChange>{{main + 26, {16}, {255}},
                                                               {backup + 26, {16}, {255}}}));
}

// A backup is written only where it is the same volume's boot record, differing at most in the
// fields the repair changes; otherwise the main copy is repaired alone and the backup reported.
TEST(BootRecordRepair, WritesTheBackupOnlyWhereItIsACopy) {
    using enum vexmar::BackupState;
    struct Case {
        const char* name;
        BootKind kind;
        std::size_t at; // in the backup
        Bytes bytes;    // written there
        vexmar::BackupState state;
    };
    const Bytes zeros(512);
    // What counts is whether the field that differs is being repaired. Heads are wrong in the main
    // copy too, so a backup with 64 is corrected along with it; sectors per track are right there,
    // so a backup with 32 is taken for another record. Single bytes can change a whole value: 0x10
    // at offset 12 turns 0x0200 bytes per sector into 0x1000, and 0x20 at offset 73 turns a length
    // of 4096 into 8192.
    const Case cases[] = {
        {"fat32 copy", BootKind::Fat32, 0, {}, Same},
        {"fat32 backup of other heads, which change", BootKind::Fat32, 26, {64}, Differs},
        {"ntfs backup of other boot code", BootKind::Ntfs, 300, {1}, Differs},
        {"fat32 backup of other sectors per track, which stay", BootKind::Fat32, 24, {32}, NotCopy},
        {"fat32 backup of another total", BootKind::Fat32, 32, {0x10}, NotCopy},
        {"fat32 backup of another volume ID", BootKind::Fat32, 67, {0x5A}, NotCopy},
        {"a file's data where the ntfs backup belongs", BootKind::Ntfs, 0, zeros, NotCopy},
        {"ntfs backup of another serial", BootKind::Ntfs, 72, {0x5A}, NotCopy},
        {"ntfs backup of 4096-byte sectors", BootKind::Ntfs, 12, {0x10}, NotCopy},
        {"ntfs backup without its signature", BootKind::Ntfs, 510, {0}, NotCopy},
        {"exfat backup of another serial", BootKind::Exfat, 100, {0x5A}, NotCopy},
        {"exfat backup of another length", BootKind::Exfat, 73, {0x20}, NotCopy},
    };
    for (const Case& c : cases) {
        // Each layout has one wrong field, the start for exFAT and the heads for the others, so
        // that the main copy always has something to repair.
        const BootLayout layout = c.kind == BootKind::Exfat ? BootLayout{512, 0, 0, 63, 4096}
                                                            : BootLayout{512, 63, 16, 2048, 4096};
        BootImage image = Volume(c.kind, layout);
        // Read before the damage is done, because the backup's place depends on the file system
        // and is taken from the intact record.
        const vexmar::BootRecordCheck clean = [&image] {
            MemorySource source = image.Source();
            return Check(source, Entry(4096));
        }();
        for (std::size_t i = 0; i < c.bytes.size(); ++i) {
            image.At(clean.record.backupOffset + c.at + i) = c.bytes[i];
        }
        MemorySource source = image.Source();
        const vexmar::BootRecordCheck check = Check(source, Entry(4096));
        EXPECT_EQ(check.record.backupState, c.state) << c.name;
        EXPECT_EQ(check.record.Has(vexmar::BootProblem::BackupNotCopy), c.state == NotCopy)
            << c.name;
        // The altered exFAT serial and length also break the backup's checksum, yet the plan is
        // not refused: a backup that is no copy is left alone.
        const vexmar::BootRepair repair = vexmar::PlanBootRepair(check, {});
        EXPECT_FALSE(repair.refusal) << c.name;
        // The backup lies behind the main copy on each of these volumes, so the offset alone tells
        // the two apart.
        const auto inBackup = std::count_if(repair.changes.begin(), repair.changes.end(),
                                            [&](const vexmar::ByteChange& change) {
                                                return change.offset >= check.record.backupOffset;
                                            });
        EXPECT_EQ(inBackup == 0, c.state == NotCopy) << c.name;
        // Fewer changes in the backup than in total means that the main copy is repaired in every
        // case.
        EXPECT_LT(inBackup, static_cast<std::ptrdiff_t>(repair.changes.size())) << c.name;
    }
}

TEST(BootRecordRepair, RelativeHiddenSectorsOnlyWhenAsked) {
    const BootImage image = Volume(BootKind::Fat16, {512, 63, 255, 63, 40000});
    MemorySource source = image.Source();
    // The entry's table is at 2048 - 63 = 1985, so the stored 63 is right when counted from there.
    // By default such a value is left as it is.
    const vexmar::BootRecordCheck check =
        Check(source, Entry(40000, EntryRole::Logical, kStart - 63));
    EXPECT_TRUE(vexmar::PlanBootRepair(check, {}).fields.empty());
    const vexmar::BootRepair asked = vexmar::PlanBootRepair(check, {true});
    EXPECT_EQ(asked.fields, std::vector{BootField::HiddenSectors});
    // 63 becomes 2048, bytes 3F 00 to 00 08. The neighbouring bytes make one change, and FAT16 has
    // no backup that would add another.
    EXPECT_EQ(asked.changes.size(), 1U);
}

// A refusal covers the whole volume: the wrong fields are still named for the report, but no byte
// change is planned, not even for a copy that is intact.
TEST(BootRecordRepair, RefusesWholeVolumes) {
    struct Case {
        const char* name;
        BootKind kind;
        BootLayout layout;
        std::uint64_t entrySize;
        std::uint64_t brokenByte; // from the volume's start, 0 for none
        BootRepairRefusal refusal;
    };
    // The backup region begins 12 sectors in, so 12 * 512 + 200 lies in its boot sector. Byte 200
    // is boot code and breaks only the checksum. Byte 41 belongs to the NTFS total: 4095 is
    // 0x0FFF, and flipping its second byte gives 0xF0FF = 61695, which puts the backup past the
    // image. That volume is larger than its partition as well, but the unreadable backup is the
    // refusal given.
    const Case cases[] = {
        {"exfat main checksum",
         BootKind::Exfat,
         {512, 0, 0, 63, 4096},
         4096,
         200,
         BootRepairRefusal::ChecksumWrong},
        {"exfat backup checksum",
         BootKind::Exfat,
         {512, 0, 0, 63, 4096},
         4096,
         12 * 512 + 200,
         BootRepairRefusal::ChecksumWrong},
        {"larger than its partition",
         BootKind::Fat32,
         {512, 32, 64, 2048, 9000},
         8000,
         0,
         BootRepairRefusal::Larger},
        {"ntfs backup past the disk",
         BootKind::Ntfs,
         {512, 32, 64, 2048, 4096},
         4096,
         41,
         BootRepairRefusal::BackupUnreadable},
    };
    for (const Case& c : cases) {
        BootImage image = Volume(c.kind, c.layout);
        // Zero means no damage, so a case cannot name the volume's very first byte.
        if (c.brokenByte != 0) {
            image.At(kStart * 512 + c.brokenByte) ^= 0xFF;
        }
        MemorySource source = image.Source();
        const vexmar::BootRepair repair =
            vexmar::PlanBootRepair(Check(source, Entry(c.entrySize)), {});
        EXPECT_EQ(repair.refusal, c.refusal) << c.name;
        EXPECT_FALSE(repair.fields.empty()) << c.name;
        EXPECT_TRUE(repair.changes.empty()) << c.name;
    }
}

// Absurd fields and a region cut off by the disk's end name no field, and are refused all the
// same, so that --fix --write says so.
TEST(BootRecordRepair, RefusesVolumesWithNoFieldToName) {
    BootImage absurd = Volume(BootKind::Fat32, {512, 63, 255, 2048, 9000});
    absurd.At(kStart * 512 + 16) = 7; // seven FATs
    // Room for only six sectors of the main region; the image helper drops the rest and the whole
    // backup region.
    BootImage cut(kStart * 512 + 6 * 512);
    cut.Exfat(kStart * 512, {512, 0, 0, 2048, 4096});
    for (const auto& [image, refusal] :
         {std::pair{&absurd, BootRepairRefusal::Unusable}, {&cut, BootRepairRefusal::CutOff}}) {
        MemorySource source = image->Source();
        const vexmar::BootRepair repair = vexmar::PlanBootRepair(Check(source, Entry(9000)), {});
        EXPECT_TRUE(repair.fields.empty());
        EXPECT_EQ(repair.refusal, refusal);
        EXPECT_TRUE(repair.changes.empty());
    }
    // A sector of zeros holds no boot record, which is not the same as a bad one: nothing to
    // repair and nothing refused.
    MemorySource nothing = BootImage(kStart * 512 + 512).Source();
    EXPECT_FALSE(vexmar::PlanBootRepair(Check(nothing, Entry(9000)), {}).refusal);
}

TEST(BootRecordRepair, SectorSizeMismatchIsRefused) {
    const BootImage image = Volume(BootKind::Fat16, {512, 32, 255, 2048, 40000});
    MemorySource source = image.Source();
    TableEntry entry = Entry(40000);
    // 2048 / 8 = 256 sectors of 4096 bytes, the same byte offset as 2048 sectors of 512. The entry
    // points at the right place, and the sector size is what stands against the repair.
    entry.start = kStart / 8;
    const vexmar::BootRecordCheck check = vexmar::CheckBootRecord(
        vexmar::ReadBootRecord(source, kStart * 512, 4096), entry, 4096, {255, 63});
    EXPECT_EQ(vexmar::PlanBootRepair(check, {}).refusal, BootRepairRefusal::SectorSize);
}

TEST(BootRecordRepair, BackupRefusesBytesThatChangedSinceTheyWereRead) {
    const BootImage image = Volume(BootKind::Fat32, {512, 32, 64, 2048, 9000});
    MemorySource source = image.Source();
    const vexmar::BootRepair repair = vexmar::PlanBootRepair(Check(source, Entry(9000)), {});
    const Bytes other = {7};
    // Changes the heads in the backup copy at sector 6 after the plan was made, so the old byte
    // the plan remembers, 64, is no longer there.
    source.Write(kStart * 512 + 6 * 512 + 26, other);
    vexmar::Backup backup{source.Size(), 512, {}};
    EXPECT_THROW(vexmar::AddToBackup(source, repair.changes, backup), vexmar::PartitionError);
    // The main copy's bytes still match the plan, but its sector is not kept either: the call adds
    // all the changes or none.
    EXPECT_TRUE(backup.sectors.empty());
}

TEST(BootRecordRepair, MergesWithSectorsTheBackupHolds) {
    const BootImage image = Volume(BootKind::Fat16, {512, 63, 255, 63, 40000});
    MemorySource source = image.Source();
    const vexmar::BootRepair repair = vexmar::PlanBootRepair(Check(source, Entry(40000)), {});
    Bytes sector = vexmar::ReadBytes(source, kStart * 512, 512);
    Bytes changed = sector;
    changed[400] = 9;
    // The second entry is the boot sector with a change of its own already waiting at byte 400, as
    // an earlier repair of the same sector would leave it.
    vexmar::Backup backup{
        source.Size(), 512, {{0, Bytes(512), Bytes(512)}, {kStart * 512, sector, changed}}};
    vexmar::AddToBackup(source, repair.changes, backup);
    // Still two: the change goes into the entry that has the sector's offset. A second entry for
    // it would carry an after without byte 400, and writing both would lose one of the changes.
    ASSERT_EQ(backup.sectors.size(), 2U);
    EXPECT_EQ(backup.sectors[1].after[400], 9);
    EXPECT_EQ(backup.sectors[1].after[29], 8); // 2048 = 0x800
}

} // namespace
