/*
 * Helpers for reading a container's own metadata: magic numbers, sizes and the placing of its
 * regions. A region that does not fit throws PartitionError with its name in the message.
 */
#include "Metadata.h"

#include <algorithm>

namespace vexmar {

std::string ConvertHint() {
    return "convert it with 'qemu-img convert -O raw IN OUT' and read the raw disk OUT";
}

bool IsPowerOfTwo(std::uint64_t value) {
    // 8 & 7 is 0, while 12 & 11 leaves 8; zero would pass the mask, so it is excluded first.
    return value != 0 && (value & (value - 1)) == 0;
}

// The cast matters where char is signed: there the byte 0xfb in a magic would be negative and
// never match.
bool StartsWith(std::span<const std::uint8_t> bytes, std::string_view magic) {
    return bytes.size() >= magic.size() &&
           std::equal(magic.begin(), magic.end(), bytes.begin(),
                      [](char a, std::uint8_t b) { return static_cast<unsigned char>(a) == b; });
}

Bytes ReadRegion(ByteSource& file, const Region& region) {
    // Tested before reading, so an absurd length is refused before a buffer of that size is asked
    // for.
    if (region.start > file.Size() || region.length > file.Size() - region.start) {
        throw PartitionError("is a damaged container: its " + region.name +
                             " reaches past the end of the file");
    }
    return ReadBytes(file, region.start, static_cast<std::size_t>(region.length));
}

void RequireApart(std::vector<Region> regions, std::uint64_t end, const std::string& endName) {
    std::sort(regions.begin(), regions.end(),
              [](const Region& a, const Region& b) { return a.start < b.start; });
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const Region& region = regions[i];
        if (region.start > end || region.length > end - region.start) {
            throw PartitionError("is a damaged container: its " + region.name + " reaches past " +
                                 endName);
        }
        // Once sorted by start, comparing neighbours is enough. Regions may touch: one ending at
        // 512 and one starting there pass. The sum cannot overflow, since the previous round kept
        // that region within end.
        if (i > 0 && regions[i - 1].start + regions[i - 1].length > region.start) {
            throw PartitionError("is a damaged container: its " + regions[i - 1].name +
                                 " overlaps its " + region.name);
        }
    }
}

} // namespace vexmar
