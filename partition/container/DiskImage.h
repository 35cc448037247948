#pragma once
// The door the programs open a disk image or a disk by: a path opened through FileSource and
// recognised by content (see Container.h), as a ByteSource over the virtual disk. A block device
// is always a raw disk; so is any file that holds no container this library knows, and those
// behave exactly as the FileSource under them.
//
// Opened for writing, a container that must not be written at all (see Container.h) is
// refused at once with WriteRefused, before anything is read for a plan or saved as a backup.
// Sync and RequireSameFile reach every file the image is made of (a VMDK descriptor and its
// extent files).

#include "Container.h"
#include "FileSource.h"

namespace vexmar {

class DiskImage final : public ByteSource {
public:
    static std::unique_ptr<DiskImage> Open(const std::string& path, Access access);

    ContainerKind Kind() const { return container.kind; }
    std::string_view KindName() const { return ContainerName(container.kind); }
    const std::vector<ContainerGeometry>& StoredGeometries() const { return container.geometries; }

    // The facts of the file opened by its path, as FileSource gives them.
    bool IsBlockDevice() const { return file->IsBlockDevice(); }
    std::optional<std::uint32_t> LogicalSectorSize() const { return file->LogicalSectorSize(); }
    std::optional<DiskGeometry> ReportedGeometry() const { return file->ReportedGeometry(); }

    // Why the image cannot take a write of length bytes at offset of its virtual disk (a sector
    // of a dynamic image that no block holds yet); nothing when it can. A raw disk takes any.
    std::optional<std::string> WhyNotWritable(std::uint64_t offset, std::uint64_t length) const;

    std::uint64_t Size() const override;
    void Read(std::uint64_t offset, std::span<std::uint8_t> out) override;
    void Write(std::uint64_t offset, std::span<const std::uint8_t> bytes) override;
    void Sync() override;
    void RequireSameFile() const override;

private:
    DiskImage(std::unique_ptr<FileSource> opened, Container recognised)
        : file(std::move(opened))
        , container(std::move(recognised)) {}
    ByteSource& Disk() const;

    std::unique_ptr<FileSource> file;
    Container container;
};

} // namespace vexmar
