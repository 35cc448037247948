/*
 * Maps a partition type byte to a display name through a single switch, with no state.
 */
#include "TypeNames.h"

namespace vexmar {

// The views point at string literals, so they stay valid for the whole run and callers need not
// copy them.
std::string_view PartitionTypeName(std::uint8_t type) {
    switch (type) {
    case 0x01:
        return "FAT12";
    case 0x04:
        return "FAT16 <32M";
    case 0x05:
        return "Extended";
    case 0x06:
        return "FAT16";
    case 0x07:
        return "HPFS/NTFS/exFAT";
    case 0x0B:
        return "W95 FAT32";
    case 0x0C:
        return "W95 FAT32 (LBA)";
    case 0x0E:
        return "W95 FAT16 (LBA)";
    case 0x0F:
        return "W95 Ext'd (LBA)";
    case 0x27:
        return "Hidden NTFS WinRE";
    case 0x82:
        return "Linux swap";
    case 0x83:
        return "Linux";
    // 05, 0F and 85 are also the types IsExtendedType() accepts.
    case 0x85:
        return "Linux extended";
    case 0x8E:
        return "Linux LVM";
    case 0xA5:
        return "FreeBSD";
    case 0xA6:
        return "OpenBSD";
    case 0xAF:
        return "HFS / HFS+";
    case 0xEE:
        return "GPT";
    case 0xEF:
        return "EFI (FAT-12/16/32)";
    case 0xFD:
        return "Linux raid autodetect";
    default:
        // This view has a null data pointer, so test it with empty() before passing it on as a C
        // string.
        return {};
    }
}

} // namespace vexmar
