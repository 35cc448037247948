/*
 * Runs the same callback against two sinks: Measure finds the widest text of each column, then
 * Write pads by those widths. Write refers to the widths inside Measure, which must therefore
 * outlive it. Text gathers in Write's buffer, and its destructor sends the remainder to the
 * stream.
 */
#include "AlignedTable.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

namespace vexmar::inspect {
namespace {

class Measure final : public CellSink {
public:
    void Cell(std::string_view text) override {
        // Columns appear as cells reach them, so rows may differ in length.
        if (widths.size() <= column) {
            widths.resize(column + 1);
        }
        widths[column] = std::max(widths[column], text.size());
        ++column;
    }
    void EndRow() override { column = 0; }
    void Line(std::string_view) override {}
    std::vector<std::size_t> widths;

private:
    std::size_t column = 0;
};

// Spaces are only written before a cell with text, so a row never ends in blanks. Lines go
// into a buffer of fixed size, written out whenever it fills.
class Write final : public CellSink {
public:
    Write(std::ostream& to, const std::vector<std::size_t>& columnWidths)
        : out(to)
        , widths(columnWidths) {}
    ~Write() override { Flush(); }
    // A copy would flush the same buffered bytes a second time on destruction.
    Write(const Write&) = delete;
    Write& operator=(const Write&) = delete;

    void Cell(std::string_view text) override {
        if (!text.empty()) {
            Put(pending, text);
            pending = 0;
        }
        // Padding is owed to the next cell with text. With a width of 5, "ab" owes 5 - 2 + 2 = 5
        // spaces, and an empty cell adds 7. The subtraction cannot wrap as long as the measuring
        // pass saw the same cells.
        pending += widths[column++] - text.size() + 2;
    }
    void EndRow() override {
        Put(0, "\n");
        pending = 0;
        column = 0;
    }
    void Line(std::string_view text) override {
        Put(0, text);
        EndRow();
    }

private:
    void Put(std::size_t spaces, std::string_view text) {
        if (used + spaces + text.size() > buffer.size()) {
            Flush();
            // A piece larger than the whole buffer enlarges it, so the copy below always fits.
            if (spaces + text.size() > buffer.size()) {
                buffer.resize(spaces + text.size());
            }
        }
        std::fill_n(buffer.data() + used, spaces, ' ');
        std::copy(text.begin(), text.end(), buffer.data() + used + spaces);
        used += spaces + text.size();
    }
    void Flush() {
        out.write(buffer.data(), static_cast<std::streamsize>(used));
        used = 0;
    }

    std::ostream& out;
    const std::vector<std::size_t>& widths;
    std::vector<char> buffer = std::vector<char>(std::size_t{1} << 16U);
    std::size_t used = 0;
    std::size_t pending = 0;
    std::size_t column = 0;
};

} // namespace

void CellSink::Number(std::uint64_t number) {
    // The largest 64-bit value has 20 digits, so to_chars cannot run out of room.
    char digits[20];
    const std::to_chars_result written = std::to_chars(digits, digits + sizeof digits, number);
    Cell(std::string_view(digits, static_cast<std::size_t>(written.ptr - digits)));
}

void PrintAligned(std::ostream& out, const std::function<void(CellSink&)>& rows) {
    Measure measure;
    rows(measure);
    Write write(out, measure.widths);
    rows(write);
}

} // namespace vexmar::inspect
