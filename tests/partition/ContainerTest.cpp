// Containers built in memory, a few sectors each, to show what no tool makes on purpose:
// sectors a dynamic image does not hold, and metadata that contradicts itself.
#include "Container.h"
#include "DiskImage.h"
#include "LittleEndian.h"
#include "MemorySource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

namespace vexmar {
namespace {

// Writes the most significant of the width bytes first, the order VHD fields use; the VDI and VMDK
// builders below use PutLittleEndian instead. With width 4, 0x00020408 becomes 00 02 04 08. Higher
// bytes of a wider value are dropped, and the vector must already reach offset + width, since
// nothing here grows it.
void PutBigEndian(Bytes& bytes, std::size_t offset, std::size_t width, std::uint64_t value) {
    for (std::size_t i = 0; i < width; ++i) {
        bytes[offset + i] = static_cast<std::uint8_t>(value >> (8 * (width - 1 - i)));
    }
}

// Copies the characters alone, with no terminator and no resizing, so the target range must
// already exist.
void PutText(Bytes& bytes, std::size_t offset, std::string_view text) {
    std::copy(text.begin(), text.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

// Stores the ones' complement of the byte sum over length bytes from start. The at offset counts
// from start, not from the beginning of the image.
void SealChecksum(Bytes& image, std::size_t start, std::size_t length, std::size_t at) {
    // The sum counts its own field as zero, so an old value there must go before the loop runs.
    PutBigEndian(image, start + at, 4, 0);
    std::uint32_t sum = 0;
    for (std::size_t i = start; i < start + length; ++i) {
        sum += image[i];
    }
    PutBigEndian(image, start + at, 4, ~sum);
}

// A dynamic VHD of 32 sectors in blocks of 8: block 0 at sector 4, whose bitmap holds its
// sectors 0 to 3; every data byte of the block is 0xAB, the bitmap's clear ones included.
constexpr std::size_t kVhdFooterAt = 2048 + 512 + 4096;

// Lays out the footer copy at byte 0, the dynamic header at 512, the block table at 1536, block
// 0's bitmap at 2048 with its data at 2560, and the footer at 6656, 7168 bytes in all. A caller's
// change can touch any of it except the leading copy, which is overwritten at the end.
Bytes DynamicVhd(const std::function<void(Bytes&)>& change = {}) {
    Bytes image(kVhdFooterAt + 512, 0);
    PutText(image, kVhdFooterAt, "conectix");
    PutBigEndian(image, kVhdFooterAt + 12, 4, 0x00010000);
    // Points to the dynamic header at byte 512, which in turn points to the block table at 1536.
    PutBigEndian(image, kVhdFooterAt + 16, 8, 512);
    PutBigEndian(image, kVhdFooterAt + 48, 8, 32 * 512);
    PutBigEndian(image, kVhdFooterAt + 56, 4, 0x00020408); // 2/4/8
    // Disk type 3 is a dynamic VHD; the differencing case below turns it into 4.
    PutBigEndian(image, kVhdFooterAt + 60, 4, 3);
    PutText(image, 512, "cxsparse");
    PutBigEndian(image, 512 + 16, 8, 1536);
    PutBigEndian(image, 512 + 24, 4, 0x00010000);
    // Four table entries of 8 sectors each cover exactly the 32 virtual sectors; with 3 entries
    // only 24 would be covered.
    PutBigEndian(image, 512 + 28, 4, 4);
    PutBigEndian(image, 512 + 32, 4, 4096);
    for (std::size_t block = 0; block < 4; ++block) {
        // Entries count sectors of the file: 4 means byte 2048, where the block's bitmap lies
        // ahead of its data. 0xFFFFFFFF marks a block with no place in the file.
        PutBigEndian(image, 1536 + 4 * block, 4, block == 0 ? 4 : 0xFFFFFFFF);
    }
    // The highest bit stands for the block's first sector, so 0xF0 (1111 0000) holds sectors 0 to
    // 3 and leaves 4 to 7 clear.
    image[2048] = 0xF0;
    std::fill(image.begin() + 2048 + 512, image.begin() + kVhdFooterAt, std::uint8_t{0xAB});
    // The change comes before the sealing, so altered metadata still carries matching checksums
    // and a test meets the check it aims at rather than a checksum error.
    if (change) {
        change(image);
    }
    SealChecksum(image, 512, 1024, 36);
    SealChecksum(image, kVhdFooterAt, 512, 64);
    // Copied only after sealing, so that the leading copy equals the footer, checksum included.
    std::copy(image.begin() + kVhdFooterAt, image.end(), image.begin());
    return image;
}

// For containers that should need no second file: being asked for any extent becomes an error.
const ExtentOpener kNoExtents = [](const std::string& name) -> std::unique_ptr<ByteSource> {
    throw PartitionError("has no extent file '" + name + "' here");
};

// Gives the message of a failed open, or "no error", which contains none of the expected reasons,
// so an image wrongly accepted fails the comparison. Only PartitionError is caught, and nothing is
// read from the virtual disk, so damage noticed at read time does not show here.
std::string ErrorOf(const Bytes& image, const ExtentOpener& opener = kNoExtents) {
    MemorySource file(image);
    try {
        ReadContainer(file, opener);
    } catch (const PartitionError& error) {
        return error.what();
    }
    return "no error";
}

TEST(DynamicVhd, ReadsTheSectorsItsBitmapHoldsAndZerosElsewhere) {
    MemorySource file(DynamicVhd());
    const Container container = ReadContainer(file, kNoExtents);
    ASSERT_EQ(container.kind, ContainerKind::VhdDynamic);
    ASSERT_EQ(container.disk->Size(), 32U * 512);
    EXPECT_EQ(container.geometries, (std::vector<ContainerGeometry>{{"VHD footer", 2, 4, 8}}));
    const Bytes disk = ReadBytes(*container.disk, 0, 32 * 512);
    EXPECT_TRUE(
        std::all_of(disk.begin(), disk.begin() + 4 * 512, [](auto b) { return b == 0xAB; }));
    // Sectors 4 to 7 are 0xAB in the file as well; they read as zero only because their bitmap
    // bits are clear. Sectors 8 to 31 belong to blocks without a place in the file.
    EXPECT_TRUE(std::all_of(disk.begin() + 4 * 512, disk.end(), [](auto b) { return b == 0; }));
    // Two sectors from sector 31 run one past the end, and the read must throw rather than return
    // a short result.
    EXPECT_THROW(ReadBytes(*container.disk, 31 * 512, 1024), PartitionError);
}

TEST(DynamicVhd, WritesOnlyHeldSectorsAndRefusesAWriteWholeBeforeAnyByte) {
    MemorySource file(DynamicVhd());
    const Container container = ReadContainer(file, kNoExtents);
    const Bytes before = file.Contents();
    const Bytes sector(512, 0x11);
    container.disk->Write(2 * 512, sector);
    Bytes expected = before;
    // Virtual sector 2 lies at 2048 + 512 + 1024 = 3584 in the file, past the bitmap sector.
    // Comparing the whole file also shows that no metadata changed.
    std::fill_n(expected.begin() + 2048 + 512 + 2 * 512, 512, std::uint8_t{0x11});
    EXPECT_EQ(file.Contents(), expected);

    const Bytes twoSectors(1024, 0x22);
    // The write at 3 covers sectors 3 and 4, of which the first is held. The file staying
    // unchanged shows that the whole range is checked before the first byte goes out.
    for (const std::uint64_t refused : {5U, 3U, 10U}) { // bitmap clear, reaching into it, no block
        SCOPED_TRACE(refused);
        EXPECT_THROW(container.disk->Write(refused * 512, twoSectors), WriteRefused);
        EXPECT_EQ(file.Contents(), expected);
    }
}

// The question a repair asks before it saves a backup: may the whole plan be written?
TEST(DynamicVhd, SaysWhichSectorOfAWriteItDoesNotHold) {
    // DiskImage opens a path, so this test needs a real file. mkdtemp replaces the XXXXXX in
    // place, which is why the string is not const.
    std::string folder = (std::filesystem::temp_directory_path() / "disk-image-XXXXXX").string();
    ASSERT_NE(::mkdtemp(folder.data()), nullptr);
    const std::string path = folder + "/disk.vhd";
    const Bytes image = DynamicVhd();
    // The stream is a temporary, closed at the end of this statement, so the bytes are in the file
    // before it is opened below.
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()),
               static_cast<std::streamsize>(image.size()));
    const auto disk = DiskImage::Open(path, Access::ReadOnly);
    EXPECT_EQ(disk->Kind(), ContainerKind::VhdDynamic);
    // The answer concerns what the container holds, not how it was opened: sectors 0 to 3 pass
    // even with read-only access.
    EXPECT_EQ(disk->WhyNotWritable(0, 4 * 512), std::nullopt);
    // The message must name the first sector not held, not the start of the write: two sectors
    // from 3 give sector 4.
    const struct {
        std::uint64_t sector;
        std::uint64_t length;
        std::string_view words;
    } refused[] = {
        {3, 1024, "sector 4 of the virtual disk, which the image does not hold (the sector bitmap"},
        {10, 512, "sector 10 of the virtual disk, which the image does not hold (block 1 of"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.sector);
        const std::optional<std::string> why = disk->WhyNotWritable(c.sector * 512, c.length);
        ASSERT_TRUE(why.has_value());
        EXPECT_NE(why->find(c.words), std::string::npos) << *why;
    }
    std::filesystem::remove_all(folder);
}

TEST(DynamicVhd, RefusesMetadataThatContradictsItself) {
    Bytes truncated = DynamicVhd();
    // With 100 bytes gone, the last 512 bytes of the file no longer begin at the footer. The copy
    // at byte 0 is intact and must not be enough.
    truncated.resize(truncated.size() - 100);
    Bytes wrongChecksum = DynamicVhd();
    // Flipped after the sealing, unlike the changes made through the callback, so the stored
    // checksum no longer fits.
    wrongChecksum[kVhdFooterAt + 200] ^= 1U;
    // Table entries lie at 1536 + 4 * block. Sector 3 for block 1 is byte 1536, the table itself;
    // sector 100 is byte 51200, far beyond the 7168 of the file; sector 4 for block 2 is the place
    // block 0 already has.
    const struct {
        const char* name;
        Bytes image;
        const char* reason;
    } cases[] = {
        {"truncated footer", truncated, "footer at the end is missing or cut short"},
        {"wrong checksum", wrongChecksum, "checksum of its footer is wrong"},
        {"table past the end",
         DynamicVhd([](Bytes& image) { PutBigEndian(image, 512 + 16, 8, 1U << 20U); }),
         "block table reaches past the end of the file"},
        {"block at the table",
         DynamicVhd([](Bytes& image) { PutBigEndian(image, 1536 + 4, 4, 3); }),
         "block table overlaps its block 1"},
        {"block past the end",
         DynamicVhd([](Bytes& image) { PutBigEndian(image, 1536 + 4, 4, 100); }),
         "block 1 reaches past the end of the file"},
        {"two entries, one block",
         DynamicVhd([](Bytes& image) { PutBigEndian(image, 1536 + 8, 4, 4); }),
         "block 0 overlaps its block 2"},
        {"table too short", DynamicVhd([](Bytes& image) { PutBigEndian(image, 512 + 28, 4, 3); }),
         "does not cover its virtual disk"},
        {"absurd block size",
         DynamicVhd([](Bytes& image) { PutBigEndian(image, 512 + 32, 4, 3000); }),
         "not a power of two"},
        {"differencing",
         DynamicVhd([](Bytes& image) { PutBigEndian(image, kVhdFooterAt + 60, 4, 4); }),
         "differencing VHD"},
    };
    for (const auto& c : cases) {
        EXPECT_NE(ErrorOf(c.image).find(c.reason), std::string::npos)
            << c.name << ": " << ErrorOf(c.image);
    }
}

// A dynamic VDI of four blocks of 4 KiB, block 1 allocated as the data area's first.
Bytes DynamicVdi(std::uint32_t block3 = 0xFFFFFFFF) {
    // Header and block map fill the first 1024 bytes, and a single 4096-byte data block follows.
    Bytes image(1024 + 4096, 0);
    PutText(image, 0, "<<< test image >>>\n");
    PutLittleEndian(image, 64, 4, 0xBEDA107F);
    PutLittleEndian(image, 68, 4, 0x00010001);
    PutLittleEndian(image, 72, 4, 400);
    PutLittleEndian(image, 76, 4, 1);
    // The map starts at byte 512 and the data area at 1024. Block n of the data area is therefore
    // at 1024 + 4096 * n.
    PutLittleEndian(image, 340, 4, 512);
    PutLittleEndian(image, 344, 4, 1024);
    PutLittleEndian(image, 348, 4, 1); // legacy geometry 1/1/32
    PutLittleEndian(image, 352, 4, 1);
    PutLittleEndian(image, 356, 4, 32);
    PutLittleEndian(image, 368, 8, 4 * 4096);
    PutLittleEndian(image, 376, 4, 4096);
    PutLittleEndian(image, 384, 4, 4);
    PutLittleEndian(image, 456, 4, 2); // LCHS 2/1/16
    PutLittleEndian(image, 460, 4, 1);
    PutLittleEndian(image, 464, 4, 16);
    // The index is the virtual block, the value its place in the data area. 0xFFFFFFFF means
    // unallocated and 0xFFFFFFFE a block of zeros; neither has bytes in the file. Callers set
    // block3 to make a bad entry.
    const std::uint32_t map[] = {0xFFFFFFFF, 0, 0xFFFFFFFE, block3};
    for (std::size_t i = 0; i < 4; ++i) {
        PutLittleEndian(image, 512 + 4 * i, 4, map[i]);
    }
    std::fill(image.begin() + 1024, image.end(), std::uint8_t{0x5A});
    return image;
}

TEST(DynamicVdi, ReadsItsBlocksThroughTheMapAndWritesOnlyAllocatedOnes) {
    MemorySource file(DynamicVdi());
    const Container container = ReadContainer(file, kNoExtents);
    ASSERT_EQ(container.kind, ContainerKind::VdiDynamic);
    EXPECT_EQ(container.geometries, (std::vector<ContainerGeometry>{
                                        {"VDI header", 1, 1, 32}, {"VDI header LCHS", 2, 1, 16}}));
    const Bytes disk = ReadBytes(*container.disk, 0, 4 * 4096);
    // The count proves that just one block's worth of 0x5A comes through, and the next check that
    // it sits at virtual block 1.
    EXPECT_EQ(std::count(disk.begin(), disk.end(), 0x5A), 4096);
    EXPECT_TRUE(std::all_of(disk.begin() + 4096, disk.begin() + 8192, [](auto b) { return b; }));
    const Bytes before = file.Contents();
    for (const std::uint64_t refused : {0U, 2U, 3U}) { // unallocated, zero block, unallocated
        EXPECT_THROW(container.disk->Write(refused * 4096, Bytes(512, 1)), WriteRefused);
    }
    EXPECT_EQ(file.Contents(), before);
    // Place 0 is already block 1's. Place 7 would start at 1024 + 7 * 4096 = 29696, past the
    // file's 5120 bytes.
    EXPECT_NE(ErrorOf(DynamicVdi(0)).find("block 1 overlaps its block 3"), std::string::npos);
    EXPECT_NE(ErrorOf(DynamicVdi(7)).find("block 3 reaches past the end"), std::string::npos);
}

// A hosted sparse VMDK of 32 sectors in grains of 8, four to a grain table: the directory at
// sector 1, its one table at sector 2, grain 1 at sector 3, the metadata 3 sectors long.
Bytes SparseVmdk(std::uint32_t grain1 = 3, std::uint64_t descriptorSectors = 0) {
    // Three sectors of metadata and one grain of 8.
    Bytes image(11 * 512, 0);
    PutText(image, 0, "KDMV");
    PutLittleEndian(image, 4, 4, 1);
    PutLittleEndian(image, 12, 8, 32);
    PutLittleEndian(image, 20, 8, 8);
    // The descriptor gets an offset only when it has a size; by default both are zero and the
    // image has none embedded.
    PutLittleEndian(image, 28, 8, descriptorSectors == 0 ? 0 : 3);
    PutLittleEndian(image, 36, 8, descriptorSectors);
    PutLittleEndian(image, 44, 4, 4);
    PutLittleEndian(image, 56, 8, 1);
    PutLittleEndian(image, 64, 8, 3);
    // The directory's one entry leads to the table at sector 2. Four entries of 8 sectors cover
    // all 32, so no second table is needed.
    PutLittleEndian(image, 512, 4, 2);
    // Entry 1 of the table; the other three stay zero, which means the grain is not in the file.
    PutLittleEndian(image, 1024 + 4, 4, grain1);
    std::fill(image.begin() + 3 * 512, image.end(), std::uint8_t{0x77});
    return image;
}

TEST(SparseVmdk, ReadsItsGrainsAndRefusesGrainsInsideItsMetadata) {
    MemorySource file(SparseVmdk());
    const Container container = ReadContainer(file, kNoExtents);
    ASSERT_EQ(container.kind, ContainerKind::VmdkSparse);
    const Bytes disk = ReadBytes(*container.disk, 0, 32 * 512);
    EXPECT_EQ(std::count(disk.begin(), disk.end(), 0x77), 8 * 512);
    EXPECT_EQ(disk[8 * 512], 0x77);
    // Sector 0 is in grain 0, which has no place in the file to write to.
    EXPECT_THROW(container.disk->Write(0, Bytes(512, 1)), WriteRefused);

    // Sector 2 is the grain table itself. Opening still succeeds, and the error comes only when
    // the grain is read, so ErrorOf could not show it.
    MemorySource pointsAtItsTable(SparseVmdk(2));
    const Container damaged = ReadContainer(pointsAtItsTable, kNoExtents);
    EXPECT_THROW(ReadBytes(*damaged.disk, 8 * 512, 512), PartitionError);
    // 1024 sectors of 512 bytes are 524288, refused for its size while opening.
    EXPECT_NE(ErrorOf(SparseVmdk(3, 1024)).find("embedded descriptor of 524288 bytes"),
              std::string::npos);
}

Bytes Text(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(VmdkDescriptorFile, JoinsItsExtentsAndGivesItsGeometries) {
    // The extents join to 4 + 2 + 2 = 8 sectors. The first starts 2 sectors into a.img, whose 6
    // sectors leave exactly the 4 it needs. Both geometries, 8/1/1 and 1/2/4, also come to 8
    // sectors.
    const Bytes descriptor = Text("# Disk DescriptorFile\nversion=1\nparentCID=ffffffff\n"
                                  "RW 4 FLAT \"a.img\" 2\nRW 2 ZERO\nRDONLY 2 FLAT \"b.img\"\n"
                                  "ddb.geometry.cylinders = \"8\"\nddb.geometry.heads = \"1\"\n"
                                  "ddb.geometry.sectors = \"1\"\nddb.geometry.biosCylinders = "
                                  "\"1\"\nddb.geometry.biosHeads = \"2\"\n"
                                  "ddb.geometry.biosSectors = \"4\"\n");
    const ExtentOpener opener = [](const std::string& name) -> std::unique_ptr<ByteSource> {
        if (name == "a.img") {
            return std::make_unique<MemorySource>(Bytes(6 * 512, 0xA1));
        }
        if (name == "b.img") {
            return std::make_unique<MemorySource>(Bytes(2 * 512, 0xB2));
        }
        throw PartitionError("is missing");
    };
    MemorySource file(descriptor);
    const Container container = ReadContainer(file, opener);
    ASSERT_EQ(container.kind, ContainerKind::VmdkFlat);
    EXPECT_EQ(container.geometries,
              (std::vector<ContainerGeometry>{{"VMDK ddb.geometry", 8, 1, 1},
                                              {"VMDK ddb.geometry.bios", 1, 2, 4}}));
    // One read-only extent is enough to give the whole container a reason to refuse writes.
    EXPECT_TRUE(container.writeRefusal.has_value()); // the RDONLY extent
    const Bytes disk = ReadBytes(*container.disk, 0, 8 * 512);
    EXPECT_EQ(disk[0], 0xA1);
    EXPECT_EQ(disk[4 * 512], 0);
    EXPECT_EQ(disk[6 * 512], 0xB2);

    Bytes missing = descriptor;
    // Renames b.img to c.img, which the opener does not know. The exact comparison shows that its
    // message arrives unaltered.
    missing[std::string(missing.begin(), missing.end()).find("b.img")] = 'c';
    EXPECT_EQ(ErrorOf(missing, opener), "is missing");
    Bytes tooShort = descriptor;
    // Three characters past "RW 4" begins is the digit, so the extent now claims 5 sectors where
    // a.img has 4 left after its offset.
    tooShort[std::string(tooShort.begin(), tooShort.end()).find("RW 4") + 3] = '5';
    EXPECT_NE(ErrorOf(tooShort, opener).find("fewer than"), std::string::npos);
    Bytes huge = descriptor;
    // Padded with spaces to one byte over the limit, so the text stays the same and only its
    // length can be the reason.
    huge.resize(kMaxDescriptorBytes + 1, ' ');
    EXPECT_NE(ErrorOf(huge, opener).find("VMDK descriptor of 65537 bytes"), std::string::npos);
}

TEST(Containers, RefusesFormatsReadOnlyOnceConvertedAndLeavesRawDisksRaw) {
    Bytes qcow2(1024, 0);
    PutText(qcow2, 0, "QFI\xfb");
    // The version is a big-endian number in bytes 4 to 7, so this makes it 3.
    qcow2[7] = 3;
    Bytes vhdx(1024, 0);
    PutText(vhdx, 0, "vhdxfile");
    for (const Bytes& image : {qcow2, vhdx}) {
        EXPECT_NE(ErrorOf(image).find("qemu-img convert -O raw IN OUT"), std::string::npos);
    }
    EXPECT_NE(ErrorOf(qcow2).find("qcow2 image"), std::string::npos);
    Bytes mbr(4096, 0);
    // Only the boot signature is set; no container format's mark is present, so the file counts as
    // raw.
    mbr[510] = 0x55;
    mbr[511] = 0xAA;
    MemorySource file(mbr);
    const Container raw = ReadContainer(file, kNoExtents);
    EXPECT_EQ(raw.kind, ContainerKind::Raw);
    // A raw disk gets no virtual disk of its own, so code using container.disk must allow for
    // null.
    EXPECT_EQ(raw.disk, nullptr);
    EXPECT_EQ(ContainerName(raw.kind), "raw disk");
}

} // namespace
} // namespace vexmar
