#pragma once
// A byte source over an image file or a block device, through POSIX calls. Opening never
// blocks (a FIFO is refused, not waited on) and refuses anything but a regular file or a block
// device.
//
// Opened for writing, the source is the one door to the target for the whole run:
// - a block device is opened exclusively (O_EXCL), so that one in use or mounted is refused,
//   and one that is read-only (BLKROGET) is refused before anything is read;
// - an image file that a loop device is attached to is refused as in use, naming the device;
// - an exclusive advisory lock (flock) is taken at once and held until the source is closed, so
//   that partitioning tools that honour it (sfdisk, fdisk, udev's probing) keep off from the
//   first read to the last write. A lock another program holds is waited for kLockPatience at
//   most, then writing is refused: a tool left open on the disk must not make this one hang;
// - RequireSameFile compares the device and inode of the path with those of the open file.
// Reading only takes no lock. A refusal to write throws WriteRefused.

#include "ByteSource.h"
#include "Chs.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace vexmar {

enum class Access { ReadOnly, ReadWrite };

inline constexpr std::chrono::milliseconds kLockPatience{2000};

class FileSource final : public ByteSource {
public:
    static std::unique_ptr<FileSource> Open(const std::string& path, Access access);
    ~FileSource() override;
    FileSource(const FileSource&) = delete;
    FileSource& operator=(const FileSource&) = delete;

    std::uint64_t Size() const override { return size; }
    void Read(std::uint64_t offset, std::span<std::uint8_t> out) override;
    void Write(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    void Sync() override;
    void RequireSameFile() const override;

    bool IsBlockDevice() const { return blockDevice; }
    // What a block device reports; nothing for an image.
    std::optional<std::uint32_t> LogicalSectorSize() const;
    std::optional<DiskGeometry> ReportedGeometry() const;

    // Where the open file lives, to tell it from another one under the same name.
    struct Identity {
        std::uint64_t device;
        std::uint64_t inode;
        friend bool operator==(const Identity&, const Identity&) = default;
    };

private:
    FileSource(int openDescriptor, std::string openedPath, Identity openedIdentity,
               std::uint64_t sizeInBytes, bool isBlockDevice)
        : descriptor(openDescriptor)
        , path(std::move(openedPath))
        , identity(openedIdentity)
        , size(sizeInBytes)
        , blockDevice(isBlockDevice) {}

    int descriptor;
    std::string path;
    Identity identity;
    std::uint64_t size;
    bool blockDevice;
};

} // namespace vexmar
