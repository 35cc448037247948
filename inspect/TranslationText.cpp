/*
 * Builds the phrases for the geometry a BIOS presents: helpers write a drive's
 * cylinders/heads/sectors or a disk's size, TranslationText joins one of them to the kind of
 * translation, and PresentedByText strings together the phrases of the translations that give one
 * geometry. ImageGeometryText stands apart and sets the image's stored geometry beside the
 * table's. No state is kept between calls.
 */
#include "TranslationText.h"

#include "Describe.h"

#include <limits>

namespace vexmar::inspect {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20U;
constexpr std::uint64_t kGiB = std::uint64_t{1} << 30U;

std::string ChsText(const DriveGeometry& drive) {
    return std::to_string(drive.cylinders) + "/" + std::to_string(drive.heads) + "/" +
           std::to_string(drive.sectors);
}

// choice.image is read unchecked, so a translation marked Image needs a choice that holds an
// image. Size names no drive and gives empty text; LBA-assisted translation is worded from the
// disk's size instead.
std::string DriveText(const PresentedGeometry& translation, const GeometryChoice& choice) {
    switch (translation.from) {
    case TranslatedFrom::Image:
        return "the " + choice.image->container + " image's " + ChsText(translation.drive);
    case TranslatedFrom::Device:
        return "the device's " + ChsText(translation.drive);
    case TranslatedFrom::AtaSize:
        return "the ATA drive geometry " + ChsText(translation.drive);
    case TranslatedFrom::Size:
        break;
    }
    return {};
}

// "a 1000 MiB disk", or "a disk of 2048001 sectors".
std::string DiskText(std::uint64_t sectors) {
    // Only the MiB and GiB forms end in "iB", and that ending picks the word order.
    const std::string size = DiskSizeText(sectors, kBiosSectorSize);
    return size.ends_with("iB") ? "a " + size + " disk" : "a disk of " + size;
}

} // namespace

std::string_view TranslationName(Translation translation) {
    switch (translation) {
    case Translation::None:
        return "none";
    case Translation::Large:
        return "large";
    case Translation::Lba:
        return "lba";
    }
    return {};
}

// Searches through TranslationName, so the words read and the words written cannot differ. The
// match is exact: "LBA" gives nullopt. A new translation must join this list to be found.
std::optional<Translation> TranslationNamed(std::string_view name) {
    for (const Translation translation :
         {Translation::None, Translation::Large, Translation::Lba}) {
        if (name == TranslationName(translation)) {
            return translation;
        }
    }
    return std::nullopt;
}

std::string_view TranslatedFromName(TranslatedFrom from) {
    switch (from) {
    case TranslatedFrom::Image:
        return "image";
    case TranslatedFrom::Device:
        return "device";
    case TranslatedFrom::AtaSize:
        return "ata";
    case TranslatedFrom::Size:
        return "size";
    }
    return {};
}

// Takes the largest unit that divides the size evenly. With 512-byte sectors, 2048000 sectors are
// 1048576000 bytes, no whole GiB but 1000 MiB; one sector more leaves a remainder of 512 and is
// given in sectors. sectorSize must not be zero.
std::string DiskSizeText(std::uint64_t sectors, std::uint32_t sectorSize) {
    // Past this no byte count fits in 64 bits; no such disk exists.
    if (sectors > std::numeric_limits<std::uint64_t>::max() / sectorSize) {
        return std::to_string(sectors) + " sectors";
    }
    const std::uint64_t bytes = sectors * sectorSize;
    // Zero is a multiple of everything, so without the first test an empty disk would read "0 GiB"
    // and not "0 sectors".
    if (bytes != 0 && bytes % kGiB == 0) {
        return std::to_string(bytes / kGiB) + " GiB";
    }
    if (bytes != 0 && bytes % kMiB == 0) {
        return std::to_string(bytes / kMiB) + " MiB";
    }
    return std::to_string(sectors) + " sectors";
}

std::string TranslationText(const PresentedGeometry& translation, const GeometryChoice& choice,
                            std::uint64_t sectors) {
    switch (translation.translation) {
    case Translation::None:
        return "no translation of " + DriveText(translation, choice);
    case Translation::Large:
        return "large translation of " + DriveText(translation, choice);
    case Translation::Lba:
        return "LBA-assisted translation of " + DiskText(sectors);
    }
    return {};
}

std::string PresentedByText(const GeometryChoice& choice, const DiskGeometry& geometry,
                            std::uint64_t sectors) {
    const std::vector<PresentedGeometry> presenting =
        TranslationsPresenting(choice.translations, geometry);
    std::string text;
    for (std::size_t i = 0; i < presenting.size(); ++i) {
        if (i == 0) {
            text = GeometryText(geometry) + ": ";
        } else {
            // Three translations read "A, B and C", two "A and B".
            text += i + 1 == presenting.size() ? " and " : ", ";
        }
        text += TranslationText(presenting[i], choice, sectors);
    }
    return text;
}

std::string ImageGeometryText(const GeometryChoice& choice) {
    if (!choice.image) {
        return {};
    }
    const DriveGeometry& stored = choice.image->geometry;
    const std::string text = "the " + choice.image->container + " stores " + ChsText(stored) +
                             " (cylinders/heads/sectors)";
    const std::optional<DiskGeometry> table = choice.TableGeometry();
    const std::string follows =
        table ? "; the table's tuples follow " + GeometryText(*table) : std::string();
    if (!FitsInt13(stored)) {
        return text +
               ", which no BIOS presents untranslated (it takes 1 to 255 heads and 1 to 63 "
               "sectors per track)" +
               follows;
    }
    if (!table) {
        return text + ", which the image presents to the emulated controller";
    }
    // Cylinders play no part: a stored 1004/12/17 matches a table of 12/17, while a table of
    // 255/63 falls to the last return.
    if (*table == DiskGeometry{stored.heads, stored.sectors}) {
        return text + ", which the table's tuples follow";
    }
    return text + "; the image presents " + ChsText(stored) + " to the emulated controller" +
           follows;
}

} // namespace vexmar::inspect
