#pragma once
// The one home of the CHS arithmetic: the conversion between a cylinder-head-sector tuple and a
// logical block address, for a disk geometry of heads per cylinder and sectors per track, and
// the last sector of a run of sectors. Sectors count from 1, cylinders and heads from 0; heads
// and sectors must not be zero.
//
// The converter's fields work in unsigned 32-bit arithmetic, wrapping at every step as partition
// table tools do (LbaFromChs, ChsFromLba). A partition table's entries are checked in 64 bits,
// where no step wraps (ExactLbaFromChs, LastSectorOf).
//
//   LbaFromChs({0, 32, 33}, {255, 63})          == 2048
//   ChsFromLba(16450559, {255, 63})             == {1023, 254, 63}
//   LbaFromChs({267349, 89, 5}, {255, 63})      == 0
//   ExactLbaFromChs({267349, 89, 5}, {255, 63}) == 4294967296
//   LastSectorOf(2048, 40960)                   == 43007

#include <cstdint>

namespace vexmar {

struct ChsTuple {
    std::uint32_t cylinder;
    std::uint32_t head;
    std::uint32_t sector;
    friend bool operator==(const ChsTuple&, const ChsTuple&) = default;
};

struct DiskGeometry {
    std::uint32_t heads;
    std::uint32_t sectors;
    friend bool operator==(const DiskGeometry&, const DiskGeometry&) = default;
};

// ((c * H + h) * S + s) - 1.
std::uint32_t LbaFromChs(const ChsTuple& chs, const DiskGeometry& geometry);

// Cylinder by two divisions, so that H * S is never formed and cannot overflow.
ChsTuple ChsFromLba(std::uint32_t lba, const DiskGeometry& geometry);

// ((c * H + h) * S + s) - 1 in 64 bits: exact for fields and geometry below 65536, and so for
// every tuple a partition table holds. The sector must not be zero.
std::uint64_t ExactLbaFromChs(const ChsTuple& chs, const DiskGeometry& geometry);

// The last of `count` sectors from `start`: start + count - 1, and `start` itself for an empty
// run, so that an entry of size 0 is checked where it begins.
std::uint64_t LastSectorOf(std::uint64_t start, std::uint64_t count);

} // namespace vexmar
