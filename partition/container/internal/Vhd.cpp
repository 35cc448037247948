/*
 * Turns a fixed or dynamic VHD into a Container. ReadVhd starts from the footer at the end of the
 * file and checks its checksum and version before using its other fields. A fixed disk is then the
 * file's first bytes, while ReadDynamic follows the footer to the dynamic header, from there to
 * the block table, and checks that all these parts and the blocks lie apart. Sector bitmaps are
 * left until Locate first needs them. Both disks keep a reference to the file, which must outlive
 * them.
 */
#include "Vhd.h"

#include "BigEndian.h"
#include "MappedDisk.h"
#include "Metadata.h"

#include <algorithm>
#include <unordered_map>

namespace vexmar {
namespace {

constexpr std::string_view kFooterCookie = "conectix";
constexpr std::string_view kHeaderCookie = "cxsparse";
constexpr std::uint64_t kHeaderSize = 1024;
constexpr std::uint32_t kVersion = 0x00010000;
constexpr std::uint32_t kUnusedBlock = 0xFFFFFFFF;
constexpr std::uint64_t kSector = 512;
constexpr std::uint64_t kLongestRun = 64 * 1024;

enum DiskType : std::uint32_t { kFixed = 2, kDynamic = 3, kDifferencing = 4 };

// The ones' complement of the sum of every byte but the checksum's own four.
std::uint32_t Checksum(std::span<const std::uint8_t> bytes, std::size_t checksumAt) {
    // Bytes are added one by one, so even 1024 bytes of 255 make only 261120 and the sum cannot
    // wrap. Bytes that are all zero give 0xFFFFFFFF, so a zeroed structure does not pass with a
    // zero checksum.
    std::uint32_t sum = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i < checksumAt || i >= checksumAt + 4) {
            sum += bytes[i];
        }
    }
    return ~sum;
}

// Call this before using other fields of the structure: a size or an offset from damaged bytes
// would only lead to a misleading reason later.
void RequireChecksum(std::span<const std::uint8_t> bytes, std::size_t checksumAt,
                     const std::string& what) {
    if (GetBigEndian(bytes, checksumAt, 4) != Checksum(bytes, checksumAt)) {
        throw PartitionError("is a damaged VHD: the checksum of its " + what +
                             " is wrong, so none of its fields can be believed");
    }
}

// The whole number must match, minor part included: 0x00010001 is refused as version 1.1.
void RequireVersion(std::span<const std::uint8_t> bytes, std::size_t at, const std::string& what) {
    const std::uint64_t version = GetBigEndian(bytes, at, 4);
    if (version != kVersion) {
        throw PartitionError("is a VHD whose " + what + " has version " +
                             std::to_string(version >> 16U) + "." +
                             std::to_string(version & 0xFFFFU) + ", which is not read here");
    }
}

// The sectors of one block: bitmap bit set, the sector is held.
class VhdDynamicDisk final : public MappedDisk {
public:
    VhdDynamicDisk(ByteSource& imageFile, std::uint64_t size, std::vector<std::uint32_t> table,
                   std::uint64_t bytesPerBlock)
        : MappedDisk(size)
        , file(imageFile)
        , blocks(std::move(table))
        , blockSize(bytesPerBlock)
        , bitmapSize((bytesPerBlock / kSector / 8 + kSector - 1) / kSector * kSector) {}

    // A block is looked up in two stages: the table tells whether it exists in the file, then its
    // bitmap tells which of its sectors are held. A piece covers sectors of one kind only, within
    // one block.
    Piece Locate(std::uint64_t offset) override {
        const auto block = static_cast<std::size_t>(offset / blockSize);
        const std::uint64_t within = offset % blockSize;
        std::uint64_t limit = std::min(blockSize - within, Size() - offset);
        if (blocks[block] == kUnusedBlock) {
            return {nullptr, 0, limit};
        }
        // A run of like bits is followed only as far as a read of a few sectors needs; a longer
        // read takes more pieces.
        limit = std::min(limit, kLongestRun);
        // Reached only for a block that the table places in the file; BitmapOf would otherwise
        // take the unused mark for a sector number.
        const Bytes& bitmap = BitmapOf(block);
        const bool held = IsHeld(bitmap, within / kSector);
        // The first step goes only to the next sector boundary: from byte 700 of the block it is
        // 324 bytes, up to 1024. After that whole sectors are added.
        std::uint64_t length = kSector - within % kSector;
        // The length is tested first, so that the bit looked at belongs to a sector inside the
        // limit.
        while (length < limit && IsHeld(bitmap, (within + length) / kSector) == held) {
            length += kSector;
        }
        // Whole steps can pass the limit when the start is not on a sector boundary: 324 + 128 *
        // 512 = 65860 is cut back to 65536.
        length = std::min(length, limit);
        // A table entry is the sector where the block's bitmap begins, and the data follows the
        // bitmap. Entry 8 with a 512-byte bitmap puts byte 700 of the block at 4096 + 512 + 700 =
        // 5308.
        const std::uint64_t data = std::uint64_t{blocks[block]} * kSector + bitmapSize + within;
        return {held ? &file : nullptr, data, length};
    }

