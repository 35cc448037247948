/*
 * Builds the virtual disk of a VMDK, either from one sparse file or from a descriptor that names
 * several extents. ReadSparseExtent checks a sparse header, its grain directory and the places of
 * its grain tables, and yields a SparseExtentDisk that reads and checks each table on first use.
 * For a descriptor, ExtentDisk lays flat, zero and sparse extents end to end and passes each
 * request to the extent that holds the offset. Reasons for refusing are thrown as PartitionError,
 * while a read-only extent only sets the container's writeRefusal.
 */
#include "VmdkExtents.h"

#include "LittleEndian.h"
#include "MappedDisk.h"
#include "Metadata.h"
#include "VmdkDescriptor.h"

#include <algorithm>
#include <unordered_map>

namespace vexmar {
namespace {

constexpr std::string_view kSparseMagic = "KDMV";
constexpr std::uint64_t kSector = 512;
// Sector counts are compared with this before they are multiplied by 512, so that the products
// cannot overflow.
constexpr std::uint64_t kMaxSectors = kMaxVirtualSize / kSector;
constexpr std::uint32_t kValidNewlineTest = 1U << 0U;
constexpr std::uint32_t kZeroedGrainEntries = 1U << 2U;
constexpr std::uint32_t kCompressedGrains = 1U << 16U;
constexpr std::uint32_t kMarkers = 1U << 17U;
constexpr std::uint64_t kDirectoryAtEnd = ~std::uint64_t{0};
// Counts as a mark only when the header's flags include kZeroedGrainEntries. Otherwise it is an
// ordinary sector number.
constexpr std::uint32_t kZeroedGrain = 1;

[[noreturn]] void Damaged(const std::string& reason) {
    throw PartitionError("is a damaged VMDK: " + reason);
}

// Grains through a grain directory and its grain tables, the tables read when first needed.
class SparseExtentDisk final : public MappedDisk {
public:
    struct Layout {
        std::uint64_t grainSize;   // bytes
        std::uint64_t tableLength; // entries in each grain table
        std::uint64_t metadataEnd; // bytes; every grain lies after it
        bool zeroedGrainEntries;
    };

    SparseExtentDisk(ByteSource& extentFile, std::uint64_t size,
                     std::vector<std::uint32_t> tableSectors, Layout extentLayout)
        : MappedDisk(size)
        , file(extentFile)
        , directory(std::move(tableSectors))
        , layout(extentLayout) {}

    // With grains of 65536 bytes, offset 200000 is byte 3392 of grain 3, and the piece is the
    // 62144 bytes left in that grain. Looking up the entry may read a grain table and so may
    // throw.
    Piece Locate(std::uint64_t offset) override {
        const std::uint64_t grain = offset / layout.grainSize;
        const std::uint64_t within = offset % layout.grainSize;
        const std::uint64_t length = std::min(layout.grainSize - within, Size() - offset);
        const std::uint32_t entry = GrainEntry(grain);
        // An unallocated grain and a zeroed one both have no bytes in the file, so both give a
        // null source; WhyNotHeld tells them apart.
        if (entry == 0 || (entry == kZeroedGrain && layout.zeroedGrainEntries)) {
            return {nullptr, 0, length};
        }
        return {&file, std::uint64_t{entry} * kSector + within, length};
    }

    std::string WhyNotHeld(std::uint64_t offset) override {
        const std::uint64_t grain = offset / layout.grainSize;
        return "grain " + std::to_string(grain) + " of the VMDK is " +
               (GrainEntry(grain) == 0 ? "not allocated" : "a zeroed grain");
    }

private:
    // Two levels: with 512 entries to a table, grain 1000 is entry 488 of table 1. The offset must
    // be below Size(), which keeps the table number inside the directory.
    std::uint32_t GrainEntry(std::uint64_t grain) {
        const auto table = static_cast<std::size_t>(grain / layout.tableLength);
        // A zero in the directory means that the whole table is absent, so all its grains are
        // unallocated and nothing is read.
        if (directory[table] == 0) {
            return 0;
        }
        auto found = tables.find(table);
        if (found == tables.end()) {
            // The table is stored only if ReadTable returns, so one that is refused is read and
            // refused again at the next request.
            found = tables.emplace(table, ReadTable(table)).first;
        }
        return found->second[static_cast<std::size_t>(grain % layout.tableLength)];
    }

