/*
 * Turns a VDI image into a Container whose disk maps virtual offsets to bytes of the image file.
 * ReadVdi takes the header fields, refuses values that its later arithmetic could not bear, loads
 * the whole block map into memory and checks that the header, the map and every held block lie
 * apart within the file. VdiDisk then answers each Locate from that map alone, without checks of
 * its own. It keeps a reference to the file, which must outlive the container.
 */
#include "Vdi.h"

#include "LittleEndian.h"
#include "MappedDisk.h"
#include "Metadata.h"

#include <algorithm>

namespace vexmar {
namespace {

constexpr std::uint32_t kSignature = 0xBEDA107F;
constexpr std::uint64_t kHeaderAt = 72;
// The header as its version 1.1 has it, up to its four UUIDs; the LCHS geometry follows in
// the longer header that some writers make.
constexpr std::uint64_t kShortestHeader = 384;
constexpr std::uint64_t kHeaderWithLchs = 400;
constexpr std::uint32_t kUnallocated = 0xFFFFFFFF;
constexpr std::uint32_t kZeroBlock = 0xFFFFFFFE;

enum ImageType : std::uint32_t { kNormal = 1, kFixed = 2, kUndo = 3, kDifferencing = 4 };

// Offsets passed in must be below Size(). Then offset / blockSize is a valid index, because
// ReadVdi refuses a map that covers less than the virtual disk.
class VdiDisk final : public MappedDisk {
public:
    VdiDisk(ByteSource& imageFile, std::uint64_t size, std::vector<std::uint32_t> map,
            std::uint64_t bytesPerBlock, std::uint64_t extraPerBlock, std::uint64_t dataAt)
        : MappedDisk(size)
        , file(imageFile)
        , blocks(std::move(map))
        , blockSize(bytesPerBlock)
        , extraSize(extraPerBlock)
        , dataOffset(dataAt) {}

    // With 1 MiB blocks, offset 2621440 is byte 524288 of block 2. A piece ends with its block,
    // since the next virtual block may lie anywhere in the file.
    Piece Locate(std::uint64_t offset) override {
        const auto block = static_cast<std::size_t>(offset / blockSize);
        const std::uint64_t within = offset % blockSize;
        // The last block may reach past the virtual disk, so the piece stops at Size() too.
        const std::uint64_t length = std::min(blockSize - within, Size() - offset);
        const std::uint32_t entry = blocks[block];
        // For either mark the file holds no bytes: the null source says so, and the length tells
        // how far that holds.
        if (entry == kUnallocated || entry == kZeroBlock) {
            return {nullptr, 0, length};
        }
        return {&file, BlockStart(entry) + within, length};
    }

    std::string WhyNotHeld(std::uint64_t offset) override {
        const auto block = static_cast<std::size_t>(offset / blockSize);
        return "block " + std::to_string(block) + " of the VDI is " +
               (blocks[block] == kZeroBlock ? "a zero block" : "not allocated");
    }

