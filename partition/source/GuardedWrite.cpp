/*
 * Rewrites sectors in two passes, a checked write of one after another and then, after a single
 * sync, a read-back of them all, and turns a PartitionError from either pass into a WriteStopped
 * that carries the count.
 */
#include "GuardedWrite.h"

#include <algorithm>

namespace vexmar {
namespace {

bool Holds(ByteSource& target, std::uint64_t offset, std::span<const std::uint8_t> bytes) {
    return std::ranges::equal(ReadBytes(target, offset, bytes.size()), bytes);
}

// A write that failed and left its sector as it was has written nothing to put back; one that
// cannot even be read again may have.
bool Untouched(ByteSource& target, const SectorWrite& write) {
    try {
        return Holds(target, write.offset, write.expected);
    } catch (const PartitionError&) {
        return false;
    }
}

} // namespace

std::string SectorAt(std::uint64_t offset) {
    return "the sector at byte " + std::to_string(offset);
}

// An offset listed twice with different replacements fails at the read-back at the latest, as the
// first replacement is gone by then. An empty list still syncs.
void WriteGuarded(ByteSource& target, const std::vector<SectorWrite>& writes) {
    std::size_t begun = 0;
    try {
        for (const SectorWrite& write : writes) {
            target.RequireSameFile();
            if (!Holds(target, write.offset, write.expected)) {
                throw PartitionError(SectorAt(write.offset) +
                                     " has changed since it was read, by another program");
            }
            // Counted before the write, so that one failing halfway is included; the handler takes
            // it back only when the old bytes still read.
            ++begun;
            try {
                target.Write(write.offset, write.replacement);
            } catch (const PartitionError&) {
                if (Untouched(target, write)) {
                    --begun;
                }
                throw;
            }
        }
        target.Sync();
        for (const SectorWrite& write : writes) {
            if (!Holds(target, write.offset, write.replacement)) {
                throw PartitionError(SectorAt(write.offset) +
                                     " reads back different from what was written");
            }
        }
    } catch (const PartitionError& failure) {
        // After a failed sync or read-back the count is the whole list, since the first pass has
        // finished.
        throw WriteStopped(failure.what(), begun);
    }
}

} // namespace vexmar
