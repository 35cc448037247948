/*
 * Turns the results of repairs and restores into sentences for the user. WrittenText tells how far
 * a stopped run got and serves both StoppedRepairText and StoppedRestoreText, which take the count
 * of begun sectors from the WriteStopped they are given. StoppedRepairText also deletes the backup
 * file when no sector was begun; the others only build or print text.
 */
#include "WriteReport.h"

#include "BackupFile.h"
#include "Describe.h"

namespace vexmar::inspect {
namespace {

// The sectors a run that stopped had written, or begun to: the first ones of the backup.
std::string WrittenText(std::size_t begun, const Backup& backup, const std::string& how) {
    // begun must not exceed the backup's sector count, as it indexes the list, counting from the
    // front in the order of backup.sectors.
    if (begun == 0) {
        return "nothing " + how;
    }
    std::string text =
        std::to_string(begun) + " of " + SectorCount(backup.sectors.size()) + " " + how + ", the ";
    if (begun == 1) {
        return text + "one at byte " + std::to_string(backup.sectors.front().offset);
    }
    text += "ones at bytes ";
    // Up to three offsets are listed in full; from four on only the first and the last begun
    // appear, so sectors at bytes 0, 512, 1024 and 1536 give "0 to 1536".
    if (begun > 3) {
        return text + std::to_string(backup.sectors.front().offset) + " to " +
               std::to_string(backup.sectors[begun - 1].offset);
    }
    for (std::size_t i = 0; i < begun; ++i) {
        text += std::to_string(backup.sectors[i].offset);
        // With three begun, i = 0 adds a comma, i = 1 adds " and " and i = 2 nothing: "0, 512 and
        // 1024".
        text += i + 2 < begun ? ", " : (i + 1 < begun ? " and " : "");
    }
    return text;
}

} // namespace

std::string SectorCount(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " sector" : " sectors");
}

std::string RefusalText(const RefusedRepair& refusal) {
    switch (refusal.kind) {
    // Shares the last return with a value outside the enumeration.
    case RepairRefusal::PlanChanged:
        break;
    case RepairRefusal::GptLabel:
        return "nothing written: the CHS fields of a GPT's " + LabelName(refusal.label) +
               " MBR are never repaired; the GPT's own tools keep them";
    case RepairRefusal::UncertainGeometry:
        return "nothing written: " + UncertainGeometryText(refusal.geometry) +
               "; pass --heads and --sectors to name the disk's geometry";
    }
    return "nothing written: the table has changed since its plan was made";
}

std::string RestoreCommand(const std::string& backupPath, const std::string& target) {
    return "vexmar-inspect --restore " + backupPath + " " + target;
}

std::string StoppedRepairText(const WriteStopped& stopped, const Backup& backup,
                              const std::string& backupPath, const std::string& target) {
    const std::string reason = std::string(stopped.what()) + "; ";
    // A sector that was merely begun may already be changed, so one is enough to keep the backup
    // and name the restore command.
    if (stopped.SectorsBegun() > 0) {
        return reason + WrittenText(stopped.SectorsBegun(), backup, "written") +
               "; to put back what was there: " + RestoreCommand(backupPath, target);
    }
    try {
        // A failed removal is added to the message rather than thrown, so the reason for the stop
        // still comes first.
        RemoveBackupFile(backupPath);
    } catch (const PartitionError& failure) {
        return reason + "nothing written; the backup " + backupPath +
               " is of no use, but cannot be removed: " + failure.what();
    }
    return reason + "nothing written, and the backup " + backupPath + " removed";
}

std::string StoppedRestoreText(const WriteStopped& stopped, const Backup& backup) {
    return std::string(stopped.what()) + "; " +
           WrittenText(stopped.SectorsBegun(), backup, "written back") +
           "; the sectors after it are as they were before this restore";
}

void PrintRestored(std::ostream& out, const RestoreOutcome& outcome, const std::string& target,
                   const std::string& backupPath) {
    if (outcome.restored == 0 && outcome.leftAlone == 0) {
        out << target << " already holds the bytes from before the repair in all "
            << SectorCount(outcome.alreadyOriginal) << " of " << backupPath
            << "; nothing written.\n";
        return;
    }
    if (outcome.restored > 0) {
        out << "Restored " << SectorCount(outcome.restored) << " of " << target << " from "
            << backupPath;
    } else {
        // Reached with restored at 0 and leftAlone above 0, as the early return took the other
        // case. With one sector already original and two left alone, "; 1 sector held ..." and ";
        // 2 sectors left as found ..." follow.
        out << "Nothing of the repair in " << backupPath << " is on " << target;
    }
    if (outcome.alreadyOriginal > 0) {
        out << "; " << SectorCount(outcome.alreadyOriginal)
            << " held the bytes from before the repair already";
    }
    if (outcome.leftAlone > 0) {
        const bool one = outcome.leftAlone == 1;
        out << "; " << SectorCount(outcome.leftAlone) << " left as found (changed since by "
            << "another program, with none of the repair in " << (one ? "it" : "them") << ")";
    }
    out << ".\n";
}

} // namespace vexmar::inspect
