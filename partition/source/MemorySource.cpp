/*
 * Serves reads and writes from a buffer whose size no write changes, checking the range before a
 * byte is copied.
 */
#include "MemorySource.h"

#include <algorithm>
#include <iterator>

namespace vexmar {
namespace {

// Comparing size with what is left after offset avoids a sum that could wrap. With 1024 bytes
// held, 24 at offset 1000 pass and 25 throw, naming byte 1024; an empty range at 1024 passes.
void RequireInside(std::uint64_t offset, std::size_t size, std::uint64_t total) {
    if (offset > total || size > total - offset) {
        throw PartitionError("no byte " + std::to_string(offset + size - 1) + ": the data holds " +
                             std::to_string(total) + " bytes");
    }
}

} // namespace

void MemorySource::Read(std::uint64_t offset, std::span<std::uint8_t> out) {
    RequireInside(offset, out.size(), bytes.size());
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(offset), out.size(), out.begin());
}

void MemorySource::Write(std::uint64_t offset, std::span<const std::uint8_t> data) {
    RequireInside(offset, data.size(), bytes.size());
    std::copy(data.begin(), data.end(), bytes.begin() + static_cast<std::ptrdiff_t>(offset));
}

} // namespace vexmar