    // Meant for an offset that Locate found not held. If the table has the block, the bitmap is
    // the only reason left.
    std::string WhyNotHeld(std::uint64_t offset) override {
        const auto block = static_cast<std::size_t>(offset / blockSize);
        if (blocks[block] == kUnusedBlock) {
            return "block " + std::to_string(block) + " of the VHD's block table is not allocated";
        }
        return "the sector bitmap of the VHD's block " + std::to_string(block) + " marks it unused";
    }

    std::uint64_t BitmapSize() const { return bitmapSize; }

private:
    // The highest bit of a byte is its first sector: sector 10 is tested in byte 1 with the mask
    // 0x20.
    static bool IsHeld(const Bytes& bitmap, std::uint64_t sector) {
        return (bitmap[static_cast<std::size_t>(sector / 8)] & (0x80U >> (sector % 8))) != 0;
    }

    // Reads a bitmap once and keeps it for the life of the disk, so a later change to the bitmap
    // in the file is not seen here. The reference stays valid when more bitmaps are added, since
    // an unordered_map does not move its elements.
    const Bytes& BitmapOf(std::size_t block) {
        auto found = bitmaps.find(block);
        if (found == bitmaps.end()) {
            found = bitmaps
                        .emplace(block, ReadBytes(file, std::uint64_t{blocks[block]} * kSector,
                                                  static_cast<std::size_t>(bitmapSize)))
                        .first;
        }
        return found->second;
    }

    ByteSource& file;
    std::vector<std::uint32_t> blocks;
    std::uint64_t blockSize;
    // The bytes of bitmap before each block's data, rounded up to whole sectors. A 2 MiB block has
    // 4096 sectors, whose bits fill 512 bytes, exactly one sector.
    std::uint64_t bitmapSize;
    std::unordered_map<std::size_t, Bytes> bitmaps;
};

// The virtual disk is the file's first bytes, before the footer.
class VhdFixedDisk final : public MappedDisk {
public:
    VhdFixedDisk(ByteSource& imageFile, std::uint64_t size)
        : MappedDisk(size)
        , file(imageFile) {}
    // The rest of the disk is one piece; ReadVhd has checked that the file holds all of it before
    // the footer.
    Piece Locate(std::uint64_t offset) override { return {&file, offset, Size() - offset}; }
    std::string WhyNotHeld(std::uint64_t) override { return {}; } // a fixed VHD holds all

private:
    ByteSource& file;
};

// Expects a footer whose checksum and version have been checked, and a file at least as long as a
// footer, or footerAt would wrap around.
std::unique_ptr<MappedDisk> ReadDynamic(ByteSource& file, std::span<const std::uint8_t> footer,
                                        std::uint64_t size) {
    const std::uint64_t footerAt = file.Size() - kVhdFooterSize;
    const std::uint64_t headerAt = GetBigEndian(footer, 16, 8);
    // A position below 512 would fall in the footer's copy at the start of the file.
    if (headerAt < kVhdFooterSize || headerAt > footerAt) {
        throw PartitionError("is a damaged VHD: its footer places the dynamic header at byte " +
                             std::to_string(headerAt) + ", outside the file");
    }
    const Bytes header = ReadRegion(file, {headerAt, kHeaderSize, "dynamic header"});
    if (!StartsWith(header, kHeaderCookie)) {
        throw PartitionError("is a damaged VHD: its footer places the dynamic header at byte " +
                             std::to_string(headerAt) + ", where there is none");
    }
    // The cookie is tested first, so that a wrong position and a damaged header give different
    // reasons. Only after the checksum and the version are the table's fields read.
    RequireChecksum(header, 36, "dynamic header");
    RequireVersion(header, 24, "dynamic header");
    const std::uint64_t tableAt = GetBigEndian(header, 16, 8);
    const std::uint64_t entries = GetBigEndian(header, 28, 4);
    const std::uint64_t blockSize = GetBigEndian(header, 32, 4);
    if (!IsPowerOfTwo(blockSize) || blockSize < kSector || blockSize > (1U << 28U)) {
        throw PartitionError("is a damaged VHD: its blocks are " + std::to_string(blockSize) +
                             " bytes, not a power of two from 512 bytes to 256 MiB");
    }
    // Rounded up to whole blocks: a disk of 5 MiB with 2 MiB blocks needs 3 entries. Spare entries
    // are accepted.
    if (entries < (size + blockSize - 1) / blockSize) {
        throw PartitionError("is a damaged VHD: its block table of " + std::to_string(entries) +
                             " blocks does not cover its virtual disk of " + std::to_string(size) +
                             " bytes");
    }
    // The footer and its copy are listed too, so that no block can lie over them. The block table
    // must stay at index 2, where the read below takes it from.
    std::vector<Region> regions{{0, kVhdFooterSize, "copy of the footer"},
                                {headerAt, kHeaderSize, "dynamic header"},
                                {tableAt, entries * 4, "block table"},
                                {footerAt, kVhdFooterSize, "footer"}};
    const Bytes table = ReadRegion(file, regions[2]);
    std::vector<std::uint32_t> blocks(static_cast<std::size_t>(entries));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i] = static_cast<std::uint32_t>(GetBigEndian(table, 4 * i, 4));
    }
    auto disk = std::make_unique<VhdDynamicDisk>(file, size, blocks, blockSize);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i] != kUnusedBlock) {
            // The region holds the bitmap together with the data, because the table entry points
            // at the bitmap.
            regions.push_back({std::uint64_t{blocks[i]} * kSector, disk->BitmapSize() + blockSize,
                               "block " + std::to_string(i)});
        }
    }
    RequireApart(std::move(regions), file.Size());
    return disk;
}

} // namespace

