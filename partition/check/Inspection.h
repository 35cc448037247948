#pragma once
// Checks each entry's stored CHS tuples against the ones its LBA fields give for a geometry.
// The results are data; the programs on top choose the words.
//
// Verdicts, for the first and the last sector of each entry:
//   Match    the stored tuple is the sector the LBA names.
//   Marker   the LBA lies past cylinder 1023 and the stored tuple is the overflow marker. Tools
//            differ on its head and sector (254/63, 255/63, H-1/S); all are fine (Mbr.h).
//   Mismatch the stored tuple is another sector, storedLba.
//   Invalid  sector 0, a head not below the heads, or a sector past the sectors per track.
//   NotUsed  a GPT's protective entry, whose CHS nothing reads.
// The tuple to write is the one the LBA gives, or past cylinder 1023 the marker 1023/H-1/S.
//
// Problems of an entry as a whole (start + count past 2^32, past the end of the disk, outside
// the extended partition, overlaps, covering the MBR) are listed beside the verdicts.
//
// An entry whose LBA fields are the likelier damage is marked suspect, and a repair leaves its
// CHS fields alone unless told otherwise: following a wrong LBA would overwrite the only intact
// copy of where the partition lies. It is suspect when a CHS field needs repair and
//   - it has a problem of its own (OwnProblem), or
//   - its two stored tuples agree with each other and with its count, but not with its start
//     (StartDisagrees), or
//   - its first tuple agrees with its start, and its last tuple gives a count one bit away from
//     the stored one, as a flipped bit leaves it, and ends where partitioning tools end a
//     partition (a cylinder's end, a 1 MiB step, the disk's end) while the count does not
//     (CountDisagrees). A last tuple merely one sector off is no such sign.
//
// Each primary and logical partition's boot record is checked beside its CHS fields
// (BootRecordCheck.h).

#include "BootRecordCheck.h"
#include "GeometryChoice.h"

#include <memory>
#include <optional>
#include <vector>

namespace vexmar {

enum class Verdict { Match, Marker, Mismatch, Invalid, NotUsed };

enum class InvalidTuple { SectorZero, HeadPastHeads, SectorPastTrack };

struct ChsCheck {
    std::uint64_t lba;
    PackedChs stored;
    ChsTuple storedTuple;
    PackedChs expected;
    ChsTuple expectedTuple;
    Verdict verdict;
    bool pastChs;                           // lba lies past cylinder 1023
    std::optional<std::uint64_t> storedLba; // the sector the stored tuple names, unless a marker
    std::optional<InvalidTuple> invalid;    // why the verdict is Invalid
    bool NeedsRepair() const { return verdict == Verdict::Mismatch || verdict == Verdict::Invalid; }
};

enum class ProblemKind { PastLbaLimit, PastDiskEnd, OutsideExtended, Overlaps, CoversMbr };

struct EntryProblem {
    ProblemKind kind;
    // The entry it overlaps.
    int otherNumber = 0;
    EntryRole otherRole = EntryRole::Primary;
};

enum class SuspicionKind { OwnProblem, StartDisagrees, CountDisagrees };

struct LbaSuspicion {
    SuspicionKind kind;
    // Where the stored tuples put the partition, where they say it.
    std::optional<std::uint64_t> firstFromChs;
    std::optional<std::uint64_t> lastFromChs;
};

struct EntryReport {
    TableEntry entry;
    ChsCheck first;
    ChsCheck last;
    std::vector<EntryProblem> problems;
    std::optional<LbaSuspicion> suspicion;
    // None for an extended partition, a link or a GPT's. The checks of a table's boot records
    // lie in one block that its reports share (AddBootChecks), so that a chain's links take no
    // room for one.
    std::shared_ptr<const BootRecordCheck> boot;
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

// Takes the table by value: a caller done with it moves it in rather than copy a long chain.
Inspection Inspect(PartitionTable table, const GeometryChoice& geometry);

} // namespace vexmar
