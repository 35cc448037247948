/*
 * Opens a path, has its content recognised, and then passes reads, writes and size questions to
 * the container's virtual disk or, where there is none, to the file itself. The virtual disk
 * refers to the opened file, so one object keeps both.
 */
#include "DiskImage.h"

#include "MappedDisk.h"

namespace vexmar {
namespace {

// An extent named relative to the descriptor lies in the descriptor's folder.
std::string ExtentPath(const std::string& descriptorPath, const std::string& name) {
    // For a descriptor /vm/a.vmdk, the name b.vmdk gives /vm/b.vmdk. The name must not be empty,
    // since its first character is read.
    const std::size_t slash = descriptorPath.rfind('/');
    if (name.front() == '/' || slash == std::string::npos) {
        return name;
    }
    return descriptorPath.substr(0, slash + 1) + name;
}

} // namespace

std::unique_ptr<DiskImage> DiskImage::Open(const std::string& path, Access access) {
    std::unique_ptr<FileSource> file = FileSource::Open(path, access);
    // The device's content is not examined; the empty container makes Disk() fall back to the
    // file.
    if (file->IsBlockDevice()) {
        return std::unique_ptr<DiskImage>(new DiskImage(std::move(file), {}));
    }
    // Borrows path and access by reference, so it can be used only until Open returns.
    const ExtentOpener openExtent = [&](const std::string& name) -> std::unique_ptr<ByteSource> {
        try {
            return FileSource::Open(ExtentPath(path, name), access);
        } catch (const WriteRefused& refused) {
            throw WriteRefused("is a VMDK whose extent file '" + name + "' " + refused.what());
        } catch (const PartitionError& error) {
            throw PartitionError("is a VMDK whose extent file '" + name +
                                 "' cannot be opened: " + error.what());
        }
    };
    Container container = ReadContainer(*file, openExtent);
    // Opened for reading, the same image is let through.
    if (access == Access::ReadWrite && container.writeRefusal) {
        throw WriteRefused(*container.writeRefusal + "; nothing written");
    }
    // Moving the pointer leaves the FileSource where it is, so the disk's reference to it stays
    // valid.
    return std::unique_ptr<DiskImage>(new DiskImage(std::move(file), std::move(container)));
}

ByteSource& DiskImage::Disk() const {
    return container.disk ? *container.disk : *file;
}

std::optional<std::string> DiskImage::WhyNotWritable(std::uint64_t offset,
                                                     std::uint64_t length) const {
    // A raw disk has a null pointer here, and the cast of null gives null, hence no objection.
    auto* mapped = dynamic_cast<MappedDisk*>(container.disk.get());
    return mapped != nullptr ? mapped->Unheld(offset, length) : std::nullopt;
}

std::uint64_t DiskImage::Size() const {
    return Disk().Size();
}

void DiskImage::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
    Disk().Read(offset, out);
}

void DiskImage::Write(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    Disk().Write(offset, bytes);
}

// A mapped disk syncs only the files it owns, such as extents, so the opened file needs its own
// call.
void DiskImage::Sync() {
    if (container.disk) {
        container.disk->Sync();
    }
    file->Sync();
}

void DiskImage::RequireSameFile() const {
    file->RequireSameFile();
    if (container.disk) {
        container.disk->RequireSameFile();
    }
}

} // namespace vexmar