    // Every grain the table points at lies after the metadata and within the file, so that a
    // write through it never reaches a table or the header.
    std::vector<std::uint32_t> ReadTable(std::size_t table) {
        const Bytes bytes = ReadBytes(file, std::uint64_t{directory[table]} * kSector,
                                      static_cast<std::size_t>(layout.tableLength * 4));
        std::vector<std::uint32_t> entries(static_cast<std::size_t>(layout.tableLength));
        for (std::size_t i = 0; i < entries.size(); ++i) {
            entries[i] = static_cast<std::uint32_t>(GetLittleEndian(bytes, 4 * i, 4));
            const std::uint64_t grain = table * layout.tableLength + i;
            const std::uint64_t at = std::uint64_t{entries[i]} * kSector;
            const std::uint64_t first = grain * layout.grainSize;
            // Entries without a grain in the file have no place to check. The last table may also
            // have entries for grains past the end of the virtual disk; Locate does not reach
            // them, so their values do not matter.
            if (entries[i] == 0 || (entries[i] == kZeroedGrain && layout.zeroedGrainEntries) ||
                first >= Size()) {
                continue;
            }
            // The last grain needs only its part within the virtual disk to be present in the
            // file.
            const std::uint64_t length = std::min(layout.grainSize, Size() - first);
            // The position is compared with the file size first, so that the subtraction after it
            // cannot wrap around.
            if (at < layout.metadataEnd || at > file.Size() || length > file.Size() - at) {
                Damaged("its grain table " + std::to_string(table) + " places grain " +
                        std::to_string(grain) + " at byte " + std::to_string(at) + ", " +
                        (at < layout.metadataEnd ? "inside its own metadata"
                                                 : "past the end of the file"));
            }
        }
        return entries;
    }

