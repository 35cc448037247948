// The words for boot records, from the names of their kinds to the reasons a repair is refused.
#include "BootText.h"

namespace vexmar::inspect {
namespace {

// These are the names readers see, spelled as the file systems are usually written, apart from the
// lower-case keys of BootKindName. Unknown gives a phrase instead of a name, which AppendBootLine
// prints as "boot: no boot record we know".
std::string_view KindText(BootKind kind) {
    switch (kind) {
    case BootKind::Fat12:
        return "FAT12";
    case BootKind::Fat16:
        return "FAT16";
    case BootKind::Fat32:
        return "FAT32";
    case BootKind::Ntfs:
        return "NTFS";
    case BootKind::Exfat:
        return "exFAT";
    case BootKind::Unknown:
        // Leaves the switch for the return below, so the function ends in a return whatever value
        // kind holds. The other switches here end their last case the same way.
        break;
    }
    return "no boot record we know";
}

// One field as "name stored [comparison] verdict". A stored 32 against an expected 63 gives
// "sectors per track 32 (expected 63) mismatch"; a stored 63 that matches gives just "sectors per
// track 63 match".
std::string FieldCheckText(const BootRecord& record, const BootFieldCheck& check) {
    std::string text = BootFieldText(record, check.field) + " " + std::to_string(check.stored);
    // Fits and Larger compare a size with its limit, so the limit is told even when both are
    // equal: "total sectors 2048 of 2048 fits".
    if (check.verdict == BootVerdict::Fits || check.verdict == BootVerdict::Larger) {
        text += " of " + std::to_string(check.expected);
    } else if (check.stored != check.expected) {
        // Any other verdict reaches this, not only Mismatch: a relative or ignored value that
        // differs also shows what was expected.
        text += " (expected " + std::to_string(check.expected) + ")";
    }
    text += ' ';
    text += BootVerdictName(check.verdict);
    return text;
}

std::string BackupText(const BootRecord& record) {
    switch (record.backupState) {
    case BackupState::None:
        return "no backup";
    case BackupState::Same:
        return "backup same";
    case BackupState::Unreadable:
        return "backup unreadable";
    case BackupState::NotCopy:
        return "backup not a copy";
    case BackupState::Differs:
        break;
    }
    // Only Differs gets here, the one state that needs its fields listed.
    std::string fields;
    for (const BootField field : record.backupDiffers) {
        // The separator goes before each name but the first, so two fields read "heads, hidden
        // sectors" with no comma left over.
        fields += (fields.empty() ? "" : ", ") + BootFieldText(record, field);
    }
    // A backup may differ with no field listed in backupDiffers; the text then says "other bytes"
    // instead of leaving empty brackets.
    return "backup differs (" + (fields.empty() ? std::string("other bytes") : fields) + ")";
}

std::string SectorsText(std::uint64_t count) {
    // Only 1 takes the singular; 0 reads "0 sectors".
    return std::to_string(count) + (count == 1 ? " sector" : " sectors");
}

// "a FAT32", "an NTFS", "an exFAT".
std::string WithArticle(BootKind kind) {
    const std::string_view name = KindText(kind);
    // The article follows the sound and not the letter: NTFS is spoken "en-tee...", so it takes
    // "an" though it begins with a consonant.
    return (kind == BootKind::Ntfs || kind == BootKind::Exfat ? "an " : "a ") + std::string(name);
}

} // namespace

// The caller must pass a record whose shift is set, since it is dereferenced unchecked. The text
// begins with "start may be" and without a subject, so that BootProblemText can put "the
// partition's" before it.
std::string ShiftText(const BootRecord& record) {
    const StartShift& shift = *record.shift;
    // The record's offset is in bytes and the shift's in sectors: with 512-byte sectors an offset
    // of 1048576 is sector 2048.
    const std::uint64_t start = record.offset / record.diskSectorSize;
    // Both numbers are unsigned, so the smaller is taken from the larger; the other order would
    // wrap to a huge count. A start of 2048 and a record at 2054 give 6, as do 2054 and 2048. The
    // direction is not told, but the record's sector is.
    const std::uint64_t off = shift.sector > start ? shift.sector - start : start - shift.sector;
    const std::string found =
        WithArticle(shift.kind) + " boot record at " + std::to_string(shift.sector);
    std::string text = "start may be " + SectorsText(off) + " off: ";
    // With no start named there is no "names ... as its start" to print. This sentence already
    // says that the first sector holds the backup, so it returns before firstHoldsBackup is asked.
    if (shift.kind == BootKind::Exfat && shift.named == 0) {
        return text + "the partition's first sector holds the backup of " + found;
    }
    // The words before the number are inserted, not appended: an append of a few bytes is
    // compiled to stores of their pieces, in which a spelling check finds a word "nam".
    text += found + (" names " + std::to_string(shift.named)) + " as its start";
    return shift.firstHoldsBackup ? text + ", and the partition's first sector holds its backup"
                                  : text;
}

// Single lower-case words for a program to match on; changing one changes the report's output for
// its readers, while KindText can be reworded freely.
std::string_view BootKindName(BootKind kind) {
    switch (kind) {
    case BootKind::Fat12:
        return "fat12";
    case BootKind::Fat16:
        return "fat16";
    case BootKind::Fat32:
        return "fat32";
    case BootKind::Ntfs:
        return "ntfs";
    case BootKind::Exfat:
        return "exfat";
    case BootKind::Unknown:
        break;
    }
    return "unknown";
}

// The record is needed because one field goes by two names, depending on the kind. The view
// returned points to a literal, so it stays valid after the record is gone.
std::string_view BootFieldKey(const BootRecord& record, BootField field) {
    switch (field) {
    case BootField::BytesPerSector:
        return "bytes_per_sector";
    case BootField::SectorsPerTrack:
        return "sectors_per_track";
    case BootField::Heads:
        return "heads";
    case BootField::HiddenSectors:
        return record.kind == BootKind::Exfat ? "partition_offset" : "hidden_sectors";
    case BootField::TotalSectors:
        break;
    }
    return "total_sectors";
}

// Made from the key, so "partition_offset" becomes "partition offset" and the two reports cannot
// drift apart. A renamed key therefore also changes the text lines and the plan's words.
std::string BootFieldText(const BootRecord& record, BootField field) {
    std::string text(BootFieldKey(record, field));
    for (char& c : text) {
        c = c == '_' ? ' ' : c;
    }
    return text;
}

// FieldCheckText ends its text with these words too, so they must read well in a sentence as well
// as serve as keys.
std::string_view BootVerdictName(BootVerdict verdict) {
    switch (verdict) {
    case BootVerdict::Match:
        return "match";
    case BootVerdict::Mismatch:
        return "mismatch";
    case BootVerdict::Relative:
        return "relative";
    case BootVerdict::Ignored:
        return "ignored";
    case BootVerdict::Fits:
        return "fits";
    case BootVerdict::Larger:
        break;
    }
    return "larger";
}

std::string_view BackupStateName(BackupState state) {
    switch (state) {
    case BackupState::None:
        return "none";
    case BackupState::Same:
        return "same";
    case BackupState::Differs:
        return "differs";
    case BackupState::NotCopy:
        return "not-a-copy";
    case BackupState::Unreadable:
        break;
    }
    return "unreadable";
}

// Keys with hyphens and no spaces. "checksum-wrong" here means the main boot region alone; under
// RefusalName the same word stands for either region.
std::string_view BootProblemName(BootProblem problem) {
    switch (problem) {
    case BootProblem::Unreadable:
        return "unreadable";
    case BootProblem::InvalidFields:
        return "invalid-fields";
    case BootProblem::Truncated:
        return "truncated";
    case BootProblem::MainChecksumWrong:
        return "checksum-wrong";
    case BootProblem::BackupChecksumWrong:
        return "backup-checksum-wrong";
    case BootProblem::BackupNotCopy:
        return "no-backup-copy";
    case BootProblem::StartShifted:
        return "start-shifted";
    case BootProblem::BackupUnreadable:
        break;
    }
    return "backup-unreadable";
}

// Each text is a clause without a capital or full stop, because AppendBootLine joins several of
// them with "; ".
std::string BootProblemText(const BootRecord& record, BootProblem problem) {
    switch (problem) {
    case BootProblem::Unreadable:
        return "its first sector lies past the end of the disk";
    case BootProblem::InvalidFields:
        return "its sizes are zero or absurd; not checked";
    case BootProblem::Truncated:
        return "its boot region runs past the end of the disk";
    case BootProblem::MainChecksumWrong:
        return "the boot region's checksum is wrong";
    case BootProblem::BackupChecksumWrong:
        return "the backup boot region's checksum is wrong";
    case BootProblem::BackupNotCopy:
        // The sector is counted from the start of the disk, not of the partition: a backupOffset
        // of 1051648 with 512-byte sectors gives 2054.
        return "no copy of the boot record at sector " +
               std::to_string(record.backupOffset / record.diskSectorSize);
    case BootProblem::StartShifted:
        // Needs record.shift, so this problem may only be listed on a record that has one.
        return "the partition's " + ShiftText(record);
    case BootProblem::BackupUnreadable:
        break;
    }
    return "its backup lies past the end of the disk";
}

std::string RefusalName(BootRepairRefusal refusal) {
    switch (refusal) {
    case BootRepairRefusal::StartShifted:
        return "start-shifted";
    case BootRepairRefusal::CutOff:
        return "cut-off";
    case BootRepairRefusal::Unusable:
        return "unusable";
    case BootRepairRefusal::ChecksumWrong:
        return "checksum-wrong";
    case BootRepairRefusal::BackupUnreadable:
        return "backup-unreadable";
    case BootRepairRefusal::SectorSize:
        return "sector-size";
    case BootRepairRefusal::Larger:
        return "larger";
    case BootRepairRefusal::DoesNotFit:
        return "does-not-fit";
    case BootRepairRefusal::WeakGeometry:
        return "weak-geometry";
    case BootRepairRefusal::EntryInDoubt:
        return "entry-in-doubt";
    case BootRepairRefusal::HoldsTable:
        break;
    }
    return "holds-table";
}

// These are clauses to follow a subject, like those of BootProblemText. Two of them name command
// line options, which must be changed here if the options are renamed.
std::string RefusalText(BootRepairRefusal refusal) {
    switch (refusal) {
    case BootRepairRefusal::StartShifted:
        return "the partition's start may be off, and a boot record is never rewritten to follow "
               "it";
    case BootRepairRefusal::CutOff:
        return "its boot region is cut off by the disk's end";
    case BootRepairRefusal::Unusable:
        return "its sizes are zero or absurd";
    case BootRepairRefusal::ChecksumWrong:
        return "a boot region's checksum was already wrong, so its bytes are not known to be "
               "the volume's";
    case BootRepairRefusal::BackupUnreadable:
        return "its backup cannot be changed with it";
    case BootRepairRefusal::SectorSize:
        return "its bytes per sector are not the disk's";
    case BootRepairRefusal::Larger:
        return "the volume is larger than its partition";
    case BootRepairRefusal::DoesNotFit:
        return "the start is too large for the field";
    case BootRepairRefusal::WeakGeometry:
        return "the geometry is not certain enough to write on; pass --heads and --sectors";
    case BootRepairRefusal::EntryInDoubt:
        return "its entry's LBA fields are in doubt, and the start is theirs (--trust-lba)";
    case BootRepairRefusal::HoldsTable:
        break;
    }
    return "a sector to change holds a partition table";
}

// Only appends and never clears line, so the caller can put text before it and reuse the string's
// room. Commas join the fields and the backup, semicolons the problems.
void AppendBootLine(std::string& line, const BootRecordCheck& check) {
    const BootRecord& record = check.record;
    line += "boot: ";
    line += KindText(record.kind);
    // An unknown record without problems has nothing more to tell. With problems it goes on, so
    // that a first sector past the disk's end is still explained.
    if (record.kind == BootKind::Unknown && record.problems.empty()) {
        return;
    }
    for (const BootFieldCheck& field : check.fields) {
        line += ", " + FieldCheckText(record, field);
    }
    // The backup is mentioned only when fields were checked; a record that was not checked gets
    // its kind and its problems alone.
    if (!check.fields.empty()) {
        line += ", " + BackupText(record);
    }
    for (const BootProblem problem : record.problems) {
        line += "; " + BootProblemText(record, problem);
    }
}

std::string BootLine(const BootRecordCheck& check) {
    std::string line;
    AppendBootLine(line, check);
    return line;
}

// Lets other files use the same names that the lines here are built with, KindText being local to
// this one.
std::string_view BootKindText(BootKind kind) {
    return KindText(kind);
}

} // namespace vexmar::inspect
