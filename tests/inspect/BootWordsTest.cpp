// The words the text report gives a boot record's check: a line in the CHS columns' words.
#include "BootText.h"

#include <gtest/gtest.h>

namespace {

using vexmar::BackupState;
using vexmar::BootField;
using vexmar::BootKind;
using vexmar::BootProblem;
using vexmar::BootRecordCheck;
using vexmar::BootVerdict;

// Builds a finished check by hand, so the tests below depend on the wording alone: no disk is read
// and no verdict is worked out. Offsets and the shift keep their defaults; a test that needs them
// sets them on the result.
BootRecordCheck Check(BootKind kind, std::vector<vexmar::BootFieldCheck> fields,
                      BackupState backup = BackupState::Same, std::vector<BootField> differs = {},
                      std::vector<BootProblem> problems = {}) {
    BootRecordCheck check;
    check.record.kind = kind;
    check.record.backupState = backup;
    check.record.backupDiffers = std::move(differs);
    check.record.problems = std::move(problems);
    check.fields = std::move(fields);
    return check;
}

// The fields appear in the order given, each with the stored number first. A match shows that
// number alone, a mismatch, relative or ignored field adds the expected one in brackets, and a
// total is written as "20475 of 20480". The same HiddenSectors field is called "hidden sectors"
// for FAT and "partition offset" for exFAT.
TEST(BootWords, OneLinePerVolume) {
    using enum BootField;
    using enum BootVerdict;
    struct Case {
        const char* name;
        BootRecordCheck check;
        const char* line;
    };
    // The backup's words close the line. A backup that differs with no field listed is put down to
    // "other bytes", so the empty list in the NTFS case matters. Invalid fields and an unknown
    // kind end the line early, with nothing said of a backup, even though the unknown case carries
    // the default state Same.
    const Case cases[] = {
        {"moved FAT32",
         Check(BootKind::Fat32, {{BytesPerSector, 512, 512, Match},
                                 {SectorsPerTrack, 32, 63, Mismatch},
                                 {Heads, 16, 255, Mismatch},
                                 {HiddenSectors, 63, 2048, Mismatch},
                                 {TotalSectors, 69632, 69632, Fits}}),
         "boot: FAT32, bytes per sector 512 match, sectors per track 32 (expected 63) mismatch, "
         "heads 16 (expected 255) mismatch, hidden sectors 63 (expected 2048) mismatch, total "
         "sectors 69632 of 69632 fits, backup same"},
        {"relative FAT16 without a backup",
         Check(BootKind::Fat16,
               {{BytesPerSector, 512, 512, Match},
                {SectorsPerTrack, 63, 63, Match},
                {Heads, 255, 255, Match},
                {HiddenSectors, 2048, 73728, Relative},
                {TotalSectors, 20475, 20480, Fits}},
               BackupState::None),
         "boot: FAT16, bytes per sector 512 match, sectors per track 63 match, heads 255 match, "
         "hidden sectors 2048 (expected 73728) relative, total sectors 20475 of 20480 fits, no "
         "backup"},
        {"exFAT, its offset ignored, its backup different",
         Check(BootKind::Exfat,
               {{BytesPerSector, 512, 512, Match},
                {HiddenSectors, 0, 2048, Ignored},
                {TotalSectors, 30000, 20480, Larger}},
               BackupState::Differs, {HiddenSectors}),
         "boot: exFAT, bytes per sector 512 match, partition offset 0 (expected 2048) ignored, "
         "total sectors 30000 of 20480 larger, backup differs (partition offset)"},
        {"NTFS backup differing in other bytes",
         Check(BootKind::Ntfs, {{BytesPerSector, 4096, 512, Mismatch}}, BackupState::Differs),
         "boot: NTFS, bytes per sector 4096 (expected 512) mismatch, backup differs (other "
         "bytes)"},
        {"absurd fields",
         Check(BootKind::Fat32, {}, BackupState::None, {}, {BootProblem::InvalidFields}),
         "boot: FAT32; its sizes are zero or absurd; not checked"},
        {"nothing we know", Check(BootKind::Unknown, {}), "boot: no boot record we know"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(vexmar::inspect::BootLine(c.check), c.line) << c.name;
    }
}

// The evidence of a start that may be off, as the line, standard error and the plan give it.
TEST(BootWords, ShiftsAndBackupsThatAreNoCopy) {
    BootRecordCheck shifted = Check(BootKind::Fat32, {}, BackupState::NotCopy, {},
                                    {BootProblem::BackupNotCopy, BootProblem::StartShifted});
    // Offsets are in bytes while the text counts sectors of 512. The partition starts at 2054 and
    // the shift names a record at 2048, hence "6 sectors off". A FAT32 backup usually lies 6
    // sectors after its record, which is why sector 2054 can hold the backup and 2060 is where a
    // copy was looked for.
    shifted.record.offset = 2054 * 512;
    shifted.record.backupOffset = 2060 * 512;
    shifted.record.shift = vexmar::StartShift{2048, BootKind::Fat32, 2048, true};
    EXPECT_EQ(vexmar::inspect::BootLine(shifted),
              "boot: FAT32; no copy of the boot record at sector 2060; the partition's start may "
              "be 6 sectors off: a FAT32 boot record at 2048 names 2048 as its start, and the "
              "partition's first sector holds its backup");
    struct Case {
        const char* name;
        vexmar::StartShift shift;
        const char* text;
    };
    // In a shift, the first number is the sector of the boot record found, the third the start it
    // names, and the flag says whether the partition's first sector holds its backup. A named
    // start of 0 leaves out the "names" part. The cases also cover the singular "1 sector" and the
    // article "an".
    const Case cases[] = {
        {"a sector later",
         {2059, BootKind::Ntfs, 2059, false},
         "start may be 1 sector off: an NTFS boot record at 2059 names 2059 as its start"},
        {"exFAT naming no start",
         {2048, BootKind::Exfat, 0, true},
         "start may be 12 sectors off: the partition's first sector holds the backup of an "
         "exFAT boot record at 2048"},
    };
    // One check serves both cases, as only its shift changes. Distances are counted from sector
    // 2060: 2060 - 2059 is 1 and 2060 - 2048 is 12.
    BootRecordCheck check = Check(BootKind::Unknown, {});
    check.record.offset = 2060 * 512;
    for (const Case& c : cases) {
        check.record.shift = c.shift;
        EXPECT_EQ(vexmar::inspect::ShiftText(check.record), c.text) << c.name;
    }
}

} // namespace
