#pragma once
// The backup on disk, beside the sector writes that depend on it. A backup is made new, never
// over a file that exists, written and synced with its folder, then read back from its name
// and compared record by record, all as a stream: its size has no limit. A backup that could
// not be completed is removed.

#include "Repair.h"

#include <string>

namespace vexmar {

enum class TakenName {
    Refuse,   // a name the user gave
    NextFree, // a name of the program's own: NAME-2.backup, NAME-3.backup, ... after NAME.backup
};

// A failure of saving, with the name it happened under.
class BackupFileError : public PartitionError {
public:
    BackupFileError(std::string fileName, const std::string& reason)
        : PartitionError(reason)
        , name(std::move(fileName)) {}
    const std::string& Name() const { return name; }

private:
    std::string name;
};

// Where a backup of target goes unless the user names a file: vexmar-inspect-NAME-STAMP.backup
// in folder (the current folder when empty), NAME the target's file name and STAMP the time now
// in UTC, to the second.
std::string DefaultBackupPath(const std::string& target, const std::string& folder = {});

// path when it names no file yet, otherwise the first numbered name after it that NextFree would
// take and that names none.
std::string FreeBackupPath(const std::string& path);

// Returns the name it was saved under.
std::string SaveBackupFile(const std::string& path, const Backup& backup, TakenName taken);

Backup LoadBackupFile(const std::string& path);

// For a run that stopped before it wrote anything, whose backup would only mislead.
void RemoveBackupFile(const std::string& path);

} // namespace vexmar
