#pragma once
// What the container readers share in checking a file's metadata before believing it: reading
// a region that must lie within the file, regions that must not overlap, blocks that must be
// distinct, and the words of a refusal.

#include "ByteSource.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexmar {

// "convert it with qemu-img convert -O raw IN OUT, and read the raw disk".
std::string ConvertHint();

bool IsPowerOfTwo(std::uint64_t value);

// Whether bytes begin with magic, byte for byte.
bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic);

// A part of the file that the container claims for one purpose.
struct Region {
    std::uint64_t start;
    std::uint64_t length;
    std::string name; // "block table", "block 7", as a reason names it
};

// The bytes of region, which must lie within the file ("its block table reaches past the end of
// the file").
Bytes ReadRegion(ByteSource& file, const Region& region);

// Throws when a region reaches past end (named by endName: "the end of the file") or two of
// them share a byte: a write into one would then change the other.
void RequireApart(std::vector<Region> regions, std::uint64_t end,
                  const std::string& endName = "the end of the file");

} // namespace vexmar
