/*
 * Works out from stat, the block device's read-only flag and access() whether a path can be
 * written, and words the outcome for the user. A write-protected device is looked for first, then
 * access() is asked, and its errno separates a read-only mount or an immutable file from missing
 * permission. Nothing is opened for writing, so asking changes nothing.
 */
#include "WriteAccess.h"

#include <QCoreApplication>
#include <cerrno>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexmar::inspector {
namespace {

bool IsReadOnlyDevice(const QByteArray& name) {
    const int device = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (device < 0) {
        // A device that cannot be opened or does not answer counts as not read-only, which leaves
        // the decision to access() in the caller.
        return false;
    }
    int readOnly = 0;
    const bool answered = ::ioctl(device, BLKROGET, &readOnly) == 0;
    ::close(device);
    return answered && readOnly != 0;
}

} // namespace

WriteAccess WriteAccessOf(const QString& path) {
    const QByteArray name = path.toLocal8Bit();
    struct stat status {};
    // A file that is gone is said so by the repair itself.
    if (::stat(name.constData(), &status) != 0) {
        return WriteAccess::Writable;
    }
    if (S_ISBLK(status.st_mode) && IsReadOnlyDevice(name)) {
        return WriteAccess::ReadOnlyDevice;
    }
    if (::access(name.constData(), W_OK) == 0) {
        return WriteAccess::Writable;
    }
    // errno is still the one access() set; a call put in between could overwrite it.
    switch (errno) {
    case EROFS:
        return WriteAccess::ReadOnlyFileSystem;
    case EPERM: // immutable
        return WriteAccess::ReadOnlyFile;
    default:
        break;
    }
    // Mode 0444 gives ReadOnlyFile whoever owns it; 0644 owned by another user gives NoPermission,
    // since its owner may write it.
    const bool nobodyMayWrite = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    return nobodyMayWrite || status.st_uid == ::geteuid() ? WriteAccess::ReadOnlyFile
                                                          : WriteAccess::NoPermission;
}

QString WhyNotWritable(WriteAccess access) {
    switch (access) {
    case WriteAccess::Writable:
        break;
    case WriteAccess::ReadOnlyFile:
        return QCoreApplication::translate(
            "WriteAccess", "The file is read-only, so it can be inspected but not repaired.");
    case WriteAccess::ReadOnlyFileSystem:
        return QCoreApplication::translate(
            "WriteAccess", "The file is on a read-only file system, so it can be inspected "
                           "but not repaired.");
    case WriteAccess::ReadOnlyDevice:
        return QCoreApplication::translate(
            "WriteAccess", "The device is read-only (write-protected, or attached read-only), "
                           "so it can be inspected but not repaired.");
    case WriteAccess::NoPermission:
        return QCoreApplication::translate(
            "WriteAccess", "You may read this file but not write it, so it can be inspected "
                           "but not repaired. Open a copy you own to repair that.");
    }
    return {};
}

bool FolderWritable(const QString& folder) {
    // Creating a file in a folder takes both write and search permission on it.
    return ::access(folder.toLocal8Bit().constData(), W_OK | X_OK) == 0;
}

} // namespace vexmar::inspector
