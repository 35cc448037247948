#pragma once
// A byte source over an image file or a block device, through POSIX calls. Opening never
// blocks (a FIFO is refused, not waited on) and refuses anything but a regular file or a block
// device. A block device opened for writing is opened exclusively (O_EXCL), so that one in use
// or mounted is refused.

#include "ByteSource.h"
#include "Chs.h"

#include <memory>
#include <optional>
#include <string>

namespace vexmar {

enum class Access { ReadOnly, ReadWrite };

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

    bool IsBlockDevice() const { return blockDevice; }
    // What a block device reports; nothing for an image.
    std::optional<std::uint32_t> LogicalSectorSize() const;
    std::optional<DiskGeometry> ReportedGeometry() const;

private:
    FileSource(int openDescriptor, std::uint64_t sizeInBytes, bool isBlockDevice)
        : descriptor(openDescriptor)
        , size(sizeInBytes)
        , blockDevice(isBlockDevice) {}

    int descriptor;
    std::uint64_t size;
    bool blockDevice;
};

// Creates path with contents, failing if it exists already, and syncs it to the medium.
void SaveNewFile(const std::string& path, std::string_view contents);
// At most limit bytes of a regular file; more is an error.
std::string ReadSmallFile(const std::string& path, std::size_t limit);

} // namespace vexmar
