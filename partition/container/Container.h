#pragma once
// What kind of disk image a file is, told by its content alone (never by its name), and the
// virtual disk inside it.
//
// A container's virtual disk is a ByteSource whose Size() is the disk's virtual size; a sector
// the image does not hold reads as zeros, as each format defines. Writes go only into sectors
// the image already holds (any sector of a fixed or flat image, an allocated block or grain of
// a dynamic one); a write that would need a new block throws WriteRefused, and the container's
// own metadata (footers, headers, tables, bitmaps, descriptors) is never written.
//
// Kinds that hold a disk only together with another image (differencing VHD and VDI, VMDK
// deltas), compressed ones (stream-optimised VMDK) and the formats read here only once
// converted (qcow2, VHDX) throw PartitionError naming the kind and the qemu-img command that
// converts it. A container that contradicts itself (a table past the file's end or over its
// own metadata, a wrong checksum, a truncated footer, a missing extent file, absurd sizes)
// throws PartitionError with one reason; nothing is written then.

#include "ByteSource.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vexmar {

// The most a VMDK descriptor may hold; one of a few lines is a few hundred bytes.
inline constexpr std::uint64_t kMaxDescriptorBytes = 64 * 1024;

// The largest virtual disk believed: 1 PiB, far past what any of these formats addresses.
inline constexpr std::uint64_t kMaxVirtualSize = std::uint64_t{1} << 50U;

enum class ContainerKind {
    Raw,
    VhdFixed,
    VhdDynamic,
    VmdkSparse,
    VmdkFlat,
    VdiFixed,
    VdiDynamic,
};

// "raw disk", "VHD (fixed)", "VMDK (monolithic sparse)", ...: the kind as a report names it.
std::string_view ContainerName(ContainerKind kind);

// A CHS geometry the image stores for the controller that presents the disk to an emulated
// BIOS. Only geometries with all three numbers nonzero are given.
struct ContainerGeometry {
    // Where the image keeps it: "VHD footer", "VMDK ddb.geometry", "VMDK ddb.geometry.bios",
    // "VDI header", "VDI header LCHS".
    std::string where;
    std::uint32_t cylinders;
    std::uint32_t heads;
    std::uint32_t sectors;
    friend bool operator==(const ContainerGeometry&, const ContainerGeometry&) = default;
};

struct Container {
    ContainerKind kind = ContainerKind::Raw;
    std::vector<ContainerGeometry> geometries;
    // The virtual disk; empty for a raw disk, which is the file itself.
    std::unique_ptr<ByteSource> disk;
    // Why the image must not be written at all, where it may be read.
    std::optional<std::string> writeRefusal;
};

// Opens a file that a container names (a VMDK descriptor's extent), by the name the descriptor
// gives, with the access the container was opened with.
using ExtentOpener = std::function<std::unique_ptr<ByteSource>(const std::string& name)>;

// Tells what the bytes of file hold; file must outlive the container's disk.
Container ReadContainer(ByteSource& file, const ExtentOpener& openExtent);

} // namespace vexmar
