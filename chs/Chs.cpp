/*
 * Plain unsigned arithmetic on the arguments alone, with no range checks, so callers must bring
 * valid geometry.
 */
#include "Chs.h"

namespace vexmar {

std::uint32_t LbaFromChs(const ChsTuple& chs, const DiskGeometry& geometry) {
    return ((chs.cylinder * geometry.heads + chs.head) * geometry.sectors + chs.sector) - 1U;
}

ChsTuple ChsFromLba(std::uint32_t lba, const DiskGeometry& geometry) {
    // With 255 heads and 63 sectors, 2048 gives 2048/255/63 = 0, 32 % 255 = 32 and 32 + 1 = 33.
    return {lba / geometry.heads / geometry.sectors, lba / geometry.sectors % geometry.heads,
            lba % geometry.sectors + 1U};
}

std::uint64_t ExactLbaFromChs(const ChsTuple& chs, const DiskGeometry& geometry) {
    // Widening the first operand carries 64 bits through every later step.
    return (std::uint64_t{chs.cylinder} * geometry.heads + chs.head) * geometry.sectors +
           chs.sector - 1U;
}

std::uint64_t LastSectorOf(std::uint64_t start, std::uint64_t count) {
    return count == 0 ? start : start + count - 1;
}

} // namespace vexmar
