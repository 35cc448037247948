#pragma once
// The boot record at the start of a partition, recognised from its own bytes: a FAT12, FAT16 or
// FAT32 boot sector, an NTFS boot sector or an exFAT boot region. Each stores its own copy of
// where it lies: the bytes per sector, the geometry its boot code reads with (FAT and NTFS) and
// its start on the disk (hidden sectors; exFAT's partition offset), and its size. Most keep a
// backup: FAT32 at the sector its BPB names, NTFS in the sector past the volume's end, exFAT in
// the 12 sectors after its boot region.
//
// A backup is taken for one only when it is the same volume's (SameVolume); a sector in its
// place that is not, such as a file's data at the sector a wrong total names, is left alone.
//
// Reading throws only when the source does: what lies past its end or makes no sense is a
// problem of the record.

#include "BootTypes.h"
#include "ByteSource.h"

#include <cstdint>
#include <span>

namespace vexmar {

// Reads what starts at byte offset: the first sector of sectorSize bytes, and where the kind has
// them the rest of the boot region and the backup.
BootRecord ReadBootRecord(ByteSource& source, std::uint64_t offset, std::uint32_t sectorSize);

// The kind a first sector's bytes make it, and whether its sizes are sane for that kind.
BootKind KindOf(std::span<const std::uint8_t> sector);
bool FieldsSane(BootKind kind, std::span<const std::uint8_t> sector);
BootFields FieldsOf(BootKind kind, std::span<const std::uint8_t> sector);

// Whether two first sectors are one volume's boot record: both sane and of the kind, with the
// same signature, bytes per sector, total sectors and serial number (a FAT32, NTFS or exFAT
// volume's). The geometry and start may differ: those are the fields a repair changes.
bool SameVolume(BootKind kind, std::span<const std::uint8_t> a, std::span<const std::uint8_t> b);

} // namespace vexmar
