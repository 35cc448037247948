#include "Chs.h"

namespace vexmar {

std::uint32_t LbaFromChs(const ChsTuple& chs, const DiskGeometry& geometry) {
    return ((chs.cylinder * geometry.heads + chs.head) * geometry.sectors + chs.sector) - 1U;
}

ChsTuple ChsFromLba(std::uint32_t lba, const DiskGeometry& geometry) {
    return {lba / geometry.heads / geometry.sectors, lba / geometry.sectors % geometry.heads,
            lba % geometry.sectors + 1U};
}

} // namespace vexmar
