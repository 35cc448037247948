/*
 * Opens an image file or block device and serves reads and writes at given offsets on its
 * descriptor. Open checks the kind of file by its name, opens it and checks again on the
 * descriptor; for writing it also refuses a target in use and takes a lock, all before a
 * FileSource exists. The descriptor, and the lock with it, is then held until the destructor. The
 * device and inode noted at opening let RequireSameFile tell later whether the path still leads to
 * the same file.
 */
#include "FileSource.h"

#include "LoopDevices.h"
#include "Posix.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/hdreg.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace vexmar {
namespace {

using posix::Descriptor;
using posix::ErrnoReason;
using posix::ThrowErrno;

// O_NONBLOCK keeps the open from hanging on a FIFO that took the file's place after the first
// stat; Open clears it afterwards. O_NOCTTY keeps a terminal from becoming the controlling one,
// and O_CLOEXEC keeps the descriptor from programs started by exec.
constexpr int kOpenFlags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;

void RequireImageOrDevice(const struct stat& status) {
    if (S_ISDIR(status.st_mode)) {
        throw PartitionError("is a directory");
    }
    if (S_ISFIFO(status.st_mode)) {
        throw PartitionError("is a FIFO, not an image file or a block device");
    }
    if (!S_ISREG(status.st_mode) && !S_ISBLK(status.st_mode)) {
        throw PartitionError("is not an image file or a block device");
    }
}

// Both numbers are needed, as inode numbers repeat from one file system to another.
FileSource::Identity IdentityOf(const struct stat& status) {
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

// EPERM on opening for writing is seldom about the user: an immutable file refuses root too.
std::string WhyNotWritable(int readable, int error) {
    int attributes = 0;
    // Where the file system does not answer this ioctl, the plain errno reason below is used.
    if (error == EPERM && ::ioctl(readable, FS_IOC_GETFLAGS, &attributes) == 0) {
        if ((attributes & FS_IMMUTABLE_FL) != 0) {
            return "is immutable (chattr +i), so nothing may write to it, root neither; "
                   "'chattr -i' lifts that";
        }
        if ((attributes & FS_APPEND_FL) != 0) {
            return "is append-only (chattr +a), so its bytes cannot be changed in place";
        }
    }
    return ErrnoReason(error) + "; nothing written";
}

// A target that can be read but not written is a refused write; one that cannot even be read
// has no table to repair.
[[noreturn]] void RefuseWriting(const std::string& path, int error) {
    // EBUSY is what Linux gives when an O_EXCL open finds a block device in use, for example
    // mounted.
    if (error != EACCES && error != EPERM && error != EROFS && error != ETXTBSY && error != EBUSY) {
        ThrowErrno(error);
    }
    // Opened without O_EXCL, so that a device in use can still be opened for reading and is
    // reported as a refused write.
    const Descriptor readable(::open(path.c_str(), O_RDONLY | kOpenFlags));
    if (readable.Get() < 0) {
        ThrowErrno(errno);
    }
    throw WriteRefused(WhyNotWritable(readable.Get(), error));
}

// Opening for writing succeeds on a device attached read-only and on a file a loop device
// stands on; the first would fail at the first write, after the backup, and the second would
// write behind the back of whatever uses the device.
void RequireWritable(int descriptor, const struct stat& status) {
    int readOnly = 0;
    if (S_ISBLK(status.st_mode) && ::ioctl(descriptor, BLKROGET, &readOnly) == 0 && readOnly != 0) {
        throw WriteRefused("is a read-only block device (write-protected, or attached read-only); "
                           "nothing written");
    }
    if (S_ISREG(status.st_mode)) {
        const FileSource::Identity identity = IdentityOf(status);
        if (const auto loop = posix::LoopDeviceOver(identity.device, identity.inode)) {
            throw WriteRefused("backs the loop device " + *loop +
                               ", so it is in use as a disk; nothing written: detach it first "
                               "(losetup -d " +
                               *loop + "), or name the device instead");
        }
    }
}

// The lock is advisory: it holds off only programs that also use flock. The first try comes before
// any look at the clock, and further ones follow about every 50 milliseconds until kLockPatience
// has passed. A steady clock keeps a change of the system time from stretching or cutting the
// wait.
void LockExclusively(int descriptor) {
    const auto giveUp = std::chrono::steady_clock::now() + kLockPatience;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) {
            continue;
        }
        if (errno != EWOULDBLOCK) {
            throw WriteRefused("cannot be locked against other programs: " + ErrnoReason(errno) +
                               "; nothing written");
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            throw WriteRefused(
                "is locked by another program (flock), still after " +
                std::to_string(
                    std::chrono::duration_cast<std::chrono::seconds>(kLockPatience).count()) +
                " seconds; nothing written: try again once that program is done");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

} // namespace

std::unique_ptr<FileSource> FileSource::Open(const std::string& path, Access access) {
    struct stat status {};
    // The type is looked at before opening because opening alone can have effects on some
    // character devices.
    if (::stat(path.c_str(), &status) != 0) {
        ThrowErrno(errno);
    }
    RequireImageOrDevice(status);
    int flags = kOpenFlags;
    if (access == Access::ReadWrite) {
        // On Linux, O_EXCL without O_CREAT has a defined meaning only for block devices, where it
        // makes the open fail while the system is using the device; for a regular file it is left
        // out.
        flags |= O_RDWR | (S_ISBLK(status.st_mode) ? O_EXCL : 0);
    } else {
        flags |= O_RDONLY;
    }
    Descriptor opened(::open(path.c_str(), flags));
    if (opened.Get() < 0 && access == Access::ReadWrite) {
        RefuseWriting(path, errno);
    }
    if (opened.Get() < 0) {
        ThrowErrno(errno);
    }
    // The name may have changed between stat and open.
    if (::fstat(opened.Get(), &status) != 0) {
        ThrowErrno(errno);
    }
    RequireImageOrDevice(status);
    if (::fcntl(opened.Get(), F_SETFL, 0) != 0) { // blocking again: it is a file or a disk
        ThrowErrno(errno);
    }
    if (access == Access::ReadWrite) {
        RequireWritable(opened.Get(), status);
        LockExclusively(opened.Get());
    }
    const bool blockDevice = S_ISBLK(status.st_mode);
    // For a block device st_size does not give the capacity, so BLKGETSIZE64 replaces it with the
    // size in bytes.
    std::uint64_t size = static_cast<std::uint64_t>(status.st_size);
    if (blockDevice && ::ioctl(opened.Get(), BLKGETSIZE64, &size) != 0) {
        ThrowErrno(errno);
    }
    // Release hands the descriptor over to the FileSource, whose destructor closes it.
    return std::unique_ptr<FileSource>(
        new FileSource(opened.Release(), path, IdentityOf(status), size, blockDevice));
}

FileSource::~FileSource() {
    ::close(descriptor);
}

// pread may return fewer bytes than asked for, so the loop goes on from done until out is full.
void FileSource::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
    std::size_t done = 0;
    while (done < out.size()) {
        const ssize_t got = ::pread(descriptor, out.data() + done, out.size() - done,
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            throw PartitionError("cannot read byte " + std::to_string(offset + done) + ": " +
                                 std::strerror(errno));
        }
        // Zero means the end of the file. Reading 512 bytes at 1024 from a 1100-byte image gets 76
        // bytes, then 0, and the message names byte 1100.
        if (got == 0) {
            throw PartitionError("ends at byte " + std::to_string(offset + done) +
                                 ", before the sector being read");
        }
        done += static_cast<std::size_t>(got);
    }
}

void FileSource::Write(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t put = ::pwrite(descriptor, bytes.data() + done, bytes.size() - done,
                                     static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A return of 0 sets no errno and could repeat without end, so it is reported as a full
        // medium.
        if (put <= 0) {
            throw PartitionError("cannot write byte " + std::to_string(offset + done) + ": " +
                                 std::strerror(put < 0 ? errno : ENOSPC));
        }
        done += static_cast<std::size_t>(put);
    }
}

void FileSource::Sync() {
    if (::fsync(descriptor) != 0) {
        throw PartitionError(std::string("cannot sync: ") + std::strerror(errno));
    }
}

// Looks the path up anew, since the open descriptor keeps leading to the old file after a rename
// or removal.
void FileSource::RequireSameFile() const {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        throw PartitionError(errno == ENOENT
                                 ? "is no longer there: it was moved or removed since it was read"
                                 : "cannot be looked up again: " + ErrnoReason(errno));
    }
    if (IdentityOf(status) != identity) {
        throw PartitionError("now names another file than the one read: it was moved or "
                             "replaced since");
    }
}

// An image file has no sector size to ask for and gives nothing, as does a device whose ioctl
// fails.
std::optional<std::uint32_t> FileSource::LogicalSectorSize() const {
    int sectorSize = 0;
    if (!blockDevice || ::ioctl(descriptor, BLKSSZGET, &sectorSize) != 0 || sectorSize <= 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(sectorSize);
}

std::optional<DiskGeometry> FileSource::ReportedGeometry() const {
    hd_geometry geometry{};
    // A geometry with 0 heads or 0 sectors per track cannot address anything, so it counts as none
    // reported.
    if (!blockDevice || ::ioctl(descriptor, HDIO_GETGEO, &geometry) != 0 || geometry.heads == 0 ||
        geometry.sectors == 0) {
        return std::nullopt;
    }
    return DiskGeometry{geometry.heads, geometry.sectors};
}

} // namespace vexmar
