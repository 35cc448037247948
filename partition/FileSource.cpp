/*
 * Opens image files and block devices and moves bytes to and from them with POSIX calls, turning
 * failed calls into PartitionError. Open checks what the path names, opens it and hands the
 * descriptor to a FileSource, which keeps it, with the size taken at that moment, until the
 * destructor closes it. Reads and writes pass explicit offsets, so they share no file position.
 * SaveNewFile works on a descriptor of its own because it must create its file, while
 * ReadSmallFile goes through Open.
 */
#include "FileSource.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/hdreg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace vexmar {
namespace {

std::string ErrnoReason(int error) {
    switch (error) {
    case ENOENT:
        return "no such file";
    case EACCES:
    case EPERM:
        return "permission denied (run as root, or work on an image of the disk)";
    case EBUSY:
        return "the device is in use (mounted, or opened by another program)";
    case EISDIR:
        return "is a directory";
    default:
        return std::strerror(error);
    }
}

[[noreturn]] void ThrowErrno(int error) {
    throw PartitionError(ErrnoReason(error));
}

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

// Owns a descriptor until Release, so that a throw between opening and handing over still closes
// it. A negative value, from a failed open or after Release, is not closed. Copying is barred
// because two owners would close the same number twice.
class Descriptor {
public:
    explicit Descriptor(int opened)
        : fd(opened) {}
    ~Descriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd; }
    int Release() { return std::exchange(fd, -1); }

private:
    int fd;
};

} // namespace

std::unique_ptr<FileSource> FileSource::Open(const std::string& path, Access access) {
    struct stat status {};
    // The path is checked by name first, so that a FIFO or a directory is refused without being
    // opened.
    if (::stat(path.c_str(), &status) != 0) {
        ThrowErrno(errno);
    }
    RequireImageOrDevice(status);
    // O_NONBLOCK keeps the open from waiting if a FIFO has taken the name since stat, and O_NOCTTY
    // keeps a terminal from becoming the controlling one.
    int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (access == Access::ReadWrite) {
        // Without O_CREAT, O_EXCL has a defined meaning on Linux for block devices alone, so an
        // image is opened without it.
        flags |= O_RDWR | (S_ISBLK(status.st_mode) ? O_EXCL : 0);
    } else {
        flags |= O_RDONLY;
    }
    Descriptor opened(::open(path.c_str(), flags));
    if (opened.Get() < 0) {
        ThrowErrno(errno);
    }
    // The name may have changed between stat and open.
    if (::fstat(opened.Get(), &status) != 0) {
        ThrowErrno(errno);
    }
    // This check is of the opened file itself, which a rename can no longer swap. The size and the
    // device flag below come from the same fstat.
    RequireImageOrDevice(status);
    if (::fcntl(opened.Get(), F_SETFL, 0) != 0) { // blocking again: it is a file or a disk
        ThrowErrno(errno);
    }
    const bool blockDevice = S_ISBLK(status.st_mode);
    std::uint64_t size = static_cast<std::uint64_t>(status.st_size);
    // A block device has no useful st_size, so the kernel is asked for its length in bytes.
    if (blockDevice && ::ioctl(opened.Get(), BLKGETSIZE64, &size) != 0) {
        ThrowErrno(errno);
    }
    return std::unique_ptr<FileSource>(new FileSource(opened.Release(), size, blockDevice));
}

FileSource::~FileSource() {
    ::close(descriptor);
}

void FileSource::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
    std::size_t done = 0;
    // pread may return fewer bytes than asked, so the loop goes on from where it stopped: 4096
    // wanted and 1024 got leaves 3072 to read at offset + 1024. A signal only repeats the call. On
    // a throw, out may be partly filled.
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
        // Zero bytes means the end of the file, and retrying would loop forever.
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
        // A write that takes nothing sets no errno, so it is reported as a full medium. Bytes
        // written before the failure stay written.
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

std::optional<std::uint32_t> FileSource::LogicalSectorSize() const {
    int sectorSize = 0;
    // The flag is tested first, so an image is never sent a device ioctl.
    if (!blockDevice || ::ioctl(descriptor, BLKSSZGET, &sectorSize) != 0 || sectorSize <= 0) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(sectorSize);
}

std::optional<DiskGeometry> FileSource::ReportedGeometry() const {
    hd_geometry geometry{};
    if (!blockDevice || ::ioctl(descriptor, HDIO_GETGEO, &geometry) != 0 || geometry.heads == 0 ||
        geometry.sectors == 0) {
        return std::nullopt;
    }
    return DiskGeometry{geometry.heads, geometry.sectors};
}

void SaveNewFile(const std::string& path, std::string_view contents) {
    // O_EXCL makes the check for an existing file and the creation one step, and mode 0600 keeps
    // the copied contents to their owner. The failures just below are thrown outside the try, so a
    // file that was there before is not unlinked.
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (file.Get() < 0) {
        if (errno == EEXIST) {
            throw PartitionError("exists already; a backup is never overwritten");
        }
        if (errno == EACCES || errno == EPERM) {
            throw PartitionError("cannot be created: permission denied (name another with "
                                 "--backup)");
        }
        ThrowErrno(errno);
    }
    try {
        std::size_t done = 0;
        while (done < contents.size()) {
            const ssize_t put = ::write(file.Get(), contents.data() + done, contents.size() - done);
            if (put < 0 && errno == EINTR) {
                continue;
            }
            if (put <= 0) {
                ThrowErrno(put < 0 ? errno : ENOSPC);
            }
            done += static_cast<std::size_t>(put);
        }
        // Release comes before close because Linux frees the number even when close fails, and a
        // second close could hit another file. If fsync fails, close is skipped here and the
        // destructor does it.
        if (::fsync(file.Get()) != 0 || ::close(file.Release()) != 0) {
            ThrowErrno(errno);
        }
        // The file's name must last as long as its contents.
        const std::size_t slash = path.find_last_of('/');
        // "a/b.bak" gives "a/", "/b.bak" gives "/", and a bare "b.bak" gives the current
        // directory.
        const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
        const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (directory.Get() < 0 || ::fsync(directory.Get()) != 0) {
            ThrowErrno(errno);
        }
    } catch (const PartitionError&) {
        // A part of a backup is no backup; the file is this call's own, made with O_EXCL.
        ::unlink(path.c_str());
        throw;
    }
}

std::string ReadSmallFile(const std::string& path, std::size_t limit) {
    const std::unique_ptr<FileSource> file = FileSource::Open(path, Access::ReadOnly);
    // The size is tested before the contents are read, so that a huge file is not loaded; exactly
    // limit bytes still pass.
    if (file->Size() > limit) {
        throw PartitionError("is larger than " + std::to_string(limit) + " bytes");
    }
    const Bytes bytes = ReadBytes(*file, 0, static_cast<std::size_t>(file->Size()));
    return std::string(bytes.begin(), bytes.end());
}

} // namespace vexmar
