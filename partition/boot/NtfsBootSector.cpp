// Recognising an NTFS boot sector and reading its fields.
#include "NtfsBootSector.h"

#include "FatBootSector.h"
#include "LittleEndian.h"

#include <algorithm>
#include <bit>
#include <string_view>

namespace vexmar {
namespace {

constexpr std::string_view kOemName = "NTFS    ";
constexpr std::size_t kOemNameOffset = 3;
constexpr std::size_t kBytesPerSectorOffset = 11;
constexpr std::size_t kTotalOffset = 40;
constexpr std::size_t kSerialOffset = 72;

} // namespace

bool IsNtfs(std::span<const std::uint8_t> sector) {
    return std::equal(kOemName.begin(), kOemName.end(), sector.begin() + kOemNameOffset,
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

// The geometry is not judged here, so a record with wrong heads or sectors per track stays sane
// and can still be compared with the disk's. The total's bound keeps the volume's byte size within
// 64 bits.
bool NtfsFieldsSane(std::span<const std::uint8_t> sector) {
    const BootFields fields = NtfsFields(sector);
    return std::has_single_bit(fields.bytesPerSector) && fields.bytesPerSector >= 512 &&
           fields.bytesPerSector <= 4096 && fields.totalSectors != 0 &&
           fields.totalSectors < (std::uint64_t{1} << 52U);
}

BootFields NtfsFields(std::span<const std::uint8_t> sector) {
    // The values follow the order in which BootFields declares its members. All are 64-bit
    // numbers, so a swapped pair would still compile. Nothing is validated, which lets
    // NtfsFieldsSane call this first.
    return {GetLittleEndian(sector, kBytesPerSectorOffset, 2),
            GetLittleEndian(sector, kSectorsPerTrackOffset, 2),
            GetLittleEndian(sector, kHeadsOffset, 2),
            GetLittleEndian(sector, kHiddenSectorsOffset, 4),
            GetLittleEndian(sector, kTotalOffset, 8)};
}

std::uint64_t NtfsSerial(std::span<const std::uint8_t> sector) {
    return GetLittleEndian(sector, kSerialOffset, 8);
}

} // namespace vexmar
