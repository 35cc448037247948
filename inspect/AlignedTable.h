#pragma once
// Text in columns, each as wide as its widest cell and two spaces apart, with no trailing
// blanks. The rows are produced twice, once to measure the columns and once to write them, so
// that no cell is kept: a chain of thousands of logical partitions makes a table of hundreds of
// thousands of cells. The rows are a generic callable, called once with each of the two sinks
// below. A cell is a text, a number, or what a formatting function writes into a buffer of
// kMaxCellText characters; the writer hands out that buffer inside its output, so that a cell is
// written where it is formatted, and nothing is allocated for it.

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>
#include <vector>

namespace vexmar::inspect {

inline constexpr std::size_t kMaxCellText = 64;

// Writes the decimal digits of number at out; returns how many.
inline std::size_t PutDecimal(char* out, std::uint64_t number) {
    return static_cast<std::size_t>(std::to_chars(out, out + 20, number).ptr - out);
}

// The first pass: each cell widens its column. A line between rows is neither measured nor made.
class ColumnMeasure {
public:
    // format(char* text) writes at most kMaxCellText characters and returns how many.
    template <typename Format> void Formatted(const Format& format) {
        char text[kMaxCellText];
        Widen(format(text));
    }
    void Cell(std::string_view text) { Widen(text.size()); }
    void Number(std::uint64_t number) {
        std::size_t digits = 1;
        for (std::uint64_t rest = number; rest >= 10; rest /= 10) {
            ++digits;
        }
        Widen(digits);
    }
    void EndRow() { column = 0; }
    void Line(std::string_view) {}
    // A line whose text make() returns, made only when it is written.
    template <typename MakeText> void LineFrom(const MakeText&) {}
    const std::vector<std::size_t>& Widths() const { return widths; }

private:
    void Widen(std::size_t size) {
        if (widths.size() <= column) {
            widths.resize(column + 1);
        }
        widths[column] = std::max(widths[column], size);
        ++column;
    }

    std::vector<std::size_t> widths;
    std::size_t column = 0;
};

// The second pass. The spaces before a cell are only kept when text follows them, so a row
// never ends in blanks. The output goes into a large buffer, written out whenever it fills.
class ColumnWriter {
public:
    ColumnWriter(std::ostream& to, const std::vector<std::size_t>& columnWidths)
        : out(to)
        , widths(columnWidths) {}
    ~ColumnWriter() { Flush(); }
    ColumnWriter(const ColumnWriter&) = delete;
    ColumnWriter& operator=(const ColumnWriter&) = delete;

    template <typename Format> void Formatted(const Format& format) {
        char* at = Room(std::max(pending, kSpaceRun) + kMaxCellText);
        PutSpaces(at);
        const std::size_t size = format(at + pending);
        Placed(size);
    }
    void Cell(std::string_view text) {
        char* at = Room(std::max(pending, kSpaceRun) + text.size());
        PutSpaces(at);
        std::copy(text.begin(), text.end(), at + pending);
        Placed(text.size());
    }
    void Number(std::uint64_t number) {
        Formatted([number](char* text) { return PutDecimal(text, number); });
    }
    void EndRow() {
        *Room(1) = '\n';
        ++used;
        pending = 0;
        column = 0;
    }
    void Line(std::string_view text) {
        char* at = Room(text.size() + 1);
        std::copy(text.begin(), text.end(), at);
        at[text.size()] = '\n';
        used += text.size() + 1;
        pending = 0;
        column = 0;
    }
    template <typename MakeText> void LineFrom(const MakeText& make) { Line(make()); }

private:
    // The spaces before a cell are mostly fewer than a run, which is copied whole.
    static constexpr std::size_t kSpaceRun = 32;
    void PutSpaces(char* at) const {
        static constexpr char kSpaces[kSpaceRun + 1] = "                                ";
        if (pending <= kSpaceRun) {
            std::memcpy(at, kSpaces, kSpaceRun);
        } else {
            std::fill_n(at, pending, ' ');
        }
    }
    // The cell's text of size characters lies past the pending spaces.
    void Placed(std::size_t size) {
        if (size != 0) {
            used += pending + size;
            pending = 0;
        }
        pending += widths[column++] - size + 2;
    }
    // Where size more characters may go.
    char* Room(std::size_t size) {
        if (size > buffer.size() - used) {
            Grow(size);
        }
        return buffer.data() + used;
    }
    void Grow(std::size_t size);
    void Flush();

    std::ostream& out;
    const std::vector<std::size_t>& widths;
    std::vector<char> buffer = std::vector<char>(std::size_t{1} << 18U);
    std::size_t used = 0;
    std::size_t pending = 0;
    std::size_t column = 0;
};

// Calls rows twice, with a ColumnMeasure and a ColumnWriter; rows must give the same cells both
// times.
template <typename Rows> void PrintAligned(std::ostream& out, const Rows& rows) {
    ColumnMeasure measure;
    rows(measure);
    ColumnWriter write(out, measure.Widths());
    rows(write);
}

} // namespace vexmar::inspect
