/*
 * EntryFor makes a raw entry whose CHS and LBA fields agree, TestImage::Set writes it into a table
 * sector, and Source hands the bytes to the reader. Tests then break single bytes through At,
 * which the other writing methods use as well. Sector 0 is signed on construction, while an EBR
 * needs its own call to Sign.
 */
#pragma once
// Partition table images built in memory, entry by entry, for the library's tests.

#include "Chs.h"
#include "Inspection.h"
#include "Mbr.h"
#include "MemorySource.h"

#include <cstdint>

namespace vexmar::testing {

inline PackedChs ChsFor(std::uint64_t lba, const DiskGeometry& geometry) {
    // Cylinders stop at 1023, so for 255/63 sectors from 1024 * 255 * 63 = 16,450,560 on get the
    // marker 1023/254/63. Heads count from 0 and sectors from 1.
    if (lba >= std::uint64_t{1024} * geometry.heads * geometry.sectors) {
        return EncodeChs({1023, geometry.heads - 1, geometry.sectors});
    }
    return EncodeChs(ChsFromLba(static_cast<std::uint32_t>(lba), geometry));
}

// An entry whose CHS fields are the ones its LBA fields give, for the absolute sector the
// entry's start is relative to.
inline RawEntry EntryFor(std::uint8_t type, std::uint32_t start, std::uint32_t count,
                         std::uint64_t base = 0, const DiskGeometry& geometry = {255, 63}) {
    // Start 10 with count 40 and base 100 gives the tuples of sectors 110 and 149, while the start
    // field stays 10. A count of 0 puts the last tuple one sector before the first.
    return {0,     ChsFor(base + start, geometry),
            type,  ChsFor(base + start + count - 1, geometry),
            start, count};
}

class TestImage {
public:
    explicit TestImage(std::uint64_t sectors, std::uint32_t bytesPerSector = 512)
        : sectorSize(bytesPerSector)
        , bytes(sectors * bytesPerSector) {
        Sign(0);
    }

    TestImage& Sign(std::uint64_t sector) {
        At(sector, kSignatureOffset) = 0x55;
        At(sector, kSignatureOffset + 1) = 0xAA;
        return *this;
    }

    // Overwrites all 16 bytes of the slot, so earlier changes to that entry are lost; break bytes
    // after calling it.
    TestImage& Set(std::uint64_t sector, std::size_t slot, const RawEntry& entry) {
        const std::size_t at = EntryOffset(slot);
        At(sector, at) = entry.status;
        Put(sector, at + kFirstChsOffset, entry.first);
        At(sector, at + 4) = entry.type;
        Put(sector, at + kLastChsOffset, entry.last);
        PutLittleEndian(sector, at + 8, entry.start);
        PutLittleEndian(sector, at + 12, entry.count);
        return *this;
    }

    std::uint8_t& At(std::uint64_t sector, std::size_t offset) {
        return bytes[sector * sectorSize + offset];
    }

    MemorySource Source() const { return MemorySource(bytes); }
    const Bytes& Contents() const { return bytes; }

private:
    void Put(std::uint64_t sector, std::size_t offset, const PackedChs& packed) {
        for (std::size_t i = 0; i < packed.size(); ++i) {
            At(sector, offset + i) = packed[i];
        }
    }
    void PutLittleEndian(std::uint64_t sector, std::size_t offset, std::uint32_t value) {
        // Lowest byte first, whatever the host's byte order: 2048 becomes 00 08 00 00.
        for (std::size_t i = 0; i < 4; ++i) {
            At(sector, offset + i) = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }

    std::uint32_t sectorSize;
    Bytes bytes;
};

// The image inspected at 512-byte sectors, with the geometry it was made for inferred.
inline Inspection InspectImage(const TestImage& image) {
    auto source = image.Source();
    const PartitionTable table = ReadTable(source, 512);
    return Inspect(table, ChooseGeometry(table, std::nullopt, std::nullopt));
}

} // namespace vexmar::testing