    ByteSource& file;
    std::vector<std::uint32_t> directory;
    Layout layout;
    // Grain tables already read and checked, by their index in the directory. They stay until the
    // disk is destroyed, and nothing here reads them a second time.
    std::unordered_map<std::size_t, std::vector<std::uint32_t>> tables;
};

// ReadMonolithicSparse uses both parts; ExtentDisk::AddSparse takes just the disk, since there the
// geometry comes from the descriptor that names the extent.
struct SparseExtent {
    std::unique_ptr<MappedDisk> disk;
    std::optional<VmdkDescriptor> descriptor;
};

std::uint64_t Field(std::span<const std::uint8_t> header, std::size_t at, std::size_t width) {
    return GetLittleEndian(header, at, width);
}

// The order matters: the header's numbers are limited first, then the regions they describe are
// checked, and only then is the directory read and followed. The returned disk refers to file, so
// file must outlive it.
SparseExtent ReadSparseExtent(ByteSource& file) {
    const Bytes header = ReadRegion(file, {0, kSector, "sparse extent header"});
    const std::uint64_t version = Field(header, 4, 4);
    const auto flags = static_cast<std::uint32_t>(Field(header, 8, 4));
    const std::uint64_t capacity = Field(header, 12, 8);
    const std::uint64_t grainSectors = Field(header, 20, 8);
    const std::uint64_t descriptorAt = Field(header, 28, 8);
    const std::uint64_t descriptorSectors = Field(header, 36, 8);
    const std::uint64_t tableLength = Field(header, 44, 4);
    const std::uint64_t directoryAt = Field(header, 56, 8);
    const std::uint64_t overheadSectors = Field(header, 64, 8);
    if (version < 1 || version > 3) {
        throw PartitionError("is a VMDK sparse extent of version " + std::to_string(version) +
                             ", which is not read here; " + ConvertHint());
    }
    // Any one of these signs is enough. The directory position is tested here because all ones is
    // a mark, not a sector to seek to.
    if ((flags & (kCompressedGrains | kMarkers)) != 0 || Field(header, 77, 2) != 0 ||
        directoryAt == kDirectoryAtEnd) {
        throw PartitionError("is a stream-optimised VMDK, whose grains are compressed: it "
                             "cannot be written in place and is not read here; " +
                             ConvertHint());
    }
    // The header carries a newline, a space, a carriage return and a newline for this test: a copy
    // that translates line ends changes them. The test applies only if the flag says that the
    // bytes are there.
    if ((flags & kValidNewlineTest) != 0 &&
        (header[73] != '\n' || header[74] != ' ' || header[75] != '\r' || header[76] != '\n')) {
        Damaged("the line ends in its header were changed, as a copy in text mode does");
    }
    if (capacity == 0 || capacity > kMaxSectors) {
        Damaged("its header gives a capacity of " + std::to_string(capacity) + " sectors");
    }
    // These limits keep tableSpan at 2^32 sectors or less and, by refusing a zero table length,
    // keep the divisions by it defined.
    if (!IsPowerOfTwo(grainSectors) || grainSectors > (1U << 16U) || tableLength == 0 ||
        tableLength > (1U << 16U)) {
        Damaged("its grains of " + std::to_string(grainSectors) + " sectors, " +
                std::to_string(tableLength) + " to a grain table, are not a power of two up to " +
                "65536 sectors and up to 65536 entries");
    }
    // Comparing in sectors, with the file size divided, avoids multiplying an unchecked number.
    if (overheadSectors > file.Size() / kSector) {
        Damaged("its metadata of " + std::to_string(overheadSectors) +
                " sectors reaches past the end of the file");
    }
    // The limit comes before the descriptor is read, so that a damaged header cannot cause a huge
    // read.
    if (descriptorSectors > kMaxDescriptorBytes / kSector) {
        Damaged("its embedded descriptor of " + std::to_string(descriptorSectors * kSector) +
                " bytes is longer than the " + std::to_string(kMaxDescriptorBytes) +
                " a descriptor may be");
    }
    const std::uint64_t metadataEnd = overheadSectors * kSector;
    // The sectors covered by one grain table: 128-sector grains with 512 entries cover 65536
    // sectors. A capacity of 100000 sectors then needs 2 tables, as the count is rounded up.
    const std::uint64_t tableSpan = grainSectors * tableLength;
    const std::uint64_t tableCount = (capacity + tableSpan - 1) / tableSpan;
    std::vector<Region> regions{{0, kSector, "header"},
                                {directoryAt * kSector, tableCount * 4, "grain directory"}};
    SparseExtent extent;
    // Zero means that no descriptor is embedded, since sector 0 is the header itself.
    if (descriptorAt != 0) {
        regions.push_back({descriptorAt * kSector, descriptorSectors * kSector, "descriptor"});
        extent.descriptor = ParseVmdkDescriptor(ReadRegion(file, regions.back()));
    }
    // This first check confines the directory to the metadata before tableCount sizes an
    // allocation. The regions are copied, because the grain tables are still to be added for the
    // second check.
    RequireApart(regions, metadataEnd, "the end of its metadata");
    const Bytes directoryBytes = ReadRegion(file, regions[1]);
    std::vector<std::uint32_t> directory(static_cast<std::size_t>(tableCount));
    for (std::size_t i = 0; i < directory.size(); ++i) {
        directory[i] = static_cast<std::uint32_t>(GetLittleEndian(directoryBytes, 4 * i, 4));
        // A zero entry has no table, so it claims no region.
        if (directory[i] != 0) {
            regions.push_back({std::uint64_t{directory[i]} * kSector, tableLength * 4,
                               "grain table " + std::to_string(i)});
        }
    }
    // Now with the tables: none may share bytes with another, the directory, the descriptor or the
    // header. ReadTable can then read any of them, and it keeps the grains themselves behind
    // metadataEnd.
    RequireApart(std::move(regions), metadataEnd, "the end of its metadata");
    extent.disk = std::make_unique<SparseExtentDisk>(
        file, capacity * kSector, std::move(directory),
        SparseExtentDisk::Layout{grainSectors * kSector, tableLength, metadataEnd,
                                 (flags & kZeroedGrainEntries) != 0});
    return extent;
}

// Extents one after another on the virtual disk: a file's sectors from an offset on, a sparse
// extent's disk, or zeros.
class ExtentDisk final : public MappedDisk {
public:
    // Extents are kept in order of start and without gaps, which ExtentAt relies on. At most one
    // of file and sparse is set; with neither, the extent reads as zeros.
    struct Extent {
        std::uint64_t start;  // virtual byte
        std::uint64_t length; // bytes
        ByteSource* file;     // a flat extent's file
        std::uint64_t fileOffset;
        MappedDisk* sparse; // a sparse extent's disk
    };

