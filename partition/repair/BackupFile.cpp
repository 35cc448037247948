/*
 * Saves a backup under a name that was free, loads one, and removes one. Saving claims the name
 * first, streams the text out through a 1 MiB buffer, syncs the file and then its folder, and last
 * opens the name afresh to compare what it reads with the backup in memory. A PartitionError after
 * the name is claimed makes it unlink the file and comes out as a BackupFileError carrying that
 * name.
 */
#include "BackupFile.h"

#include "BackupFormat.h"
#include "Posix.h"

#include <cerrno>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vexmar {
namespace {

using posix::Descriptor;
using posix::ThrowErrno;

// Numbered names beyond this are a folder filling up, not one second's runs.
constexpr int kNumberedNames = 1000;
constexpr std::size_t kWriteBuffer = 1 << 20;

// A dot starts the extension only in the last part of the path: with number 2, "/a/x.backup"
// becomes "/a/x-2.backup", but "/a.b/disk" becomes "/a.b/disk-2".
std::string Numbered(const std::string& path, int number) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    const std::size_t stemEnd =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path.size() : dot;
    return path.substr(0, stemEnd) + "-" + std::to_string(number) + path.substr(stemEnd);
}

// A new file, or -1 where the name is taken.
int CreateNew(const std::string& path) {
    // O_EXCL makes the test for the name and the creation one step, so two runs at once cannot
    // both get it. Mode 0600 leaves the file, which holds raw sectors, to its owner.
    const int created = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (created < 0 && errno == EEXIST) {
        return -1;
    }
    if (created < 0 && (errno == EACCES || errno == EPERM)) {
        throw BackupFileError(path,
                              "cannot be created: permission denied (name another with --backup)");
    }
    if (created < 0) {
        throw BackupFileError(path, posix::ErrnoReason(errno));
    }
    return created;
}

void WriteAll(int file, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(file, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) {
            continue;
        }
        // A write that takes nothing would repeat this loop forever, so it counts as a full disk.
        if (put <= 0) {
            ThrowErrno(put < 0 ? errno : ENOSPC);
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
}

void WriteAndSync(int file, const std::string& path, const Backup& backup) {
    std::string pending;
    pending.reserve(kWriteBuffer);
    WriteBackup(backup, [&](std::string_view line) {
        pending += line;
        if (pending.size() >= kWriteBuffer) {
            WriteAll(file, pending);
            pending.clear();
        }
    });
    // Whatever is left below the buffer size goes out here, the checksum line included; it must
    // come before the fsync.
    WriteAll(file, pending);
    if (::fsync(file) != 0) {
        ThrowErrno(errno);
    }
    // The file's name must last as long as its contents.
    const std::size_t slash = path.find_last_of('/');
    // The slash is kept, so that a file directly under the root gives "/" and not an empty name.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.Get() < 0 || ::fsync(directory.Get()) != 0) {
        ThrowErrno(errno);
    }
}

// The source holds only the descriptor's number, so the Descriptor must outlive the reader. Zero
// from read is the end of the file, which is also what BackupReader takes as its end.
BackupReader::TextSource ReadFrom(int file) {
    return [file](std::span<char> out) {
        for (;;) {
            const ssize_t got = ::read(file, out.data(), out.size());
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                ThrowErrno(errno);
            }
            return static_cast<std::size_t>(got);
        }
    };
}

struct stat StatusOf(int file) {
    struct stat status {};
    if (::fstat(file, &status) != 0) {
        ThrowErrno(errno);
    }
    return status;
}

// Through its name, as a restore will read it.
void RequireReadsBack(const std::string& path, const struct stat& written, const Backup& backup) {
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.Get() < 0) {
        ThrowErrno(errno);
    }
    const struct stat reading = StatusOf(file.Get());
    if (reading.st_dev != written.st_dev || reading.st_ino != written.st_ino) {
        throw PartitionError("names another file than the one just written");
    }
    BackupReader reader(ReadFrom(file.Get()));
    bool same =
        reader.TargetSize() == backup.targetSize && reader.SectorSize() == backup.sectorSize;
    std::size_t next = 0;
    // The loop goes on after a mismatch, so damage further along still throws with its own reason.
    // Counting every record catches both a short and a long file: a third record against a backup
    // of two fails the bound before the index is used.
    while (std::optional<SectorRecord> record = reader.Next()) {
        same = same && next < backup.sectors.size() && *record == backup.sectors[next];
        ++next;
    }
    if (!same || next != backup.sectors.size()) {
        throw PartitionError("reads back different from what was saved");
    }
}

// lstat does not follow links, so a dangling link counts as taken, just as O_EXCL would refuse it.
// Errors other than ENOENT count as taken too, since they do not show the name to be free.
bool NamesAFile(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 || errno != ENOENT;
}

} // namespace

std::string DefaultBackupPath(const std::string& target, const std::string& folder) {
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // name.
    const std::string base = target.substr(target.find_last_of('/') + 1);
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[20];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
    const std::string name = "vexmar-inspect-" + base + "-" + stamp + ".backup";
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Nothing is reserved here: the name can be taken before it is used, and CreateNew has the last
// word.
std::string FreeBackupPath(const std::string& path) {
    if (!NamesAFile(path)) {
        return path;
    }
    for (int number = 2; number <= kNumberedNames; ++number) {
        if (const std::string name = Numbered(path, number); !NamesAFile(name)) {
            return name;
        }
    }
    return path; // taken too: saving under it is refused
}

std::string SaveBackupFile(const std::string& path, const Backup& backup, TakenName taken) {
    std::string name = path;
    int created = CreateNew(name);
    // Under Refuse this loop never runs and a taken name reaches the throw below. Under NextFree
    // it tries 2 to 1000, which is 999 names, hence the subtraction in the message.
    for (int number = 2; created < 0 && taken == TakenName::NextFree; ++number) {
        if (number > kNumberedNames) {
            throw BackupFileError(path, "and " + std::to_string(kNumberedNames - 1) +
                                            " numbered names after it exist already");
        }
        name = Numbered(path, number);
        created = CreateNew(name);
    }
    if (created < 0) {
        throw BackupFileError(path, "exists already; a backup is never overwritten");
    }
    const Descriptor file(created);
    try {
        WriteAndSync(file.Get(), name, backup);
        RequireReadsBack(name, StatusOf(file.Get()), backup);
    } catch (const PartitionError& failure) {
        // A part of a backup is no backup. The file is this call's own, made with O_EXCL, if
        // its name still leads to it.
        struct stat named {};
        const struct stat written = StatusOf(file.Get());
        if (::stat(name.c_str(), &named) == 0 && named.st_dev == written.st_dev &&
            named.st_ino == written.st_ino) {
            ::unlink(name.c_str());
        }
        throw BackupFileError(name, failure.what());
    }
    return name;
}

Backup LoadBackupFile(const std::string& path) {
    // O_NONBLOCK keeps the open from waiting on a pipe that has no writer; the type check on the
    // open descriptor then refuses it.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Get() < 0) {
        ThrowErrno(errno);
    }
    const struct stat status = StatusOf(file.Get());
    if (S_ISDIR(status.st_mode)) {
        throw PartitionError("is a directory");
    }
    if (!S_ISREG(status.st_mode)) {
        throw PartitionError("is not a file, so not a backup");
    }
    BackupReader reader(ReadFrom(file.Get()));
    return ReadBackup(reader);
}

void RemoveBackupFile(const std::string& path) {
    // A file that is gone already counts as removed.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        ThrowErrno(errno);
    }
}

} // namespace vexmar
