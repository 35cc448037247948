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
// the extended partition, overlaps, covering the MBR; for an extended partition, EBRs of its
// chain outside it) are listed beside the verdicts. A link has those of its extent too.
//
// An entry whose LBA fields are the likelier damage is marked suspect, and a repair leaves its
// CHS fields alone unless told otherwise: following a wrong LBA would overwrite the only intact
// copy of where the partition lies. The evidence is weighed both ways (Suspicion.h says where
// an edge has support). It is suspect when a CHS field needs repair and
//   - it has a problem of its own (OwnProblem), or
//   - a stored tuple is the marker for a sector past cylinder 1023 where the LBA fields name
//     one before it (MarkerBeforeCylinder1024), or
//   - its two stored tuples agree with each other and with its count, but not with its start
//     (StartDisagrees), or
//   - its first tuple gives a start one bit away from the stored one, as a flipped bit leaves
//     it (StartOneBitAway); unless the tuple is merely a broken byte: at a sector where no tool
//     starts a partition while the start is at one, or
//   - its first tuple agrees with its start, and its last tuple gives a count one bit away from
//     the stored one (CountDisagrees); unless the tuple is merely one sector off, where nothing
//     ends, while the count ends at a 1 MiB step or a neighbour, or
//   - its first tuple agrees with its start, and its last tuple ends at a neighbour where the
//     count does not (EndMeetsNeighbour).
// The extended partition has a problem of its own when its chain has EBRs past its end
// (LogicalsOutside); the logical partitions are then not blamed for lying outside it.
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

enum class ProblemKind {
    PastLbaLimit,
    PastDiskEnd,
    OutsideExtended,
    Overlaps,
    CoversMbr,
    LogicalsOutside,
};

struct EntryProblem {
    ProblemKind kind;
    // The entry it overlaps; for LogicalsOutside, the first logical partition in an EBR
    // outside it.
    int otherNumber = 0;
    EntryRole otherRole = EntryRole::Primary;
};

enum class SuspicionKind {
    OwnProblem,
    MarkerBeforeCylinder1024,
    StartDisagrees,
    StartOneBitAway,
    CountDisagrees,
    EndMeetsNeighbour,
};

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