// Compares the cookie alone; ReadVhd checks the rest. The size is tested first, as the subtraction
// would wrap around in a shorter file.
bool EndsInVhdFooter(ByteSource& file) {
    return file.Size() >= kVhdFooterSize &&
           StartsWith(ReadBytes(file, file.Size() - kVhdFooterSize, kFooterCookie.size()),
                      kFooterCookie);
}

Container ReadVhd(ByteSource& file) {
    if (!EndsInVhdFooter(file)) {
        throw PartitionError("is a damaged VHD: it begins with a copy of a VHD footer, but its "
                             "footer at the end is missing or cut short");
    }
    const Bytes footer = ReadBytes(file, file.Size() - kVhdFooterSize, kVhdFooterSize);
    RequireChecksum(footer, 64, "footer");
    RequireVersion(footer, 12, "footer");
    const std::uint64_t size = GetBigEndian(footer, 48, 8);
    const std::uint64_t type = GetBigEndian(footer, 60, 4);
    // Tested before the unknown types, so that a differencing disk gets advice and is not called
    // damaged.
    if (type == kDifferencing) {
        throw PartitionError("is a differencing VHD, whose unchanged sectors are kept in its "
                             "parent image and are not read here; " +
                             ConvertHint() + " (qemu-img reads the parent too)");
    }
    if (type != kFixed && type != kDynamic) {
        throw PartitionError("is a damaged VHD: its footer gives the disk type " +
                             std::to_string(type) + ", which no VHD has");
    }
    if (size == 0 || size % kSector != 0 || size > kMaxVirtualSize) {
        throw PartitionError("is a damaged VHD: its footer gives a virtual disk of " +
                             std::to_string(size) + " bytes");
    }
    Container container;
    if (type == kFixed) {
        // Only a shortage is refused: bytes between the end of the disk and the footer do no harm
        // to the mapping.
        if (file.Size() - kVhdFooterSize < size) {
            throw PartitionError("is a damaged VHD: its footer gives a disk of " +
                                 std::to_string(size) + " bytes, but the file holds only " +
                                 std::to_string(file.Size() - kVhdFooterSize) +
                                 " before its footer");
        }
        container.kind = ContainerKind::VhdFixed;
        container.disk = std::make_unique<VhdFixedDisk>(file, size);
    } else {
        container.kind = ContainerKind::VhdDynamic;
        container.disk = ReadDynamic(file, footer, size);
    }
    // The footer packs its geometry into four bytes, two for the cylinders and one each for heads
    // and sectors. One with a zero in it is not passed on.
    const auto cylinders = static_cast<std::uint32_t>(GetBigEndian(footer, 56, 2));
    const std::uint32_t heads = footer[58];
    const std::uint32_t sectors = footer[59];
    if (cylinders != 0 && heads != 0 && sectors != 0) {
        container.geometries.push_back({"VHD footer", cylinders, heads, sectors});
    }
    // A saved state does not stop the reading: the container is returned whole, with the reason
    // not to write set beside its disk.
    if (footer[84] != 0) {
        container.writeRefusal =
            "is a VHD in a saved state: the virtual machine using it is suspended with the disk "
            "open, and would not see a change made under it; resume and shut it down first";
    }
    return container;
}

} // namespace vexmar
