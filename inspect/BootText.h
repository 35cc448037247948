#pragma once
// The words for boot records: the names the JSON report uses, and the sentences of the text
// report, the plan and standard error.

#include "TableVolumes.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexmar::inspect {

std::string_view BootKindName(BootKind kind); // "fat32", "ntfs", "exfat", "unknown"
std::string_view BootKindText(BootKind kind); // "FAT32", "NTFS", "exFAT"
std::string_view BootFieldKey(const BootRecord& record,
                              BootField field);        // "heads", "partition_offset"
std::string_view BootVerdictName(BootVerdict verdict); // "match", "relative", "larger", ...
std::string_view BackupStateName(BackupState state);   // "none", "same", "differs", "unreadable"
std::string_view BootProblemName(BootProblem problem); // "backup-unreadable", ...
std::string RefusalName(BootRepairRefusal refusal);

// "boot: FAT32, bytes per sector 512 match, sectors per track 32 (expected 63) mismatch, ...".
std::string BootLine(const BootRecordCheck& check);
// The same at the end of line, whose room a long chain's table reuses for every volume.
void AppendBootLine(std::string& line, const BootRecordCheck& check);
std::string BootProblemText(const BootRecord& record, BootProblem problem);
// A record with a shift: "start may be 6 sectors off: a FAT32 boot record at 2048 names 2048 as
// its start, and the partition's first sector holds its backup".
std::string ShiftText(const BootRecord& record);
std::string RefusalText(BootRepairRefusal refusal);
std::string BootFieldText(const BootRecord& record, BootField field); // "heads", "hidden sectors"

} // namespace vexmar::inspect
