#pragma once
// A virtual disk whose bytes lie in pieces of files, or nowhere: the part every container's
// disk shares. Reads give zeros where no file holds the bytes; a write is first checked piece by
// piece and refused whole, before any byte is written, if a piece lies nowhere.

#include "ByteSource.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vexmar {

class MappedDisk : public ByteSource {
public:
    std::uint64_t Size() const final { return virtualSize; }
    void Read(std::uint64_t offset, std::span<std::uint8_t> out) final;
    void Write(std::uint64_t offset, std::span<const std::uint8_t> bytes) final;
    void Sync() final;
    void RequireSameFile() const final;

    // Why a write of length bytes at offset would be refused, with the first sector there that
    // the image does not hold; nothing when the image holds them all.
    std::optional<std::string> Unheld(std::uint64_t offset, std::uint64_t length);

    // Where the virtual bytes from some offset on lie: length bytes at fileOffset of file, or,
    // with no file, nowhere (they read as zeros).
    struct Piece {
        ByteSource* file;
        std::uint64_t fileOffset;
        std::uint64_t length;
    };

    // The piece at offset (below Size()), at least one byte long, reaching at most to where
    // its mapping changes.
    virtual Piece Locate(std::uint64_t offset) = 0;
    // Why the image holds no byte at offset, where Locate gives no file: the unit of the format
    // that is missing there ("block 3 is not allocated").
    virtual std::string WhyNotHeld(std::uint64_t offset) = 0;

protected:
    explicit MappedDisk(std::uint64_t size)
        : virtualSize(size) {}
    // A file the disk reads from that nothing else owns (a VMDK extent), synced and checked
    // with the disk.
    ByteSource& Own(std::unique_ptr<ByteSource> file);

private:
    void RequireWithin(std::uint64_t offset, std::uint64_t length) const;

    std::uint64_t virtualSize;
    std::vector<std::unique_ptr<ByteSource>> ownedFiles;
};

} // namespace vexmar
