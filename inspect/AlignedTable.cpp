// The column writer's buffer: flushed when it fills, grown only for a row or line larger than it.
#include "AlignedTable.h"

#include <numeric>

namespace vexmar::inspect {

ColumnWriter::ColumnWriter(std::ostream& to, const std::vector<std::size_t>& columnWidths)
    : out(to)
    , widths(columnWidths)
    , widestRow(std::accumulate(columnWidths.begin(), columnWidths.end(), std::size_t{0}) +
                2 * columnWidths.size() + kSpaceRun + 1) {}

void ColumnWriter::Line(std::string_view indent, std::string_view text) {
    char* at = Room(indent.size() + text.size() + 1);
    at = std::copy(indent.begin(), indent.end(), at);
    at = std::copy(text.begin(), text.end(), at);
    *at = '\n';
    used += indent.size() + text.size() + 1;
}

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
