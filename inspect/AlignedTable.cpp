// The column writer's buffer: flushed when it fills, grown only for a cell larger than it.
#include "AlignedTable.h"

namespace vexmar::inspect {

char* ColumnWriter::Room(std::size_t size) {
    if (used + size > buffer.size()) {
        Flush();
        if (size > buffer.size()) {
            buffer.resize(size);
        }
    }
    return buffer.data() + used;
}

void ColumnWriter::Flush() {
    out.write(buffer.data(), static_cast<std::streamsize>(used));
    used = 0;
}

} // namespace vexmar::inspect
