#pragma once
// A drive's own geometry in cylinders, heads and sectors per track, as a controller reports it,
// and the one a disk image's container stores for the controller an emulator presents (a VHD's
// footer, a VMDK's descriptor, a VDI's header), with the container's name for the reports.

#include <cstdint>
#include <string>

namespace vexmar {

struct DriveGeometry {
    std::uint64_t cylinders;
    std::uint32_t heads;
    std::uint32_t sectors;
    friend bool operator==(const DriveGeometry&, const DriveGeometry&) = default;
};

struct ImageGeometry {
    DriveGeometry geometry;
    std::string container; // "VHD", "VMDK", "VDI"
    friend bool operator==(const ImageGeometry&, const ImageGeometry&) = default;
};

} // namespace vexmar
