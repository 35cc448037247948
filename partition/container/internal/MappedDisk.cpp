/*
 * Turns a range of the virtual disk into runs of file bytes by asking the derived class's Locate
 * again wherever the last piece ended. The range is checked against the disk's size before the
 * first such question. The loops advance only because each piece is at least one byte long.
 */
#include "MappedDisk.h"

#include <algorithm>

namespace vexmar {

void MappedDisk::RequireWithin(std::uint64_t offset, std::uint64_t length) const {
    // Subtracting avoids a sum that could overflow, and the first test keeps the subtraction from
    // wrapping. On a disk of 1000 bytes, 200 bytes at 900 fail because only 100 remain.
    if (offset > virtualSize || length > virtualSize - offset) {
        throw PartitionError("ends at byte " + std::to_string(virtualSize) +
                             " of its virtual disk, before the sector being read or written");
    }
}

void MappedDisk::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
    RequireWithin(offset, out.size());
    std::size_t done = 0;
    while (done < out.size()) {
        const Piece piece = Locate(offset + done);
        // Cuts the piece to what is still wanted: a 1000-byte read over a 600-byte piece takes
        // 600, then 400 from the next.
        const auto length =
            static_cast<std::size_t>(std::min<std::uint64_t>(piece.length, out.size() - done));
        const std::span<std::uint8_t> part = out.subspan(done, length);
        if (piece.file != nullptr) {
            piece.file->Read(piece.fileOffset, part);
        } else {
            // The caller's buffer may hold old bytes, so the zeros have to be written out.
            std::fill(part.begin(), part.end(), std::uint8_t{0});
        }
        done += length;
    }
}

// A range past the disk's end throws instead of giving a reason; an empty range within it gives
// none.
std::optional<std::string> MappedDisk::Unheld(std::uint64_t offset, std::uint64_t length) {
    RequireWithin(offset, length);
    std::uint64_t covered = 0;
    while (covered < length) {
        const std::uint64_t at = offset + covered;
        const Piece piece = Locate(at);
        if (piece.file == nullptr) {
            return "would write sector " + std::to_string(at / 512) +
                   " of the virtual disk, which the image does not hold (" + WhyNotHeld(at) +
                   "): that needs a new block in the container, which is not made here";
        }
        covered += std::min<std::uint64_t>(piece.length, length - covered);
    }
    return std::nullopt;
}

void MappedDisk::Write(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    if (const std::optional<std::string> refusal = Unheld(offset, bytes.size())) {
        throw WriteRefused(*refusal + "; nothing written");
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const Piece piece = Locate(offset + done);
        const auto length =
            static_cast<std::size_t>(std::min<std::uint64_t>(piece.length, bytes.size() - done));
        // The file cannot be null here as long as Locate answers as it did during the check above.
        piece.file->Write(piece.fileOffset, bytes.subspan(done, length));
        done += length;
    }
}

void MappedDisk::Sync() {
    for (const auto& file : ownedFiles) {
        file->Sync();
    }
}

void MappedDisk::RequireSameFile() const {
    for (const auto& file : ownedFiles) {
        file->RequireSameFile();
    }
}

// The reference stays valid as the list grows, because only the owning pointers move.
ByteSource& MappedDisk::Own(std::unique_ptr<ByteSource> file) {
    ownedFiles.push_back(std::move(file));
    return *ownedFiles.back();
}

} // namespace vexmar
