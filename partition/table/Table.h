#pragma once
// Reads a DOS partition table into a plain model: the MBR's four entries, then the chain of EBRs
// of the first extended partition. Each EBR's first entry is a logical partition, its start
// relative to that EBR; its second entry links to the next EBR, relative to the start of the
// extended partition. Logical partitions are numbered from 5.
//
// ReadTable throws PartitionError when there is no table to read: a source shorter than a
// sector, no 55 AA signature, or an EBR chain that loops, leaves the source, comes back to the
// MBR or has an EBR without a signature. The chain is followed past the extended partition's
// end, and whatever its count, even 0: the links name their EBRs from its start alone.

#include "BootRecord.h"
#include "ByteSource.h"
#include "Mbr.h"

#include <cstdint>
#include <vector>

namespace vexmar {

enum class EntryRole { Primary, Extended, Logical, Link };

enum class Label {
    Dos,
    GptProtective, // a single type EE entry guarding a GPT
    Hybrid,        // type EE beside other entries
    // No table: sector 0 is the boot sector of a volume over the whole disk, as a formatter
    // given the whole disk leaves it. Its entries, zeros or boot code, are not read.
    Superfloppy,
};

struct TableEntry {
    // 1 to 4 for the MBR's entries, from 5 for logical partitions; a link carries the number of
    // the logical partition in the same EBR.
    int number;
    EntryRole role;
    RawEntry raw;
    std::uint64_t tableSector; // the MBR or EBR holding the entry
    std::size_t slot;          // 0 to 3 within that sector
    std::uint64_t start;       // absolute sector
    std::uint64_t count;
};

// An entry of an EBR that is neither its logical partition (the first) nor the link to the next
// EBR (an extended type in the second): nothing reads it, the kernel and fdisk ignore it too.
struct IgnoredEntry {
    int number;                // of the logical partition whose EBR holds it
    std::uint64_t tableSector; // that EBR
    std::size_t slot;          // 1 to 3
    RawEntry raw;
};

struct PartitionTable {
    std::uint32_t sectorSize;
    std::uint64_t sectorCount;
    std::uint32_t diskId;
    Label label;
    std::vector<TableEntry> entries; // in use only, in disk order of their tables
    std::vector<IgnoredEntry> ignored;
    BootKind volume = BootKind::Unknown; // the volume at sector 0 of a superfloppy
};

PartitionTable ReadTable(ByteSource& source, std::uint32_t sectorSize);

// Whether the table reads whole in sectors of this size: its chain intact and every entry
// within the disk. A table written for 4096-byte sectors and read in 512-byte ones looks for
// its EBRs in the wrong places, and the other way round its entries run past the disk's end.
bool ReadsWhole(ByteSource& source, std::uint32_t sectorSize);

} // namespace vexmar