    // The extra bytes come before each block's data, hence the second extraSize. With dataOffset
    // 2097152, 1 MiB blocks and 512 extra bytes, entry 3 starts at 2097152 + 3 * 1049088 + 512 =
    // 5244928.
    std::uint64_t BlockStart(std::uint32_t entry) const {
        return dataOffset + entry * (blockSize + extraSize) + extraSize;
    }

private:
    ByteSource& file;
    std::vector<std::uint32_t> blocks;
    std::uint64_t blockSize;
    std::uint64_t extraSize;
    std::uint64_t dataOffset;
};

std::uint32_t Field(std::span<const std::uint8_t> header, std::size_t at) {
    return static_cast<std::uint32_t>(GetLittleEndian(header, at, 4));
}

// Reads three 4-byte fields in a row from at; a geometry with a zero among them is left out.
void AddGeometry(Container& container, std::span<const std::uint8_t> header, std::size_t at,
                 const std::string& where) {
    const std::uint32_t cylinders = Field(header, at);
    const std::uint32_t heads = Field(header, at + 4);
    const std::uint32_t sectors = Field(header, at + 8);
    if (cylinders != 0 && heads != 0 && sectors != 0) {
        container.geometries.push_back({where, cylinders, heads, sectors});
    }
}

[[noreturn]] void Damaged(const std::string& reason) {
    throw PartitionError("is a damaged VDI: " + reason);
}

} // namespace

bool HasVdiSignature(std::span<const std::uint8_t> head) {
    return head.size() >= kVdiSignatureAt + 4 && Field(head, kVdiSignatureAt) == kSignature;
}

Container ReadVdi(ByteSource& file) {
    const Bytes start = ReadRegion(file, {0, kHeaderAt + kShortestHeader, "header"});
    const std::uint32_t version = Field(start, 68);
    // The upper 16 bits are the major version: 0x00010001 is 1.1. Any minor version of 1 is
    // accepted.
    if (version >> 16U != 1) {
        throw PartitionError("is a VDI of version " + std::to_string(version >> 16U) + "." +
                             std::to_string(version & 0xFFFFU) + ", which is not read here; " +
                             ConvertHint());
    }
    // The first read takes only the shortest header, enough to learn the real size; the second
    // takes the whole of it.
    const std::uint64_t headerSize = Field(start, 72);
    if (headerSize < kShortestHeader || headerSize > 4096) {
        Damaged("its header gives its own size as " + std::to_string(headerSize) + " bytes");
    }
    const Bytes header = ReadRegion(file, {0, kHeaderAt + headerSize, "header"});
    const std::uint32_t type = Field(header, 76);
    if (type == kUndo || type == kDifferencing) {
        throw PartitionError("is a differencing VDI, whose unchanged sectors are kept in its "
                             "parent image and are not read here; " +
                             ConvertHint());
    }
    if (type != kNormal && type != kFixed) {
        Damaged("its header gives the image type " + std::to_string(type) + ", which no VDI has");
    }
    const std::uint64_t mapAt = Field(header, 340);
    const std::uint64_t dataAt = Field(header, 344);
    const std::uint64_t size = GetLittleEndian(header, 368, 8);
    const std::uint64_t blockSize = Field(header, 376);
    const std::uint64_t extraSize = Field(header, 380);
    const std::uint64_t blockCount = Field(header, 384);
    if (size == 0 || size > kMaxVirtualSize) {
        Damaged("its header gives a virtual disk of " + std::to_string(size) + " bytes");
    }
    if (!IsPowerOfTwo(blockSize) || blockSize < 512 || blockSize > (1U << 28U) ||
        extraSize > (1U << 28U)) {
        Damaged("its blocks are " + std::to_string(blockSize) + " bytes with " +
                std::to_string(extraSize) +
                " more before each, not a power of two from 512 bytes to 256 MiB");
    }
    // At most 2^32 blocks of 2^28 bytes give 2^60, so the product cannot overflow. A map longer
    // than the disk needs is accepted.
    if (blockCount * blockSize < size) {
        Damaged("its map of " + std::to_string(blockCount) + " blocks does not cover its " +
                "virtual disk of " + std::to_string(size) + " bytes");
    }
    std::vector<Region> regions{{0, kHeaderAt + headerSize, "header"},
                                {mapAt, blockCount * 4, "block map"}};
    // Read before blockCount sizes the vector below, so a damaged count is refused here and does
    // not become a huge allocation.
    const Bytes map = ReadRegion(file, regions[1]);
    if (dataAt < mapAt + blockCount * 4) {
        Damaged("its data area begins at byte " + std::to_string(dataAt) +
                ", inside its header "
                "or block map");
    }
    std::vector<std::uint32_t> blocks(static_cast<std::size_t>(blockCount));
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        blocks[i] = Field(map, 4 * i);
    }
    // The map is copied, not moved, because the loop below still walks it; the disk is made this
    // early for its BlockStart.
    auto disk = std::make_unique<VdiDisk>(file, size, blocks, blockSize, extraSize, dataAt);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        if (blocks[i] != kUnallocated && blocks[i] != kZeroBlock) {
            regions.push_back(
                {disk->BlockStart(blocks[i]), blockSize, "block " + std::to_string(i)});
        }
    }
    RequireApart(std::move(regions), file.Size());
    Container container;
    container.kind = type == kFixed ? ContainerKind::VdiFixed : ContainerKind::VdiDynamic;
    container.disk = std::move(disk);
    AddGeometry(container, header, 348, "VDI header");
    // The LCHS fields end at byte 468, within the 472 bytes read when the header size is 400.
    if (headerSize >= kHeaderWithLchs) {
        AddGeometry(container, header, 456, "VDI header LCHS");
    }
    return container;
}

} // namespace vexmar
