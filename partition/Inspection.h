#pragma once
// Checks each entry's stored CHS tuples against the ones its LBA fields give for a geometry.
//
// Verdicts, for the first and the last sector of each entry:
//   Match    the stored tuple is the sector the LBA names.
//   Marker   the LBA lies past cylinder 1023 and the stored tuple has cylinder 1023: the overflow
//            marker. Tools differ on its head and sector (254/63, 255/63, H-1/S); all are fine.
//   Mismatch the stored tuple is another sector; detail says which.
//   Invalid  sector 0, a head not below the heads, or a sector past the sectors per track.
//   NotUsed  a GPT's protective entry, whose CHS nothing reads.
// The tuple to write is the one the LBA gives, or past cylinder 1023 the marker 1023/H-1/S.
//
// Problems of an entry as a whole (past the end of the disk, start + count past 2^32, overlaps,
// a logical partition outside the extended one) are listed beside the verdicts, and so is the
// check of the boot record that each primary and logical partition starts with.

#include "BootRecordCheck.h"
#include "GeometryChoice.h"

#include <optional>
#include <string>
#include <vector>

namespace vexmar {

enum class Verdict { Match, Marker, Mismatch, Invalid, NotUsed };

struct ChsCheck {
    std::uint64_t lba;
    PackedChs stored;
    PackedChs expected;
    Verdict verdict;
    std::string detail; // empty for Match, Marker and NotUsed
    bool NeedsRepair() const { return verdict == Verdict::Mismatch || verdict == Verdict::Invalid; }
};

struct EntryReport {
    TableEntry entry;
    ChsCheck first;
    ChsCheck last;
    std::vector<std::string> problems;
    std::optional<BootRecordCheck> boot; // none for an extended partition, a link or a GPT's
    bool IsConsistent() const {
        return problems.empty() && !first.NeedsRepair() && !last.NeedsRepair() &&
               (!boot || boot->IsConsistent());
    }
};

struct Inspection {
    PartitionTable table;
    GeometryChoice geometry;
    std::vector<EntryReport> entries;
    bool IsConsistent() const;
};

ChsCheck CheckChs(const PackedChs& stored, std::uint64_t lba, const DiskGeometry& geometry);

Inspection Inspect(const PartitionTable& table, const GeometryChoice& geometry);

} // namespace vexmar