    explicit ExtentDisk(std::uint64_t size)
        : MappedDisk(size) {}

    // A null file makes a ZERO extent. Otherwise the disk takes the file over and the extent keeps
    // a plain pointer to it.
    void AddFlat(std::uint64_t length, std::unique_ptr<ByteSource> file, std::uint64_t offset) {
        ByteSource* owned = file ? &Own(std::move(file)) : nullptr;
        extents.push_back({NextStart(), length, owned, offset, nullptr});
    }

    void AddSparse(std::unique_ptr<ByteSource> file) {
        // The file is taken over before it is read, because the sparse disk made from it goes on
        // referring to it.
        ByteSource& owned = Own(std::move(file));
        SparseExtent extent = ReadSparseExtent(owned);
        const std::uint64_t length = extent.disk->Size();
        // The disks are held by pointer, so the address stored in the extent stays good when this
        // vector grows.
        sparseDisks.push_back(std::move(extent.disk));
        extents.push_back({NextStart(), length, nullptr, 0, sparseDisks.back().get()});
    }

    // The end of the last extent, which is also the sum of all lengths so far.
    std::uint64_t NextStart() const {
        return extents.empty() ? 0 : extents.back().start + extents.back().length;
    }

    Piece Locate(std::uint64_t offset) override {
        const Extent& extent = ExtentAt(offset);
        const std::uint64_t within = offset - extent.start;
        const std::uint64_t length = extent.length - within;
        if (extent.sparse != nullptr) {
            // The sparse disk counts from its own start, so it is given the offset within the
            // extent.
            Piece piece = extent.sparse->Locate(within);
            piece.length = std::min(piece.length, length);
            return piece;
        }
        // A flat extent is contiguous in its file, so all that is left of it is one piece. For a
        // ZERO extent the file is null, which marks the piece as not held.
        return {extent.file, extent.fileOffset + within, length};
    }

    std::string WhyNotHeld(std::uint64_t offset) override {
        const Extent& extent = ExtentAt(offset);
        if (extent.sparse != nullptr) {
            return extent.sparse->WhyNotHeld(offset - extent.start);
        }
        // Only a ZERO extent is left here, as a flat one holds all its bytes. The number is the
        // extent's index in the vector plus one, so it counts from 1 in descriptor order.
        return "extent " + std::to_string(&extent - extents.data() + 1) +
               " of the VMDK is a ZERO extent";
    }

private:
    // Finds the first extent that starts after offset and steps back one. With starts 0 and
    // 1048576, offset 1048575 gives the first and 1048576 the second. The first start is 0, so
    // there is an extent to step back to as long as the list is not empty.
    const Extent& ExtentAt(std::uint64_t offset) const {
        const auto after = std::upper_bound(
            extents.begin(), extents.end(), offset,
            [](std::uint64_t value, const Extent& extent) { return value < extent.start; });
        return *(after - 1);
    }

