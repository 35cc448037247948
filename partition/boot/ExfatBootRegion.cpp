// Recognising an exFAT boot region, reading its fields and computing its checksum.
#include "ExfatBootRegion.h"

#include "LittleEndian.h"

#include <algorithm>
#include <string_view>

namespace vexmar {
namespace {

constexpr std::string_view kOemName = "EXFAT   ";
constexpr std::size_t kOemNameOffset = 3;
constexpr std::size_t kVolumeLengthOffset = 72;
constexpr std::size_t kSerialOffset = 100;
constexpr std::size_t kVolumeFlagsOffset = 106;
constexpr std::size_t kBytesPerSectorShiftOffset = 108;
constexpr std::size_t kSectorsPerClusterShiftOffset = 109;
constexpr std::size_t kFatCountOffset = 110;
constexpr std::size_t kPercentInUseOffset = 112;

// Offsets count from the start of the region, so only the boot sector's own three bytes are
// skipped; the same positions in later sectors still count. The checksum and SameExfatRegions
// share this test, so they agree on which bytes may change.
bool LeftOutOfChecksum(std::size_t offset) {
    return offset == kVolumeFlagsOffset || offset == kVolumeFlagsOffset + 1 ||
           offset == kPercentInUseOffset;
}

} // namespace

bool IsExfat(std::span<const std::uint8_t> sector) {
    return std::equal(kOemName.begin(), kOemName.end(), sector.begin() + kOemNameOffset,
                      [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; });
}

bool ExfatFieldsSane(std::span<const std::uint8_t> sector) {
    const std::uint8_t sectorShift = sector[kBytesPerSectorShiftOffset];
    const std::uint8_t fats = sector[kFatCountOffset];
    // The two shifts add up to the cluster's: 25 gives 32 MiB, so 512-byte sectors (shift 9) allow
    // a cluster shift of up to 16. The sum is done in int and cannot wrap. A length below 2^52
    // sectors of at most 4096 bytes keeps the volume's byte size within 64 bits.
    return sectorShift >= 9 && sectorShift <= 12 &&
           sectorShift + sector[kSectorsPerClusterShiftOffset] <= 25 && fats >= 1 && fats <= 2 &&
           GetLittleEndian(sector, kVolumeLengthOffset, 8) != 0 &&
           GetLittleEndian(sector, kVolumeLengthOffset, 8) < (std::uint64_t{1} << 52U);
}

BootFields ExfatFields(std::span<const std::uint8_t> sector) {
    const std::uint8_t sectorShift = sector[kBytesPerSectorShiftOffset];
    // Fields are read from records that are not sane too, and shifting a 64-bit value by 64 or
    // more is undefined, so such a shift byte gives 0.
    return {sectorShift < 64 ? std::uint64_t{1} << sectorShift : 0, 0, 0,
            GetLittleEndian(sector, kExfatPartitionOffsetOffset, 8),
            GetLittleEndian(sector, kVolumeLengthOffset, 8)};
}

std::uint64_t ExfatSerial(std::span<const std::uint8_t> sector) {
    return GetLittleEndian(sector, kSerialOffset, 4);
}

std::uint32_t ExfatChecksum(std::span<const std::uint8_t> region, std::size_t sectorSize) {
    std::uint32_t checksum = 0;
    for (std::size_t i = 0; i < (kExfatRegionSectors - 1) * sectorSize; ++i) {
        if (!LeftOutOfChecksum(i)) {
            // Rotates the sum right by one bit, then adds the byte, wrapping at 32 bits: a sum of
            // 3 and a byte of 5 give 0x80000000 + 1 + 5 = 0x80000006. The result depends on the
            // order of the bytes.
            checksum = ((checksum & 1U) != 0 ? 0x80000000U : 0U) + (checksum >> 1U) + region[i];
        }
    }
    return checksum;
}

bool ExfatChecksumHolds(std::span<const std::uint8_t> region, std::size_t sectorSize) {
    const std::uint32_t checksum = ExfatChecksum(region, sectorSize);
    const std::size_t last = (kExfatRegionSectors - 1) * sectorSize;
    // Each 4-byte copy must match: with 512-byte sectors, the 128 copies from byte 5632 to 6143.
    for (std::size_t at = last; at < last + sectorSize; at += 4) {
        if (GetLittleEndian(region, at, 4) != checksum) {
            return false;
        }
    }
    return true;
}

// Call it after the last change to the first 11 sectors. The sector it fills is not summed, so
// writing it leaves the checksum valid.
void WriteExfatChecksum(std::span<std::uint8_t> region, std::size_t sectorSize) {
    const std::uint32_t checksum = ExfatChecksum(region, sectorSize);
    const std::size_t last = (kExfatRegionSectors - 1) * sectorSize;
    for (std::size_t at = last; at < last + sectorSize; at += 4) {
        PutLittleEndian(region, at, 4, checksum);
    }
}

bool SameExfatRegions(std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && !LeftOutOfChecksum(i)) {
            return false;
        }
    }
    return true;
}

} // namespace vexmar
