#pragma once
// Boot sectors written byte by byte into a disk image in memory: a FAT16, FAT32, NTFS boot
// sector or an exFAT boot region, each with its backup where the kind has one, at a partition's
// start.

#include "ExfatBootRegion.h"
#include "LittleEndian.h"
#include "MemorySource.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace vexmar::testing {

struct BootLayout {
    std::uint32_t bytesPerSector = 512;
    std::uint32_t sectorsPerTrack = 63;
    std::uint32_t heads = 255;
    std::uint64_t hidden = 2048;
    std::uint64_t total = 4096;
};

class BootImage {
public:
    explicit BootImage(std::uint64_t bytes)
        : image(bytes) {}
    // Boot sectors on top of an image that holds a table already.
    explicit BootImage(Bytes contents)
        : image(std::move(contents)) {}

    // A FAT16 volume of 4 sectors per cluster, or a FAT32 one with its backup at sector 6.
    BootImage& Fat(std::uint64_t at, const BootLayout& layout, bool fat32) {
        Bytes sector(layout.bytesPerSector);
        sector[0] = 0xEB;
        sector[1] = 0x3C;
        sector[2] = 0x90;
        std::memcpy(&sector[3], "mkfs.fat", 8);
        Put(sector, 11, 2, layout.bytesPerSector);
        sector[13] = 4;
        Put(sector, 14, 2, fat32 ? 32 : 4);
        sector[16] = 2;
        Put(sector, 17, 2, fat32 ? 0 : 512);
        Put(sector, 22, 2, fat32 ? 0 : 16);
        Put(sector, 24, 2, layout.sectorsPerTrack);
        Put(sector, 26, 2, layout.heads);
        Put(sector, 28, 4, layout.hidden);
        Put(sector, 32, 4, layout.total);
        if (fat32) {
            Put(sector, 36, 4, 64);
            Put(sector, 50, 2, 6);
            std::memcpy(&sector[82], "FAT32   ", 8);
        } else {
            std::memcpy(&sector[54], "FAT16   ", 8);
        }
        Sign(sector);
        Place(at, sector);
        if (fat32) {
            Place(at + 6 * layout.bytesPerSector, sector);
        }
        return *this;
    }

    // An NTFS volume one sector smaller than total, its backup in that last sector.
    BootImage& Ntfs(std::uint64_t at, const BootLayout& layout) {
        Bytes sector(layout.bytesPerSector);
        sector[0] = 0xEB;
        sector[1] = 0x52;
        sector[2] = 0x90;
        std::memcpy(&sector[3], "NTFS    ", 8);
        Put(sector, 11, 2, layout.bytesPerSector);
        sector[13] = 8;
        Put(sector, 24, 2, layout.sectorsPerTrack);
        Put(sector, 26, 2, layout.heads);
        Put(sector, 28, 4, layout.hidden);
        Put(sector, 40, 8, layout.total - 1);
        Sign(sector);
        Place(at, sector);
        Place(at + (layout.total - 1) * layout.bytesPerSector, sector);
        return *this;
    }

    // An exFAT main and backup region, their checksums right.
    BootImage& Exfat(std::uint64_t at, const BootLayout& layout) {
        const std::size_t size = layout.bytesPerSector;
        Bytes region(kExfatRegionSectors * size);
        region[0] = 0xEB;
        region[1] = 0x76;
        region[2] = 0x90;
        std::memcpy(&region[3], "EXFAT   ", 8);
        Put(region, 64, 8, layout.hidden);
        Put(region, 72, 8, layout.total);
        region[108] = static_cast<std::uint8_t>(std::countr_zero(layout.bytesPerSector));
        region[109] = 3;
        region[110] = 1;
        region[120] = 0x42; // boot code, so that the checksum covers more than zeros
        Sign(region);
        WriteExfatChecksum(region, size);
        Place(at, region);
        Place(at + region.size(), region);
        return *this;
    }

    std::uint8_t& At(std::uint64_t offset) { return image[offset]; }
    MemorySource Source() const { return MemorySource(image); }
    const Bytes& Contents() const { return image; }

private:
    static void Put(Bytes& bytes, std::size_t offset, std::size_t width, std::uint64_t value) {
        PutLittleEndian(bytes, offset, width, value);
    }
    static void Sign(Bytes& sector) {
        sector[510] = 0x55;
        sector[511] = 0xAA;
    }
    // What lies past the image's end is left out: a volume cut short.
    void Place(std::uint64_t at, const Bytes& bytes) {
        const std::size_t room = at < image.size() ? image.size() - at : 0;
        std::copy_n(bytes.begin(), std::min(room, bytes.size()),
                    image.begin() +
                        static_cast<std::ptrdiff_t>(std::min<std::uint64_t>(at, image.size())));
    }

    Bytes image;
};

} // namespace vexmar::testing