    std::vector<std::unique_ptr<MappedDisk>> sparseDisks;
    std::vector<Extent> extents;
};

// Checks the name before calling the opener, as the parser accepts any extent type without a file
// name.
std::unique_ptr<ByteSource> OpenExtent(const ExtentOpener& openExtent, const VmdkExtentLine& line) {
    if (line.fileName.empty()) {
        Damaged("its descriptor gives a " + line.type + " extent without a file name");
    }
    return openExtent(line.fileName);
}

} // namespace

bool HasSparseExtentMagic(std::span<const std::uint8_t> head) {
    return StartsWith(head, kSparseMagic);
}

Container ReadMonolithicSparse(ByteSource& file) {
    SparseExtent extent = ReadSparseExtent(file);
    Container container;
    container.kind = ContainerKind::VmdkSparse;
    // Without an embedded descriptor there is nothing to say about a parent, and the container has
    // no geometries.
    if (extent.descriptor) {
        RequireStandalone(*extent.descriptor);
        container.geometries = VmdkGeometries(*extent.descriptor);
    }
    container.disk = std::move(extent.disk);
    return container;
}

// Works in two passes over the extents: the first adds up and limits the sizes, the second opens
// the files. No extent file is opened for a descriptor whose numbers are already refused.
Container ReadVmdkDescriptorFile(ByteSource& file, const ExtentOpener& openExtent) {
    if (file.Size() > kMaxDescriptorBytes) {
        throw PartitionError("is a VMDK descriptor of " + std::to_string(file.Size()) +
                             " bytes; a descriptor is a few lines of text, and one longer than " +
                             std::to_string(kMaxDescriptorBytes) + " bytes is not read");
    }
    const VmdkDescriptor descriptor = ParseVmdkDescriptor(ReadBytes(file, 0, file.Size()));
    RequireStandalone(descriptor);
    if (descriptor.extents.empty()) {
        Damaged("its descriptor names no extent");
    }
    std::uint64_t sectors = 0;
    for (const VmdkExtentLine& line : descriptor.extents) {
        // Subtracting from the maximum keeps the running sum from overflowing. Limiting the offset
        // as well lets offset + sectors be added and multiplied by 512 further down.
        if (line.sectors == 0 || line.sectors > kMaxSectors - sectors ||
            line.offset > kMaxSectors) {
            Damaged("its descriptor gives extents of absurd sizes");
        }
        sectors += line.sectors;
    }
    Container container;
    container.kind = ContainerKind::VmdkFlat;
    auto disk = std::make_unique<ExtentDisk>(sectors * kSector);
    for (const VmdkExtentLine& line : descriptor.extents) {
        if (line.access == "NOACCESS") {
            throw PartitionError("is a VMDK whose descriptor marks the extent '" + line.fileName +
                                 "' NOACCESS, so its sectors may not be read");
        }
        // The disk is still built, and only writing is refused. With several read-only extents the
        // reason names the last.
        if (line.access == "RDONLY") {
            container.writeRefusal = "is a VMDK whose descriptor marks the extent '" +
                                     line.fileName + "' read-only (RDONLY)";
        } else if (line.access != "RW") {
            Damaged("its descriptor gives the extent access '" + line.access +
                    "', not RW, RDONLY or NOACCESS");
        }
        const std::uint64_t bytes = line.sectors * kSector;
        if (line.type == "FLAT" || line.type == "VMFS") {
            std::unique_ptr<ByteSource> extent = OpenExtent(openExtent, line);
            // The file size is rounded down to whole sectors, so a partial sector at its end does
            // not count. An extent at offset 128 with 4096 sectors needs a file of at least 4224
            // sectors.
            if (extent->Size() / kSector < line.offset + line.sectors) {
                Damaged("its extent file '" + line.fileName + "' holds " +
                        std::to_string(extent->Size()) + " bytes, fewer than the " +
                        std::to_string((line.offset + line.sectors) * kSector) +
                        " its descriptor gives it");
            }
            disk->AddFlat(bytes, std::move(extent), line.offset * kSector);
        } else if (line.type == "ZERO") {
            // A file name on a ZERO line is ignored and nothing is opened.
            disk->AddFlat(bytes, nullptr, 0);
        } else if (line.type == "SPARSE") {
            // One sparse extent is enough to make the whole container count as sparse, whatever
            // the others are.
            container.kind = ContainerKind::VmdkSparse;
            const std::uint64_t start = disk->NextStart();
            disk->AddSparse(OpenExtent(openExtent, line));
            // The sparse header has its own capacity, which must agree with the descriptor.
            // Otherwise the extents after it would shift, and their total would no longer match
            // the disk's size, which was set from the descriptor.
            if (disk->NextStart() - start != bytes) {
                Damaged("its sparse extent '" + line.fileName +
                        "' holds another number of sectors than its descriptor gives it");
            }
        } else {
            throw PartitionError("is a VMDK with an extent of type " + line.type +
                                 ", which is not read here; " + ConvertHint());
        }
    }
    container.geometries = VmdkGeometries(descriptor);
    container.disk = std::move(disk);
    return container;
}

} // namespace vexmar
