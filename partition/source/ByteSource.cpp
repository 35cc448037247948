/*
 * Allocates the buffer and fills it through the source's Read.
 */
#include "ByteSource.h"

namespace vexmar {

Bytes ReadBytes(ByteSource& source, std::uint64_t offset, std::size_t size) {
    Bytes bytes(size);
    source.Read(offset, bytes);
    return bytes;
}

} // namespace vexmar
