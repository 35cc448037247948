#pragma once
// The geometries that the usual BIOS translations present through INT 13h for a disk, and so
// the ones a system that partitioned it through its BIOS wrote the table's tuples at. All count
// 512-byte sectors, as a BIOS does; a disk of other sectors has no translation.
//
// none: the drive's own geometry (an image's stored C/H/S, otherwise a device's, whose
//   cylinders are its sectors / (heads * sectors)), known only for a drive of 1 to 255 heads
//   and 1 to 63 sectors per track; cylinders past 1024 are cut to 1024.
// large (bit-shifting, "ECHS"): from the drive's own geometry, or where none is known from the
//   one an ATA drive reports for its size (16 heads, 63 sectors, sectors / 1008 cylinders, at
//   most 16383), the heads are doubled and the cylinders halved, rounding down, while there are
//   more than 1024 cylinders and the doubled heads are at most 256. 256 heads (16 doubled four
//   times) are presented as 255, as DOS cannot take 256: the cylinders stay as shifted. Cylinders
//   still past 1024 are cut to 1024. Where nothing is doubled, it presents the drive's geometry.
// lba (LBA-assisted): 63 sectors per track, and heads by the disk's sectors: up to 1,032,192
//   (504 MiB, 1024 * 16 * 63) 16 heads, up to 2,064,384 (1008 MiB) 32, up to 4,128,768
//   (2016 MiB) 64, up to 8,257,536 (4032 MiB) 128, above 255; cylinders the sectors /
//   (heads * 63), rounding down, at most 1024.

#include "Chs.h"
#include "ImageGeometry.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace vexmar {

enum class Translation { None, Large, Lba };

// Where the geometry a translation starts from came from; Size: from the disk's size alone.
enum class TranslatedFrom { Image, Device, AtaSize, Size };

struct PresentedGeometry {
    Translation translation;
    DriveGeometry presented;
    TranslatedFrom from;
    DriveGeometry drive; // the geometry translated; for lba, all zero
    bool Shifts() const { return presented.heads != drive.heads; }
    DiskGeometry HeadsAndSectors() const { return {presented.heads, presented.sectors}; }
    friend bool operator==(const PresentedGeometry&, const PresentedGeometry&) = default;
};

inline constexpr std::uint32_t kBiosSectorSize = 512;
inline constexpr std::uint32_t kBiosCylinders = 1024;

// A geometry a BIOS can present untranslated: 1 to 255 heads, 1 to 63 sectors per track.
bool FitsInt13(const DriveGeometry& drive);
DriveGeometry AtaGeometry(std::uint64_t sectors);
DriveGeometry LargeGeometry(const DriveGeometry& drive);
DriveGeometry LbaAssistedGeometry(std::uint64_t sectors);

// none (where a drive's own geometry is known), lba and large, in that order, the likelier
// first; nothing for a disk whose sectors are not of 512 bytes.
std::vector<PresentedGeometry> BiosTranslations(std::uint64_t sectorCount, std::uint32_t sectorSize,
                                                const std::optional<ImageGeometry>& image,
                                                std::optional<DiskGeometry> device);

// The translations that present heads and sectors as `geometry`. A large translation that
// doubles nothing is left out: it is the drive's own geometry, none where that is known.
std::vector<PresentedGeometry>
TranslationsPresenting(const std::vector<PresentedGeometry>& translations,
                       const DiskGeometry& geometry);

} // namespace vexmar
