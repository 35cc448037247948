#pragma once
// Whether the window may write the file it shows, asked when the file is read, so that a repair
// it could never write is not offered; and whether a folder can take a backup.

#include <QString>

namespace vexmar::inspector {

enum class WriteAccess {
    Writable,
    ReadOnlyFile,       // its mode or attributes let no one write it
    ReadOnlyFileSystem, // mounted read-only
    ReadOnlyDevice,     // a block device write-protected or attached read-only
    NoPermission,       // others may write it, this user may not
};

WriteAccess WriteAccessOf(const QString& path);

// Why the window cannot write path, in its words; empty when it can.
QString WhyNotWritable(WriteAccess access);

bool FolderWritable(const QString& folder);

} // namespace vexmar::inspector
