// The names and sentences both reports give the library's results.
#include "Describe.h"

namespace vexmar::inspect {

// Turns the library's enumerators and result structs into words for the reports. The plain name
// functions map one enumerator to one fixed word, and a value outside the enumerators gives an
// empty text. The sentence functions build on each other: GeometryDoubtText picks a case and calls
// GenericMarkersText, CandidatesText and StoredGeometriesText for its parts, and
// UncertainGeometryText wraps the outcome. They keep no state between calls, so their order does
// not matter. The switches have no default label, which lets a compiler that warns about unhandled
// enumerators point out a new one.
std::string RoleName(EntryRole role) {
    switch (role) {
    case EntryRole::Primary:
        return "primary";
    case EntryRole::Extended:
        return "extended";
    case EntryRole::Logical:
        return "logical";
    case EntryRole::Link:
        return "link";
    }
    return {};
}

std::string LabelName(Label label) {
    switch (label) {
    case Label::Dos:
        return "dos";
    case Label::GptProtective:
        return "gpt-protective";
    case Label::Hybrid:
        return "hybrid";
    case Label::Superfloppy:
        return "superfloppy";
    }
    return {};
}

std::string VerdictName(Verdict verdict) {
    return std::string(VerdictWord(verdict));
}

// The views point at string literals, so they stay valid for the whole run and a caller may keep
// them.
std::string_view VerdictWord(Verdict verdict) {
    switch (verdict) {
    case Verdict::Match:
        return "match";
    case Verdict::Marker:
        return "marker";
    case Verdict::Mismatch:
        return "mismatch";
    case Verdict::Invalid:
        return "invalid";
    case Verdict::NotUsed:
        return "not-used";
    }
    return {};
}

std::string SourceName(GeometrySource source) {
    switch (source) {
    case GeometrySource::User:
        return "user";
    case GeometrySource::Table:
        return "table";
    case GeometrySource::BootRecords:
        return "boot-records";
    case GeometrySource::Image:
        return "image";
    case GeometrySource::Device:
        return "device";
    case GeometrySource::Default:
        return "default";
    }
    return {};
}

std::string GeometryText(const DiskGeometry& geometry) {
    return std::to_string(geometry.heads) + "/" + std::to_string(geometry.sectors);
}

// Folds neighbouring candidates into runs in one pass, without sorting: it relies on the order of
// the list. 255/63, 254/63 and so on down to 33/63 become "33-255/63", while the same list with
// the fewest heads first would give one run for each geometry.
std::string CandidatesText(const std::vector<DiskGeometry>& candidates, std::size_t runs) {
    std::string text;
    // Candidates mostly come with the most sectors first, then the most heads.
    for (std::size_t i = 0; i < candidates.size(); --runs) {
        // Tested only while candidates remain, so a list of exactly `runs` runs ends without a
        // tail. It also stops the unsigned count before the loop could take it below zero.
        if (runs == 0) {
            // Counts geometries, not runs: a single run of ten heads left over reads "and 10
            // others".
            const std::size_t left = candidates.size() - i;
            return text + " and " + std::to_string(left) + (left == 1 ? " other" : " others");
        }
        std::size_t j = i;
        // A run goes on while the sector count stays the same and the heads drop by exactly one. A
        // gap, a repeated geometry or a new sector count ends it, so a printed range holds no
        // geometry that is not a candidate.
        while (j + 1 < candidates.size() && candidates[j + 1].sectors == candidates[i].sectors &&
               candidates[j + 1].heads + 1 == candidates[j].heads) {
            ++j;
        }
        text += text.empty() ? "" : ", ";
        // i has the most heads of the run and j the fewest, so j is printed first to make the
        // range ascend. GeometryText of i supplies both the upper bound and the shared sector
        // count.
        text += j == i ? GeometryText(candidates[i])
                       : std::to_string(candidates[j].heads) + "-" + GeometryText(candidates[i]);
        i = j + 1;
    }
    return text;
}

std::string StoredGeometriesText(const std::vector<StoredGeometry>& stored) {
    std::string text;
    for (const StoredGeometry& one : stored) {
        text += (text.empty() ? "" : ", ") + std::to_string(one.records) +
                (one.records == 1 ? " stores " : " store ") + GeometryText(one.geometry);
    }
    return text;
}

// Builds one sentence from a subject and a tail. The subject says how many tuples are meant, in
// singular or plural; the tail says what they fit.
std::string GenericMarkersText(const GeometryChoice& choice) {
    const std::string pairs = std::to_string(choice.pairs);
    std::string text;
    // When the pairs disagree, only those that the best candidates explain are meant, so the count
    // is given as a part of the whole: 3 fitted of 4 pairs reads "the 3 of the 4 stored CHS tuples
    // that fit best are".
    if (choice.PairsDisagree()) {
        text = choice.fitted == 1
                   ? "the one of the " + pairs + " stored CHS tuples that fits best is"
                   : "the " + std::to_string(choice.fitted) + " of the " + pairs +
                         " stored CHS tuples that fit best are";
    } else {
        text = choice.pairs == 1 ? "the one stored CHS tuple is"
                                 : "all " + pairs + " stored CHS tuples are";
    }
    // As many candidates as there are combinations of heads and sectors means that nothing was
    // ruled out. This compares sizes only, so it counts on a list without duplicates. Otherwise at
    // most three runs are listed, fewer than the default, as the sentence is already long.
    const bool fitsAny = choice.candidates.size() == std::size_t{kMaxHeads} * kMaxSectors;
    return text +
           " the markers 1023/254/63 or 1023/255/63, which tools write whatever the geometry; "
           "they fit " +
           (fitsAny ? "any geometry" : CandidatesText(choice.candidates, 3));
}

// The order of the cases matters. No pairs at all comes first, or an empty candidate list would be
// reported as no geometry fitting "any of the table's 0" tuples. The later cases may then take it
// that there are candidates to list.
std::string GeometryDoubtText(const GeometryChoice& choice) {
    std::string text;
    if (choice.pairs == 0) {
        text = "the table stores no CHS tuple";
    } else if (choice.candidates.empty()) {
        text = "no geometry fits any of the table's " + std::to_string(choice.pairs) +
               " stored CHS tuples";
    } else if (choice.namedByNone && 2 * choice.fitted > choice.pairs) {
        text = "the table names none: " + GenericMarkersText(choice);
    } else {
        text = "the table's best " +
               std::string(choice.candidates.size() == 1 ? "candidate, " : "candidates, ") +
               CandidatesText(choice.candidates) + ", fit " + std::to_string(choice.fitted) +
               " of its " + std::to_string(choice.pairs) + " stored CHS tuples";
    }
    // Added after whichever case was chosen, since boot records can disagree however well the
    // table's own tuples fit.
    if (choice.BootRecordsDisagree()) {
        text += "; the boot records disagree: " + StoredGeometriesText(choice.bootGeometries);
    }
    return text;
}

std::string UncertainGeometryText(const GeometryChoice& choice) {
    return "the geometry " + GeometryText(choice.geometry) +
           " is not certain enough to write on (" + GeometryDoubtText(choice) + ")";
}

std::string WholeFitText(const GeometryChoice& choice) {
    // Without a whole fit there is nothing to tell, and the empty text says so. The optional is
    // read below only after this test.
    if (!choice.wholeFit) {
        return {};
    }
    // Boot records count as part of the fit when any stored geometry was found in them; this also
    // decides between "them" and "it" later in the sentence.
    const bool boot = !choice.bootGeometries.empty();
    return std::string(boot ? "the table and its boot records fit " : "the table fits ") +
           GeometryText(*choice.wholeFit) + " wholly; this plan moves " + (boot ? "them" : "it") +
           " to " + GeometryText(choice.geometry);
}

std::string EntryName(int number, EntryRole role) {
    switch (role) {
    case EntryRole::Extended:
        return "extended partition " + std::to_string(number);
    case EntryRole::Link:
        return "the link in the EBR of partition " + std::to_string(number);
    // Primary and logical partitions share the plain name below, which also serves a role outside
    // the enumerators, so this function never returns an empty text.
    case EntryRole::Primary:
    case EntryRole::Logical:
        break;
    }
    return "partition " + std::to_string(number);
}

// Explains a verdict in a sentence that opens with the stored tuple. An Invalid verdict is
// explained by the rule the tuple breaks, a Mismatch by the two sectors that differ.
std::string CheckDetail(const ChsCheck& check, const DiskGeometry& geometry) {
    if (check.verdict != Verdict::Mismatch && check.verdict != Verdict::Invalid) {
        return {};
    }
    const std::string stored = "stored " + TupleText(check.storedTuple);
    if (check.verdict == Verdict::Invalid && check.invalid) {
        switch (*check.invalid) {
        case InvalidTuple::SectorZero:
            return stored + " has sector 0; sectors count from 1";
        // Heads count from 0 and sectors from 1, hence the different wording of the two limits:
        // with 255/63 the last head is 254, "below the 255 heads", but the last sector is 63
        // itself.
        case InvalidTuple::HeadPastHeads:
            return stored + " has head " + std::to_string(check.storedTuple.head) +
                   ", not below the " + std::to_string(geometry.heads) + " heads";
        case InvalidTuple::SectorPastTrack:
            return stored + " has sector " + std::to_string(check.storedTuple.sector) +
                   ", past the " + std::to_string(geometry.sectors) + " sectors per track";
        }
    }
    // An Invalid verdict that carries no reason also arrives here and gets no detail. A Mismatch
    // needs the sector its stored tuple stands for, since the sentence compares that with the
    // entry's LBA.
    if (check.verdict != Verdict::Mismatch || !check.storedLba) {
        return {};
    }
    std::string detail = stored + " is LBA " + std::to_string(*check.storedLba) +
                         "; the entry's LBA is " + std::to_string(check.lba);
    // Past cylinder 1023 no tuple can name the sector, so the text adds the marker expected in its
    // place.
    if (check.pastChs) {
        detail +=
            ", past cylinder 1023, where the marker " + TupleText(check.expectedTuple) + " belongs";
    }
    return detail;
}

// Chooses by the same verdict and reason as CheckDetail, but a Mismatch gets its kind here even
// without a stored LBA, where CheckDetail returns nothing.
std::string_view CheckDetailKind(const ChsCheck& check) {
    if (check.verdict == Verdict::Invalid && check.invalid) {
        switch (*check.invalid) {
        case InvalidTuple::SectorZero:
            return "sector-zero";
        case InvalidTuple::HeadPastHeads:
            return "head-past-heads";
        case InvalidTuple::SectorPastTrack:
            return "sector-past-track";
        }
    }
    if (check.verdict == Verdict::Mismatch) {
        return check.pastChs ? "marker-expected" : "other-sector";
    }
    return {};
}

// Each text is a predicate without a subject, to be read after the name of the entry it is about.
// The entry and the table must be those the problem was found in, because their figures are quoted
// beside it.
std::string ProblemText(const EntryProblem& problem, const TableEntry& entry,
                        const PartitionTable& table) {
    switch (problem.kind) {
    case ProblemKind::PastLbaLimit:
        return "start + count is past 2^32 sectors";
    case ProblemKind::PastDiskEnd:
        return "ends past the end of the disk: sector " +
               std::to_string(LastSectorOf(entry.start, entry.count)) + ", the disk has " +
               std::to_string(table.sectorCount) + " sectors";
    case ProblemKind::OutsideExtended:
        return "lies outside the extended partition";
    case ProblemKind::Overlaps:
        // The role goes along with the number because a link and a logical partition can share
        // one: EntryName tells "partition 5" from "the link in the EBR of partition 5".
        return "overlaps " + EntryName(problem.otherNumber, problem.otherRole);
    case ProblemKind::CoversMbr:
        return "starts at sector 0, which holds the partition table";
    case ProblemKind::LogicalsOutside:
        return "has logical partitions outside it from partition " +
               std::to_string(problem.otherNumber) + " on: its count of " +
               std::to_string(entry.count) + " sectors ends before their EBRs";
    }
    return {};
}

std::string_view ProblemKindName(ProblemKind kind) {
    switch (kind) {
    case ProblemKind::PastLbaLimit:
        return "past-lba-limit";
    case ProblemKind::PastDiskEnd:
        return "past-disk-end";
    case ProblemKind::OutsideExtended:
        return "outside-extended";
    case ProblemKind::Overlaps:
        return "overlaps";
    case ProblemKind::CoversMbr:
        return "covers-mbr";
    case ProblemKind::LogicalsOutside:
        return "logicals-outside";
    }
    return {};
}

std::string SuspicionReason(SuspicionKind kind) {
    switch (kind) {
    case SuspicionKind::OwnProblem:
        return "the entry has a problem of its own";
    case SuspicionKind::MarkerBeforeCylinder1024:
        return "a stored tuple is the marker for a sector past cylinder 1023, but its LBA fields "
               "name a sector before";
    case SuspicionKind::StartDisagrees:
        return "its CHS tuples agree with its size but not with its start";
    case SuspicionKind::StartOneBitAway:
        return "its start is one bit away from the one its first CHS tuple gives";
    case SuspicionKind::CountDisagrees:
        return "its size is one bit away from the one its CHS tuples give";
    case SuspicionKind::EndMeetsNeighbour:
        return "its last CHS tuple ends where the next entry, the extended partition or the disk "
               "begins or ends, its size does not";
    }
    return {};
}

// Joins the reason, the sectors the tuples give where they are usable, and the option that would
// repair the entry. That last part is always added.
std::string SuspicionText(const LbaSuspicion& suspicion, const TableEntry& entry) {
    std::string text = "LBA fields suspect: " + SuspicionReason(suspicion.kind);
    // Both ends are needed, and in order, before a range is printed: the count is last - first +
    // 1, as both sectors belong to it. Tuples giving 2048 to 206847 make 204800 sectors. When the
    // last lies before the first, only the first is reported below; without a first, neither is.
    if (suspicion.firstFromChs && suspicion.lastFromChs &&
        *suspicion.lastFromChs >= *suspicion.firstFromChs) {
        text += "; the stored tuples give sectors " + std::to_string(*suspicion.firstFromChs) +
                " to " + std::to_string(*suspicion.lastFromChs) + " (" +
                std::to_string(*suspicion.lastFromChs - *suspicion.firstFromChs + 1) +
                " sectors), the LBA fields " + std::to_string(entry.start) + " to " +
                std::to_string(LastSectorOf(entry.start, entry.count)) + " (" +
                std::to_string(entry.count) + " sectors)";
    } else if (suspicion.firstFromChs) {
        text += "; the stored first tuple gives sector " + std::to_string(*suspicion.firstFromChs);
    }
    return text + "; its CHS fields are left as they are (--trust-lba " +
           std::to_string(entry.number) + " repairs them from the LBA fields)";
}

std::string_view SuspicionKindName(SuspicionKind kind) {
    switch (kind) {
    case SuspicionKind::OwnProblem:
        return "own-problem";
    case SuspicionKind::MarkerBeforeCylinder1024:
        return "marker-before-cylinder-1024";
    case SuspicionKind::StartDisagrees:
        return "start-disagrees";
    case SuspicionKind::StartOneBitAway:
        return "start-one-bit-away";
    case SuspicionKind::CountDisagrees:
        return "count-disagrees";
    case SuspicionKind::EndMeetsNeighbour:
        return "end-meets-neighbour";
    }
    return {};
}

std::string IgnoredEntryText(const IgnoredEntry& ignored) {
    // Indexed by the slot, which counts from 0 and must be below 4, the number of entries a
    // partition table sector holds.
    static constexpr const char* kOrdinals[] = {"first", "second", "third", "fourth"};
    std::string text = "the EBR of partition " + std::to_string(ignored.number) + ", at sector " +
                       std::to_string(ignored.tableSector) + ", holds a " +
                       kOrdinals[ignored.slot] + " entry of type " + HexByte(ignored.raw.type);
    // Slot 1 is where an EBR keeps its link, so an ignored entry there is explained by its type.
    // For the other slots the reason is the position.
    text += ignored.slot == 1 ? ", which is no link to a next EBR (not an extended type)"
                              : ", where an EBR holds two at most";
    return text + "; it is ignored, as fdisk and the kernel ignore it";
}

} // namespace vexmar::inspect
