#pragma once
// Text in columns, each as wide as its widest cell and two spaces apart, with no trailing
// blanks. The rows are produced twice, once to measure the columns and once to write them, so
// that no cell is kept: a chain of thousands of logical partitions makes a table of hundreds of
// thousands of cells.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string_view>

namespace vexmar::inspect {

class CellSink {
public:
    virtual ~CellSink() = default;
    virtual void Cell(std::string_view text) = 0;
    virtual void EndRow() = 0;
    // A line of its own between rows, in no column and measured in none.
    virtual void Line(std::string_view text) = 0;
    void Number(std::uint64_t number);
};

// Calls rows twice with a sink; rows must give the same cells both times.
void PrintAligned(std::ostream& out, const std::function<void(CellSink&)>& rows);

} // namespace vexmar::inspect
