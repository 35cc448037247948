#pragma once
// Text in columns, each as wide as its widest cell and two spaces apart, with no trailing
// blanks. The rows are produced twice, once to measure the columns and once to write them, so
// that no cell is kept: a chain of thousands of logical partitions makes a table of hundreds of
// thousands of cells. The rows are a generic callable, called once with each of the two sinks
// below, which take a row's cells at once. A cell is any value with Size(), the length of its
// text, known without writing it, and Put(char* at), which writes that text and returns its
// length; the writer hands out room inside its output, so a cell is written where it belongs and
// nothing is allocated for it.

#include "Decimal.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string_view>
#include <vector>

namespace vexmar::inspect {

struct Text {
    std::string_view text;
    std::size_t Size() const { return text.size(); }
    std::size_t Put(char* at) const {
        std::copy(text.begin(), text.end(), at);
        return text.size();
    }
};

// A cell left blank, as those below a row's first: it only widens the gap before the next cell.
struct Blank {
    static std::size_t Size() { return 0; }
};

struct Decimal {
    std::uint64_t number;
    std::size_t Size() const { return DecimalDigits(number); }
    std::size_t Put(char* at) const { return PutDecimal(at, number); }
};

// The first pass: each cell widens its column. A line between rows is neither measured nor made.
class ColumnMeasure {
public:
    template <typename... Cells> void Row(const Cells&... cells) {
        if (widths.size() < sizeof...(cells)) {
            widths.resize(sizeof...(cells));
        }
        std::size_t column = 0;
        ((widths[column] = std::max(widths[column], cells.Size()), ++column), ...);
    }
    void Line(std::string_view) {}
    // A line of indent and the text make() returns, made only when it is written.
    template <typename MakeText> void LineFrom(std::string_view, const MakeText&) {}
    const std::vector<std::size_t>& Widths() const { return widths; }

private:
    std::vector<std::size_t> widths;
};

// The second pass. The spaces before a cell are only kept when text follows them, so a row
// never ends in blanks. The output goes into a large buffer, written out whenever it fills.
class ColumnWriter {
public:
    ColumnWriter(std::ostream& to, const std::vector<std::size_t>& columnWidths);
    ~ColumnWriter() { Flush(); }
    ColumnWriter(const ColumnWriter&) = delete;
    ColumnWriter& operator=(const ColumnWriter&) = delete;

    template <typename... Cells> void Row(const Cells&... cells) {
        char* const first = Room(widestRow);
        char* at = first;
        std::size_t pending = 0;
        const std::size_t* width = widths.data();
        (PutCell(cells, at, pending, width), ...);
        *at++ = '\n';
        used += static_cast<std::size_t>(at - first);
    }
    void Line(std::string_view text) { Line({}, text); }
    template <typename MakeText> void LineFrom(std::string_view indent, const MakeText& make) {
        Line(indent, make());
    }

private:
    void Line(std::string_view indent, std::string_view text);
    // The spaces before a cell are mostly fewer than a run, which is copied whole.
    static constexpr std::size_t kSpaceRun = 32;

    template <typename Cell>
    static void PutCell(const Cell& cell, char*& at, std::size_t& pending,
                        const std::size_t*& width) {
        static constexpr char kSpaces[kSpaceRun + 1] = "                                ";
        if (pending <= kSpaceRun) {
            std::memcpy(at, kSpaces, kSpaceRun);
        } else {
            std::fill_n(at, pending, ' ');
        }
        const std::size_t size = cell.Put(at + pending);
        if (size != 0) {
            at += pending + size;
            pending = 0;
        }
        pending += *width++ - size + 2;
    }
    static void PutCell(const Blank&, char*&, std::size_t& pending, const std::size_t*& width) {
        pending += *width++ + 2;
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
    std::size_t widestRow; // every column at its width, with a run of spaces to spare
    std::vector<char> buffer = std::vector<char>(std::size_t{1} << 18U);
    std::size_t used = 0;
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
