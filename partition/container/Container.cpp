/*
 * Recognises an image by its first bytes and, for a VHD, by its end as well, then hands the file
 * to the reader of that format. Formats that are only named and refused are tested first, then
 * VMDK, VDI and VHD. A file that passes every test is taken for a raw disk.
 */
#include "Container.h"

#include "Metadata.h"
#include "Vdi.h"
#include "Vhd.h"
#include "VmdkDescriptor.h"
#include "VmdkExtents.h"

#include <algorithm>

namespace vexmar {
namespace {

// Formats told apart by their first bytes and read here only once converted.
void RefuseUnread(std::span<const std::uint8_t> head) {
    using namespace std::string_view_literals;
    std::string name;
    // The sv literals carry their length, so the zero byte that ends the QED magic has to match
    // too.
    if (StartsWith(head, "QFI\xfb"sv)) {
        // Byte 7 is the low byte of the big-endian version; a head too short to hold it is
        // reported as qcow2.
        name = head.size() >= 8 && head[7] == 1 ? "a qcow image" : "a qcow2 image";
    } else if (StartsWith(head, "vhdxfile"sv)) {
        name = "a VHDX image";
    } else if (StartsWith(head, "QED\0"sv)) {
        name = "a QED image";
    } else if (StartsWith(head, "COWD"sv)) {
        name = "a VMware ESX sparse extent";
    } else {
        return;
    }
    throw PartitionError("is " + name + ", which is not read here; " + ConvertHint());
}

// A fixed VHD's footer cut short leaves the file a part sector long, beginning with its cookie.
void RefuseCutFooter(ByteSource& file) {
    // With 200 footer bytes left after a disk of 1048576 bytes, the remainder is 200 and the
    // cookie is read at 1048576. Fewer than 8 bytes cannot hold the cookie, so such a file passes.
    const std::uint64_t part = file.Size() % kVhdFooterSize;
    if (part >= 8 && StartsWith(ReadBytes(file, file.Size() - part, 8), "conectix")) {
        throw PartitionError("is a damaged VHD: its footer at the end is cut short, " +
                             std::to_string(part) + " of its 512 bytes are left");
    }
}

} // namespace

std::string_view ContainerName(ContainerKind kind) {
    switch (kind) {
    case ContainerKind::Raw:
        return "raw disk";
    case ContainerKind::VhdFixed:
        return "VHD (fixed)";
    case ContainerKind::VhdDynamic:
        return "VHD (dynamic)";
    case ContainerKind::VmdkSparse:
        return "VMDK (sparse)";
    case ContainerKind::VmdkFlat:
        return "VMDK (flat)";
    case ContainerKind::VdiFixed:
        return "VDI (fixed)";
    case ContainerKind::VdiDynamic:
        return "VDI (dynamic)";
    }
    // Reached only by a value outside the enumeration.
    return "raw disk";
}

Container ReadContainer(ByteSource& file, const ExtentOpener& openExtent) {
    const Bytes head = ReadBytes(
        file, 0, static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), kVhdFooterSize)));
    RefuseUnread(head);
    if (HasSparseExtentMagic(head)) {
        return ReadMonolithicSparse(file);
    }
    if (IsVmdkDescriptorFile(head)) {
        return ReadVmdkDescriptorFile(file, openExtent);
    }
    if (HasVdiSignature(head)) {
        return ReadVdi(file);
    }
    // A fixed VHD begins with the disk's own bytes, so only its end gives it away.
    if (StartsWith(head, "conectix") || EndsInVhdFooter(file)) {
        return ReadVhd(file);
    }
    // Comes last, so that only a file about to be taken for raw is tested for a cut footer.
    RefuseCutFooter(file);
    return {};
}

} // namespace vexmar
