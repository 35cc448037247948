/*
 * Checks how a boot record's fields are judged against the partition entry that points at it and
 * the disk's geometry. Helpers write a boot sector or region into an image in memory, read it back
 * through the real reader and pair it with a table entry made by hand. The tests compare the
 * verdicts in field order, the stored and expected values, and the count of geometries over
 * several records. Layouts give sectors per track before heads, while geometries give heads first.
 */
#include "BootRecordCheck.h"

#include "BootSectorImage.h"

#include <gtest/gtest.h>

namespace {

using vexmar::BootField;
using vexmar::BootKind;
using vexmar::BootRecord;
using vexmar::BootVerdict;
using vexmar::DiskGeometry;
using vexmar::EntryRole;
using vexmar::TableEntry;
using vexmar::testing::BootImage;
using vexmar::testing::BootLayout;

// Holds each boot sector and backup these tests place. A FAT32 volume of 9000 sectors at 2048
// would run past the end, but only its sectors 0 and 6 are written.
constexpr std::uint64_t kImage = 4U << 20U;

TableEntry Entry(std::uint64_t start, std::uint64_t count, EntryRole role = EntryRole::Primary,
                 std::uint64_t tableSector = 0) {
    return {1, role, {}, tableSector, 0, start, count};
}

// The record is placed at a sector chosen apart from the layout's hidden sectors, so a test can
// store a start that is wrong. It is read with the layout's sector size, even where the check is
// later given a disk of another size.
BootRecord Record(BootKind kind, const BootLayout& layout, std::uint64_t at = 2048) {
    BootImage image(kImage);
    const std::uint64_t offset = at * layout.bytesPerSector;
    if (kind == BootKind::Ntfs) {
        image.Ntfs(offset, layout);
    } else if (kind == BootKind::Exfat) {
        image.Exfat(offset, layout);
    } else {
        image.Fat(offset, layout, kind == BootKind::Fat32);
    }
    vexmar::MemorySource source = image.Source();
    return vexmar::ReadBootRecord(source, offset, layout.bytesPerSector);
}

// Keeps the order of the check's fields, which the expected lists rely on.
std::vector<BootVerdict> Verdicts(const vexmar::BootRecordCheck& check) {
    std::vector<BootVerdict> verdicts;
    for (const vexmar::BootFieldCheck& field : check.fields) {
        verdicts.push_back(field.verdict);
    }
    return verdicts;
}

TEST(BootRecordCheck, VerdictsPerField) {
    using enum BootVerdict;
    const DiskGeometry geometry{255, 63};
    struct Case {
        const char* name;
        BootKind kind;
        BootLayout layout;
        TableEntry entry;
        std::uint32_t diskSectorSize;
        std::vector<BootVerdict> verdicts; // bytes per sector, [sectors, heads,] start, size
    };
    // Relative needs both a logical entry and a sum that fits: 1985 + 63 = 2048. The same numbers
    // on a primary are a mismatch. NTFS stores one sector less than the layout's total, so 4097 is
    // stored as 4096 and is too large only with the backup sector counted. On the 4096-byte disk
    // sizes are compared in bytes: 512 * 4096 equals 4096 * 512.
    const Case cases[] = {
        {"fat32 right",
         BootKind::Fat32,
         {512, 63, 255, 2048, 9000},
         Entry(2048, 9000),
         512,
         {Match, Match, Match, Match, Fits}},
        {"another geometry",
         BootKind::Fat32,
         {512, 32, 64, 2048, 9000},
         Entry(2048, 9000),
         512,
         {Match, Mismatch, Mismatch, Match, Fits}},
        {"hidden sectors of another start",
         BootKind::Ntfs,
         {512, 63, 255, 63, 4096},
         Entry(2048, 4096),
         512,
         {Match, Match, Match, Mismatch, Fits}},
        {"logical counted from its EBR",
         BootKind::Fat16,
         {512, 63, 255, 63, 4096},
         Entry(2048, 4096, EntryRole::Logical, 1985),
         512,
         {Match, Match, Match, Relative, Fits}},
        {"primary with the same count",
         BootKind::Fat16,
         {512, 63, 255, 63, 4096},
         Entry(2048, 4096, EntryRole::Primary, 1985),
         512,
         {Match, Match, Match, Mismatch, Fits}},
        {"exfat offset 0",
         BootKind::Exfat,
         {512, 0, 0, 0, 4096},
         Entry(2048, 4096),
         512,
         {Match, Ignored, Fits}},
        {"exfat offset wrong",
         BootKind::Exfat,
         {512, 0, 0, 63, 4096},
         Entry(2048, 4096),
         512,
         {Match, Mismatch, Fits}},
        {"volume larger",
         BootKind::Fat16,
         {512, 63, 255, 2048, 4097},
         Entry(2048, 4096),
         512,
         {Match, Match, Match, Match, Larger}},
        {"ntfs backup needs a sector",
         BootKind::Ntfs,
         {512, 63, 255, 2048, 4097},
         Entry(2048, 4096),
         512,
         {Match, Match, Match, Match, Larger}},
        {"512-byte volume on a 4096 disk",
         BootKind::Fat16,
         {512, 63, 255, 2048, 4096},
         Entry(2048, 512),
         4096,
         {Mismatch, Match, Match, Match, Fits}},
    };
    for (const Case& c : cases) {
        const vexmar::BootRecordCheck check =
            vexmar::CheckBootRecord(Record(c.kind, c.layout), c.entry, c.diskSectorSize, geometry);
        EXPECT_EQ(Verdicts(check), c.verdicts) << c.name;
        // Only Mismatch counts here: a volume that is larger than its partition, or a start that
        // is relative or ignored, must leave HasMismatch false.
        const bool mismatch =
            std::find(c.verdicts.begin(), c.verdicts.end(), Mismatch) != c.verdicts.end();
        EXPECT_EQ(check.HasMismatch(), mismatch) << c.name;
    }
}

TEST(BootRecordCheck, StoredAndExpectedValues) {
    const vexmar::BootRecordCheck check = vexmar::CheckBootRecord(
        Record(BootKind::Fat32, {512, 32, 64, 63, 9000}), Entry(2048, 9100), 512, {16, 63});
    // The stored value comes before the expected one: the layout's 64 heads against the geometry's
    // 16.
    EXPECT_EQ(*check.Find(BootField::Heads),
              (vexmar::BootFieldCheck{BootField::Heads, 64, 16, BootVerdict::Mismatch}));
    EXPECT_EQ(check.Find(BootField::HiddenSectors)->expected, 2048U);
    // The expected total is the partition's size, though a smaller volume fits.
    EXPECT_EQ(check.Find(BootField::TotalSectors)->expected, 9100U);
    EXPECT_FALSE(check.IsConsistent());
}

TEST(BootRecordCheck, RecordsWithProblemsAreNotChecked) {
    BootRecord record = Record(BootKind::Fat32, {});
    // Added by hand to a record that was read without trouble, so the empty field list can come
    // only from the problem.
    record.problems.push_back(vexmar::BootProblem::InvalidFields);
    const vexmar::BootRecordCheck check =
        vexmar::CheckBootRecord(record, Entry(2048, 4096), 512, {255, 63});
    // No fields does not mean consistent: a record with a problem fails, while an empty record,
    // with nothing to contradict the entry, passes.
    EXPECT_TRUE(check.fields.empty());
    EXPECT_FALSE(check.IsConsistent());
    EXPECT_TRUE(
        vexmar::CheckBootRecord(BootRecord{}, Entry(2048, 4096), 512, {255, 63}).IsConsistent());
}

// Equal geometries are added up across file systems, and the most frequent goes first. 32 sectors
// and 64 heads in a layout are counted as {64, 32}. Records that store no geometry, such as exFAT,
// add nothing.
TEST(BootRecordCheck, CountsTheGeometriesTheRecordsStore) {
    using Stored = std::vector<vexmar::StoredGeometry>;
    const BootRecord fat = Record(BootKind::Fat32, {512, 32, 64});
    const BootRecord ntfs = Record(BootKind::Ntfs, {512, 32, 64});
    const BootRecord other = Record(BootKind::Fat16, {512, 63, 255});
    const BootRecord exfat = Record(BootKind::Exfat, {});
    // Zero sectors per track is counted as stored; what keeps a record out is a problem such as
    // the one added below.
    const BootRecord absurd = Record(BootKind::Fat16, {512, 0, 64});
    BootRecord invalid = Record(BootKind::Fat16, {512, 63, 255});
    invalid.problems.push_back(vexmar::BootProblem::InvalidFields);
    struct Case {
        const char* name;
        std::vector<BootRecord> records;
        Stored stored;
    };
    const Case cases[] = {
        {"two agree", {fat, ntfs, exfat, BootRecord{}}, Stored{{{64, 32}, 2}}},
        {"the most stored first", {other, fat, ntfs}, Stored{{{64, 32}, 2}, {{255, 63}, 1}}},
        {"no geometry", {exfat, BootRecord{}}, Stored{}},
        {"an absurd one as it is", {fat, absurd}, Stored{{{64, 32}, 1}, {{64, 0}, 1}}},
        {"an invalid one is no evidence", {fat, invalid}, Stored{{{64, 32}, 1}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vexmar::BootGeometries(c.records), c.stored) << c.name;
    }
}

} // namespace
