/*
 * Computes the list of geometries a BIOS may show for a disk, and picks from such a list those
 * matching given heads and sectors. BiosTranslations first looks for a usable drive geometry,
 * which feeds both the untranslated entry and the bit-shifted one; the LBA-assisted entry needs
 * the sector count alone. Divisions round down, and the presented cylinders are cut last, so the
 * drive's full cylinder count stays available beside them.
 */
#include "BiosTranslation.h"

#include "GeometryTally.h"

#include <algorithm>

namespace vexmar {
namespace {

constexpr std::uint32_t kAtaHeads = 16;
constexpr std::uint32_t kAtaSectors = 63;
constexpr std::uint64_t kAtaCylinders = 16383;
constexpr std::uint32_t kLbaSectors = 63;

// The heads LBA-assisted translation gives a disk of up to `sectors`.
struct HeadsStep {
    std::uint64_t sectors;
    std::uint32_t heads;
};
// Must stay in ascending order, as the first step that is large enough wins. Each limit is 1024 *
// heads * 63, so a disk exactly at it gets 1024 cylinders: 2,064,384 / (32 * 63) = 1024, while one
// sector more moves to 64 heads and 512 cylinders.
constexpr HeadsStep kLbaSteps[] = {
    {1'032'192, 16},  // 504 MiB
    {2'064'384, 32},  // 1008 MiB
    {4'128'768, 64},  // 2016 MiB
    {8'257'536, 128}, // 4032 MiB
};

std::uint64_t CutCylinders(std::uint64_t cylinders) {
    return std::min<std::uint64_t>(cylinders, kBiosCylinders);
}

// The drive's own geometry where one is known: the image's before the device's.
std::optional<PresentedGeometry> KnownDrive(std::uint64_t sectorCount,
                                            const std::optional<ImageGeometry>& image,
                                            std::optional<DiskGeometry> device) {
    // An image geometry outside the INT 13h range does not end the search; the device's is tried
    // next. The presented field stays empty here and is filled by BiosTranslations.
    if (image && FitsInt13(image->geometry)) {
        return PresentedGeometry{Translation::None, {}, TranslatedFrom::Image, image->geometry};
    }
    if (device) {
        const DriveGeometry drive{sectorCount / (std::uint64_t{device->heads} * device->sectors),
                                  device->heads, device->sectors};
        if (FitsInt13(drive)) {
            return PresentedGeometry{Translation::None, {}, TranslatedFrom::Device, drive};
        }
    }
    return std::nullopt;
}

} // namespace

bool FitsInt13(const DriveGeometry& drive) {
    return drive.heads >= 1 && drive.heads <= kMaxHeads && drive.sectors >= 1 &&
           drive.sectors <= kMaxSectors;
}

// 20,000,000 sectors / 1008 give 19,841 cylinders, which are capped at 16,383.
DriveGeometry AtaGeometry(std::uint64_t sectors) {
    return {std::min(sectors / (kAtaHeads * kAtaSectors), kAtaCylinders), kAtaHeads, kAtaSectors};
}

// 16383/16/63 becomes 8191/32, 4095/64, 2047/128 and 1023/256 in turn, and is presented as
// 1023/255/63.
DriveGeometry LargeGeometry(const DriveGeometry& drive) {
    DriveGeometry shifted = drive;
    // The limit of kMaxHeads + 1 lets 128 heads double to 256; stopping at 255 would leave the
    // drive above at 2047 cylinders, to be cut to 1024.
    while (shifted.cylinders > kBiosCylinders && shifted.heads * 2 <= kMaxHeads + 1) {
        shifted.heads *= 2;
        shifted.cylinders /= 2;
    }
    shifted.heads = std::min(shifted.heads, kMaxHeads);
    shifted.cylinders = CutCylinders(shifted.cylinders);
    return shifted;
}

DriveGeometry LbaAssistedGeometry(std::uint64_t sectors) {
    std::uint32_t heads = kMaxHeads;
    for (const HeadsStep& step : kLbaSteps) {
        if (sectors <= step.sectors) {
            heads = step.heads;
            break;
        }
    }
    return {CutCylinders(sectors / (std::uint64_t{heads} * kLbaSectors)), heads, kLbaSectors};
}

std::vector<PresentedGeometry> BiosTranslations(std::uint64_t sectorCount, std::uint32_t sectorSize,
                                                const std::optional<ImageGeometry>& image,
                                                std::optional<DiskGeometry> device) {
    if (sectorSize != kBiosSectorSize) {
        return {};
    }
    std::vector<PresentedGeometry> translations;
    const std::optional<PresentedGeometry> known = KnownDrive(sectorCount, image, device);
    if (known) {
        PresentedGeometry none = *known;
        // Only the presented cylinders are cut; drive keeps the full count, which LargeGeometry
        // must start from.
        none.presented = {CutCylinders(none.drive.cylinders), none.drive.heads, none.drive.sectors};
        translations.push_back(none);
    }
    translations.push_back(
        {Translation::Lba, LbaAssistedGeometry(sectorCount), TranslatedFrom::Size, {}});
    const TranslatedFrom largeFrom = known ? known->from : TranslatedFrom::AtaSize;
    const DriveGeometry drive = known ? known->drive : AtaGeometry(sectorCount);
    translations.push_back({Translation::Large, LargeGeometry(drive), largeFrom, drive});
    return translations;
}

std::vector<PresentedGeometry>
TranslationsPresenting(const std::vector<PresentedGeometry>& translations,
                       const DiskGeometry& geometry) {
    std::vector<PresentedGeometry> presenting;
    for (const PresentedGeometry& translation : translations) {
        // A drive of 1000/16/63 is presented with 16 heads by none, lba and large alike; large
        // doubled nothing, so the first two are returned. Shifts is asked of large alone, because
        // the zero drive of an lba entry would make it true.
        if (translation.HeadsAndSectors() == geometry &&
            (translation.translation != Translation::Large || translation.Shifts())) {
            presenting.push_back(translation);
        }
    }
    return presenting;
}

} // namespace vexmar
