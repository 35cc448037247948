#pragma once
// The words for the geometries BIOS translations present, and for the geometry an image's
// container stores, beside the table's.

#include "GeometryChoice.h"

#include <optional>
#include <string>
#include <string_view>

namespace vexmar::inspect {

// "none", "large", "lba": the JSON's words and --translation's.
std::string_view TranslationName(Translation translation);
std::optional<Translation> TranslationNamed(std::string_view name);
std::string_view TranslatedFromName(TranslatedFrom from);
// "1000 MiB", "12 GiB", or "2048001 sectors" where the size is no whole MiB.
std::string DiskSizeText(std::uint64_t sectors, std::uint32_t sectorSize);
// "LBA-assisted translation of a 1000 MiB disk", "large translation of the device's 16383/16/63".
std::string TranslationText(const PresentedGeometry& translation, const GeometryChoice& choice,
                            std::uint64_t sectors);
// "32/63: LBA-assisted translation of a 1000 MiB disk", or empty when no translation presents it.
std::string PresentedByText(const GeometryChoice& choice, const DiskGeometry& geometry,
                            std::uint64_t sectors);
// What the image stores and what that means beside the table's tuples ("the VHD stores
// 1004/12/17 (cylinders/heads/sectors); the image presents 1004/12/17 to the emulated
// controller; the table's tuples follow 255/63"); empty without an image's geometry.
std::string ImageGeometryText(const GeometryChoice& choice);

} // namespace vexmar::inspect
