#pragma once
// A partition whose entry starts a few sectors off its volume: its first sector holds no boot
// record, or a backup copy, while the volume's main boot record lies close by, where its own
// fields place it. Only clear evidence counts, and it is only reported: the entry is not moved,
// and the volume is not repaired, since a repaired start field would follow the entry.
//
//   the first sector holds          the main boot record looked for
//   a FAT32 backup (BPB field B)    B sectors before, the same volume naming the same backup
//   an exFAT backup region          12 sectors before, the same volume, its checksum right
//   an NTFS backup                  the volume's total before, the same volume
//   nothing we know, in an entry    up to a track of 63 sectors either way: a sane boot record
//   whose type names a FAT, NTFS    whose start field names the sector it lies in (a logical
//   or exFAT volume                 partition's may count from its EBR), at no other entry's
//                                   start; the nearest, the earlier of two as near
//
// The same volume is SameVolume's: the serial number, the size and the sector size alike.

#include "BootRecord.h"
#include "Table.h"

#include <optional>

namespace vexmar {

// first: the record read at the entry's start. Throws only when the source does.
std::optional<StartShift> FindStartShift(ByteSource& source, const PartitionTable& table,
                                         const TableEntry& entry, const BootRecord& first);

} // namespace vexmar
