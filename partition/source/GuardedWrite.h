#pragma once
// Writing whole sectors so that nothing another program wrote meanwhile is undone. Just before
// each sector is written, the source must still be the file its name gives, and the sector must
// still hold the bytes the caller planned from; then the sector is written whole. Once all are
// written, the source is synced and every sector read back and compared. The advisory lock
// keeps off the programs that honour it; these checks find the others, all but one that writes
// between the last read of a sector and its write, a window of two system calls.
//
// The first check that fails stops the run: nothing more is written, and WriteStopped says how
// many of the sectors, in the order given, had been written or begun; a sector whose write failed
// counts only when it no longer reads as it was.

#include "ByteSource.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vexmar {

struct SectorWrite {
    std::uint64_t offset; // in bytes
    std::span<const std::uint8_t> expected;
    std::span<const std::uint8_t> replacement;
};

class WriteStopped : public PartitionError {
public:
    WriteStopped(const std::string& reason, std::size_t sectorsBegun)
        : PartitionError(reason)
        , begun(sectorsBegun) {}
    std::size_t SectorsBegun() const { return begun; }

private:
    std::size_t begun;
};

void WriteGuarded(ByteSource& target, const std::vector<SectorWrite>& writes);

std::string SectorAt(std::uint64_t offset);

} // namespace vexmar
