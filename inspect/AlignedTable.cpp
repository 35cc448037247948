// The column writer's buffer: flushed when it fills, grown only for a cell larger than it.
#include "AlignedTable.h"

namespace vexmar::inspect {

void ColumnWriter::Grow(std::size_t size) {
    Flush();
    if (size > buffer.size()) {
        buffer.resize(size);
    }
}

void ColumnWriter::Flush() {
    out.write(buffer.data(), static_cast<std::streamsize>(used));
    used = 0;
}

} // namespace vexmar::inspect
